#pragma once

// Holds the three process-wide engine registries for one compute run. The last lease to go destroys them, so each run
// starts from empty registries and a nested run shares them with the outer one.

namespace compute {

class RegistryLease {
 public:
  RegistryLease();
  ~RegistryLease();
  RegistryLease(const RegistryLease&) = delete;
  RegistryLease& operator=(const RegistryLease&) = delete;

  // How many leases are held; for tests.
  static int count();
};

}  // namespace compute
