#pragma once

// The middle of a compute run: the input records, as written to the store, are read back and turned into engine
// elements; every network's calculator runs, with the fitting losses recomputed between its iterations; the results
// become the solver's and the fittings' output records. Nothing here touches the drawing.

#include <calcstore/database.h>

#include "ductnet/compute/run_index.h"
#include "ductnet/compute/run_records.h"
#include "ductnet/compute/run_settings.h"

class NSLCalculator;
class NSLNetwork;

namespace compute {

class EngineRun {
 public:
  // Keeps references to all three; the caller holds the engine registries (RegistryLease) for as long.
  EngineRun(RunRecords& records, const RunSettings& settings, KyHVACREngineModelDatabase& store);

  // Empties every solver and fitting list and reads the inputs back from the store; sizes the fitting outputs to the
  // inputs. Rebuilds the index.
  void loadNetworkInputs();
  // An element whose id is taken already, or whose owner is missing, is skipped.
  void createCalculationElements();
  // Opens the fitting database and runs every calculator, in order. A fitting database that cannot be opened leaves
  // every fitting failed (Result 2), though fittings are still classified.
  void runNetworkCalculators();
  // What the engine calls back between iterations, for one network.
  void computeFittingLosses(const NSLNetwork& network);
  void collectLinkOutputs();
  void collectNodeOutputs();

  const RunIndex& index() const { return index_; }

 private:
  void computeFittings(const NetworkRecordIndex& records);
  void flagChangedFittings(const NetworkRecordIndex& records);
  void sumLinkLosses(const NSLNetwork& network, const NetworkRecordIndex& records) const;

  RunRecords& records_;
  const RunSettings& settings_;
  KyHVACREngineModelDatabase& store_;
  RunIndex index_;
  bool fittingDatabaseOpen_ = false;
};

// The callback registered with every network calculator; the user data is the EngineRun.
void fittingLossesCallback(NSLCalculator* calculator, NSLNetwork* network, void* userData);

}  // namespace compute
