#include "ductnet/compute/registry_lease.h"

#include "ductnet/engine/fittings/registry.h"
#include "ductnet/engine/network/registry.h"
#include "ductnet/engine/post_analysis/registry.h"

namespace compute {
namespace {

// Runs happen on the user-interface thread only.
int leases = 0;

}  // namespace

RegistryLease::RegistryLease() {
  if (leases++ == 0) {
    // Whatever an earlier user left behind does not belong to this run.
    PSAElementRegistry::DestroyInstance();
    FTGElementRegistry::DestroyInstance();
    NSLElementRegistry::DestroyInstance();
  }
}

RegistryLease::~RegistryLease() {
  if (--leases == 0) {
    PSAElementRegistry::DestroyInstance();
    FTGElementRegistry::DestroyInstance();
    NSLElementRegistry::DestroyInstance();
  }
}

int RegistryLease::count() { return leases; }

}  // namespace compute
