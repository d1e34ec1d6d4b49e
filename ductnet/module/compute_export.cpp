// The module's side of a calculation: the document is checked, the run is made on its HVACR network manager, and what
// went wrong reaches the host as a text.

#include <base/text.h>
#include <cadhost/service/service.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/exports.h>
#include <ductnet/logic_document.h>
#include <ductnet/records.h>

#include <exception>
#include <string>

#include "ductnet/compute/compute_driver.h"
#include "ductnet/compute/hvacr_engine.h"

namespace {

compute::RunResult computeDocument(KyDocument* document, const KyHVACRSysLogicDocument* logic,
                                   const KyHVACRSysComputeSettings& settings, std::u16string& error) {
  if (const auto refusal = compute::refuseDocument(document)) {
    error = *refusal;
    return compute::RunResult::Error;
  }
  if (!logic) {
    error = u"Compute: the drawing has no duct networks module";
    return compute::RunResult::Error;
  }
  const compute::RunSettings run = compute::runSettingsFrom(settings);
  // Such a path names no file: converted, it could open another fitting database, whose losses the run would take.
  if (!base::isValidUtf16(run.fittingDatabasePath)) {
    error = u"Compute: the path of the fitting database is not valid UTF-16";
    return compute::RunResult::Error;
  }
  compute::KyZAMHVACRSystemEngine engine(*document, logic->networkManager());
  return engine.computeEngine(run, error);
}

}  // namespace

ComputeResults ductnetModule::kyCompute(KyDocument* document, const KyHVACRSysComputeSettings& settings,
                                        char16_t* error) {
  std::u16string text;
  compute::RunResult result = compute::RunResult::Error;
  // The driver answers for the run; this is for what could go wrong before it starts.
  try {
    result = computeDocument(document, kyLogicDocumentForDb(document), settings, text);
  } catch (const std::exception& failure) {
    text = u"Compute: " + base::ToWideString(failure.what());
  } catch (...) {
    text = u"Compute: Undefined Error!";
  }
  if (result == compute::RunResult::Error) g_KyZAMBaseService.WriteError(OdString(text), error);
  return static_cast<ComputeResults>(result);
}

ComputeResults KyCompute(KyDocument* document, const KyHVACRSysComputeSettings& settings, char16_t* error) {
  return ductnetModule::Instance()->kyCompute(document, settings, error);
}
