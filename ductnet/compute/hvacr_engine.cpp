/*
 * Ties a compute run to the drawing: computeEngine passes the drawing side, its store directory
 * and the settings to runCompute. The overrides mostly forward to free functions, handing them the
 * document's database and, where entities are collected, the network manager. What one step finds
 * reaches the next through the run's records, not through members of the class.
 */
#include "ductnet/compute/hvacr_engine.h"

#include <cadhost/document/document.h>
#include <coreentities/database/database.h>

#include "ductnet/compute/entity_inputs.h"
#include "ductnet/compute/entity_post_analysis.h"
#include "ductnet/compute/entity_report.h"
#include "ductnet/compute/entity_write_back.h"

namespace compute {

void KyZAMHVACRSystemEngineImpl::buildNetworkInputs(RunRecords& records, const RunSettings& settings) {
  buildEntityInputs(*document().Database(), network_, settings, records);
}

void KyZAMHVACRSystemEngineImpl::writeBackResults(const RunRecords& records, const RunIndex& index) {
  updateDuctDimensions(*document().Database(), records);
  writeBackFittingResults(*document().Database(), records, index);
}

bool KyZAMHVACRSystemEngineImpl::hasDuctCatalogue() const {
  // Only the presence of that module's document is tested; its contents are not read here.
  return document().Database()->kyGetAppObjDocumentByModuleId(KyZAMModuleType::BaseObjects) != nullptr;
}

void KyZAMHVACRSystemEngineImpl::describePostAnalysis(RunRecords& records) {
  describePostAnalysisNodes(*document().Database(), records);
  describePostAnalysisDucts(*document().Database(), records);
}

void KyZAMHVACRSystemEngineImpl::writeNodeNumbers(const RunRecords& records) {
  // The qualifier is needed: within the class the plain name finds this one-argument member, which
  // hides the namespace function.
  compute::writeNodeNumbers(*document().Database(), records);
}

void KyZAMHVACRSystemEngineImpl::buildReportData(RunRecords& records, const RunSettings& settings) {
  KyDbDatabase& database = *document().Database();
  describeComponents(database, records);
  describeLevelsAndRooms(database, ductnet::localized(u"strUNASSIGNED_ROOM_NAME"), records);
  describeNetworkElements(database, network_, settings, records);
  describeLocalLosses(database, records);
}

RunResult KyZAMHVACRSystemEngine::computeEngine(const RunSettings& settings, std::u16string& error) {
  return runCompute(*impl_, impl_->storeDirectory(), settings, error);
}

}  // namespace compute
