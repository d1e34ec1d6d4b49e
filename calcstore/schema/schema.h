#pragma once

#include <calcstore/records.h>

#include <string>
#include <vector>

#include "calcstore/schema/table.h"

namespace calcstore {

template <class Record>
const Table& tableOf() {
  static const Table table = [] {
    Table described = describe<Record>();
    if (NetworkRecord<Record>) described.networkColumn = WholeNetworkRecord<Record> ? "ID" : "NetworkID";
    return described;
  }();
  return table;
}

// Makes an empty store of version 1.
std::string creationScript();

// Every table that a calculation fills, in the order in which they are emptied.
std::vector<const Table*> tablesToClear();

}  // namespace calcstore
