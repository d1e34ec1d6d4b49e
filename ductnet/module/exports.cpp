#include <ductnet/ductnet_module.h>
#include <ductnet/exports.h>

// KyCompute, KyGetNetworkMistakes and KyGetTrackingData are declared for hosts but not yet built.
// TODO(compute): define them here.

void KyInitModule() { ductnetModule::Instance()->kyInitModule(); }

void KyUninitModule() { ductnetModule::Instance()->kyUninitModule(); }
