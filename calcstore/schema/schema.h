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

// The scripts that empty every table a calculation fills but SDRSettings: one DELETE a line, in groups by prefix.
// The second takes :NetworkID and keeps the other networks' rows, but empties the tables that all networks share.
std::string clearAllScript();
std::string clearNetworkScript();

}  // namespace calcstore
