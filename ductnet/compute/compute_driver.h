#pragma once

// One calculation of a drawing's duct networks: the order of its steps, the store's clearing, and what becomes of
// errors. The drawing's side (its transaction and the HVACR entities it reads and writes) is behind DrawingSide, which
// the HVACR module implements on its document.

#include <calcstore/database.h>

#include <cstdint>
#include <string>

#include "ductnet/compute/run_index.h"
#include "ductnet/compute/run_records.h"
#include "ductnet/compute/run_settings.h"

namespace compute {

enum class RunResult : std::uint8_t { Done = 1, Error = 2, Stopped = 3 };

class DrawingSide {
 public:
  virtual ~DrawingSide() = default;

  // Opens the one document transaction of the run (with its undo record); endRun closes it whatever happened, and
  // undoes every drawing change of the run unless `commit`.
  virtual void beginRun() = 0;
  virtual void endRun(bool commit) = 0;

  // Resets the computed properties of every model-space entity of the category (-1: every category).
  virtual void resetProperties(std::int8_t category) = 0;
  // Fills the network input records. Throws UserAbortException after showing one of the two warnings.
  virtual void buildNetworkInputs(RunRecords& records, const RunSettings& settings) = 0;
  // Sized outer dimensions into the duct chains, fitting types and data into junctions, chains and on-duct diffusers.
  virtual void writeBackResults(const RunRecords& records, const RunIndex& index) = 0;
  // Whether the base catalogue is there, without which the post-analysis has no ducts.
  virtual bool hasDuctCatalogue() const = 0;
  // Adds the drawing's share to the post-analysis inputs: start nodes, fans, materials, which nodes are numbered.
  virtual void describePostAnalysis(RunRecords& records) = 0;
  virtual void writeNodeNumbers(const RunRecords& records) = 0;
  // Fills the system-description records.
  virtual void buildReportData(RunRecords& records, const RunSettings& settings) = 0;
};

// The category of computed properties that a compute reset option resets.
std::int8_t resetCategory(std::uint8_t computeResetOption);

// Opens the store in `directory` and runs the calculation. On result 2, `error` holds "Compute: " and the reason; a
// store that cannot be opened gives 2 before the drawing is touched. Rows that were written before an error stay.
RunResult runCompute(DrawingSide& drawing, const std::u16string& directory, const RunSettings& settings,
                     std::u16string& error);

// The same on a store that is open.
RunResult runCompute(DrawingSide& drawing, KyHVACREngineModelDatabase& store, const RunSettings& settings,
                     std::u16string& error);

}  // namespace compute
