#include <cadhost/service/export_guard.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/exports.h>

// KyGetNetworkMistakes and KyGetTrackingData live beside the analysis, in ductnet/mistakes; KyCompute beside the
// module's side of a calculation, in compute_export.cpp.

void KyInitModule() {
  cadhost::guardExport(__func__, [&] { ductnetModule::Instance()->kyInitModule(); });
}

void KyUninitModule() {
  cadhost::guardExport(__func__, [&] { ductnetModule::Instance()->kyUninitModule(); });
}
