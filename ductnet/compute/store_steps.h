#pragma once

// The store operations of a compute run. A clear or a save that the store refuses ends the run: computing on from
// stale or missing rows would give results that belong to no drawing. A load that finds nothing only means no rows.

#include <calcstore/database.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ductnet/compute/run_errors.h"
#include "ductnet/compute/run_settings.h"

namespace compute {

// Throws ComputeError naming `what` when the store refuses the rows.
template <class Record>
void saveAll(KyHVACREngineModelDatabase& store, const std::vector<Record>& records, std::string_view what) {
  if (!store.SaveAll(records)) throw ComputeError("the store refused the " + std::string(what));
}

// The whole store, or the rows of the one network the settings name. Throws ComputeError when the store refuses.
void clearStore(KyHVACREngineModelDatabase& store, const RunSettings& settings);

// Empties `records` and reads them back: the one network's rows when the settings name one, else every row.
template <class Record>
void reload(const KyHVACREngineModelDatabase& store, const RunSettings& settings, std::vector<Record>& records) {
  records.clear();
  if (settings.namesOneNetwork()) {
    store.LoadAllOfNetwork(records, KyHVACREngineModelDatabase::GetID(settings.networkHandle));
  } else {
    store.LoadAll(records);
  }
}

}  // namespace compute
