/*
 * Runs one calculation from the drawing to the stored report and turns whatever the steps throw
 * into a RunResult. One RunRecords object carries the data: the drawing fills the inputs, the
 * engine and the post-analysis add their outputs, and each group is saved to the store once it is
 * ready. The drawing's changes are bracketed by beginRun and endRun, so they are kept or undone
 * together.
 */
#include "ductnet/compute/compute_driver.h"

#include <base/text.h>

#include <exception>
#include <memory>

#include "ductnet/compute/engine_run.h"
#include "ductnet/compute/post_analysis_run.h"
#include "ductnet/compute/registry_lease.h"
#include "ductnet/compute/run_errors.h"
#include "ductnet/compute/store_steps.h"

namespace compute {
namespace {

constexpr std::u16string_view kPrefix = u"Compute: ";

void saveInputs(KyHVACREngineModelDatabase& store, const RunRecords& r) {
  saveAll(store, r.fluidInputs, "fluids");
  saveAll(store, r.linkComponentInputs, "duct components");
  saveAll(store, r.linkComponentDimensionInputs, "duct sizes");
  saveAll(store, r.networkInputs, "networks");
  saveAll(store, r.nodeInputs, "nodes");
  saveAll(store, r.linkChainInputs, "duct chains");
  saveAll(store, r.linkInputs, "ducts");
  saveAll(store, r.calculatorInputs, "calculation orders");
  saveAll(store, r.fittingTypesInputs, "fitting families");
  saveAll(store, r.fittingInputs, "fittings");
  saveAll(store, r.ductInputs, "fitting ducts");
}

void saveSolverOutputs(KyHVACREngineModelDatabase& store, const RunRecords& r) {
  saveAll(store, r.calculatorOutputs, "calculation results");
  saveAll(store, r.linkOutputs, "duct results");
  saveAll(store, r.nodeOutputs, "node results");
  saveAll(store, r.fittingOutputs, "fitting results");
  saveAll(store, r.ductOutputs, "fitting duct results");
}

// The records are not const because the three input lists are read back into them after saving.
void savePostAnalysis(KyHVACREngineModelDatabase& store, const RunSettings& settings, RunRecords& r) {
  saveAll(store, r.postNetworkInputs, "network allowances");
  saveAll(store, r.postDuctInputs, "duct materials");
  saveAll(store, r.postNodeInputs, "solved nodes");
  // Read back, so that the analysis sees what the store holds, in its order.
  reload(store, settings, r.postNetworkInputs);
  reload(store, settings, r.postDuctInputs);
  reload(store, settings, r.postNodeInputs);
}

void saveReport(KyHVACREngineModelDatabase& store, const RunRecords& r) {
  saveAll(store, r.levels, "levels");
  saveAll(store, r.rooms, "rooms");
  saveAll(store, r.networks, "network names");
  saveAll(store, r.fans, "fans");
  saveAll(store, r.ductComponents, "duct catalogue");
  saveAll(store, r.diffuserComponents, "diffuser catalogue");
  saveAll(store, r.ducts, "duct descriptions");
  saveAll(store, r.tabularLocalLosses, "tabular local losses");
  saveAll(store, r.graphicalLocalLosses, "fitting local losses");
  saveAll(store, r.diffusers, "diffusers");
  saveAll(store, r.plenums, "plenums");
}

void pipeline(DrawingSide& drawing, KyHVACREngineModelDatabase& store, const RunSettings& settings) {
  // Declared first and so destroyed last: it outlives the records and the engine, also when a step
  // throws.
  const RegistryLease registries;
  auto records = std::make_unique<RunRecords>();
  drawing.resetProperties(resetCategory(settings.computeResetOption));
  drawing.buildNetworkInputs(*records, settings);
  // Clearing waits until the inputs are built. If buildNetworkInputs stops the run, this line is
  // not reached and the rows of an earlier run are not cleared.
  clearStore(store, settings);
  saveInputs(store, *records);

  // The engine works on the records by reference to the same object, which is declared before it
  // and therefore outlives it.
  EngineRun engine(*records, settings, store);
  engine.loadNetworkInputs();
  engine.createCalculationElements();
  engine.runNetworkCalculators();
  engine.collectLinkOutputs();
  engine.collectNodeOutputs();
  saveSolverOutputs(store, *records);
  drawing.writeBackResults(*records, engine.index());

  buildPostAnalysisInputs(*records, drawing.hasDuctCatalogue());
  // The drawing's share must be in the records before savePostAnalysis, which stores the lists and
  // reads them back for the analysis.
  drawing.describePostAnalysis(*records);
  savePostAnalysis(store, settings, *records);
  createPostAnalysisElements(*records);
  runPostAnalysis(*records);
  saveAll(store, records->postNetworkOutputs, "network totals");
  saveAll(store, records->postDuctOutputs, "duct analysis");
  saveAll(store, records->postNodeOutputs, "node analysis");
  drawing.writeNodeNumbers(*records);

  drawing.buildReportData(*records, settings);
  saveReport(store, *records);
}

// The text of result 2 for what the pipeline threw. The drawing kit's errors give their description through what().
std::u16string describe(const std::exception& error) {
  // A what() of "no fan" becomes "Compute: no fan".
  return std::u16string(kPrefix) + base::ToWideString(error.what());
}

}  // namespace

// Maps 1 to category 1 and 2 to -1, which means every category. Other options give 0, and the
// pipeline still calls resetProperties with it.
std::int8_t resetCategory(std::uint8_t computeResetOption) {
  switch (computeResetOption) {
    case 1: return 1;
    case 2: return -1;
    default:  // 0, 3 and anything else.
      return 0;
  }
}

RunResult runCompute(DrawingSide& drawing, const std::u16string& directory, const RunSettings& settings,
                     std::u16string& error) {
  // Declared outside the try block so that the store stays open for the run below. The block
  // covers just the opening; a failure there returns before beginRun, so there is no transaction
  // to close.
  std::unique_ptr<KyHVACREngineModelDatabase> store;
  try {
    store = std::make_unique<KyHVACREngineModelDatabase>(directory);
  } catch (const std::exception& failure) {
    error = describe(failure);
    return RunResult::Error;
  } catch (...) {
    error = std::u16string(kPrefix) + u"Undefined Error!";
    return RunResult::Error;
  }
  return runCompute(drawing, *store, settings, error);
}

RunResult runCompute(DrawingSide& drawing, KyHVACREngineModelDatabase& store, const RunSettings& settings,
                     std::u16string& error) {
  // Starts as Error, so the last two handlers need only set the text.
  RunResult result = RunResult::Error;
  drawing.beginRun();
  try {
    pipeline(drawing, store, settings);
    result = RunResult::Done;
  } catch (const UserAbortException&) {
    // A stop by the user is no error: the caller's error text is left as it was.
    result = RunResult::Stopped;
  } catch (const std::exception& failure) {
    error = describe(failure);
  } catch (...) {
    error = std::u16string(kPrefix) + u"Undefined Error!";
  }
  // Reached after success and after each handler, when the pipeline's locals are already gone.
  // Only Done commits; a stopped or failed run has its drawing changes undone, while the store is
  // not rolled back here.
  drawing.endRun(result == RunResult::Done);
  return result;
}

}  // namespace compute
