/*
 * Removes stored rows of an earlier calculation, for one network or for all, and ends the run with
 * a ComputeError if the store fails.
 */
#include "ductnet/compute/store_steps.h"

namespace compute {

void clearStore(KyHVACREngineModelDatabase& store, const RunSettings& settings) {
  const bool cleared = settings.namesOneNetwork()
                           ? store.ClearDatabaseForNetwork(KyHVACREngineModelDatabase::GetID(settings.networkHandle))
                           : store.ClearDatabase();
  if (!cleared) throw ComputeError("the store could not remove the rows of the last calculation");
}

}  // namespace compute
