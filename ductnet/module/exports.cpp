#include <ductnet/ductnet_module.h>
#include <ductnet/exports.h>

// KyGetNetworkMistakes and KyGetTrackingData live beside the analysis, in ductnet/mistakes. KyCompute is declared for
// hosts but not yet built.
// TODO(compute): define KyCompute beside the driver.

void KyInitModule() { ductnetModule::Instance()->kyInitModule(); }

void KyUninitModule() { ductnetModule::Instance()->kyUninitModule(); }
