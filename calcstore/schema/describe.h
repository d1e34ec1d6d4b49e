#pragma once

// The words in which tables are described. They are a file format: see docs/store.md before changing a description.

#include <type_traits>

#include "calcstore/schema/table.h"

namespace calcstore {

template <class Value>
constexpr const char* sqlTypeOf() {
  if (std::is_integral_v<Value>) return "INT";
  if (std::is_floating_point_v<Value>) return "REAL";
  return std::is_same_v<Value, std::u16string> ? "TEXT" : "BLOB";
}

template <class Record, class Value, Value Record::*kMember>
Column columnOf(const char* name) {
  return {name, sqlTypeOf<Value>(), [](void* record) -> Field { return &(static_cast<Record*>(record)->*kMember); }};
}

inline Column unusedColumn(const char* name, const char* sqlType) { return {name, sqlType}; }

}  // namespace calcstore

// The column named after a member of `Record`, an alias that must be in scope.
#define FIELD(member) columnOf<Record, decltype(Record::member), &Record::member>(#member)
#define KEY(member) FIELD(member).key()
