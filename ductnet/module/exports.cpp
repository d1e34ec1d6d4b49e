#include <ductnet/ductnet_module.h>
#include <ductnet/exports.h>

// KyGetNetworkMistakes and KyGetTrackingData live beside the analysis, in ductnet/mistakes; KyCompute beside the
// module's side of a calculation, in compute_export.cpp.

void KyInitModule() { ductnetModule::Instance()->kyInitModule(); }

void KyUninitModule() { ductnetModule::Instance()->kyUninitModule(); }
