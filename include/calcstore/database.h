#pragma once

#include <base/export.h>
#include <calcstore/records.h>

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EngineModelConnection;

// The inputs and results of a drawing's last calculation: one SQLite file (see docs/store.md).
//
// An object is one connection, meant to be short-lived, and caches nothing. It never waits for another connection.
// Unless an operation says otherwise, a failure of SQLite is thrown as a std::runtime_error with SQLite's message.
class DUCT_API KyHVACREngineModelDatabase {
 public:
  // Opens the store in `directory`, creating it if need be. Throws, and leaves the file as it was, when that is not a
  // store of this version.
  explicit KyHVACREngineModelDatabase(const std::u16string& directory);
  KyHVACREngineModelDatabase(const KyHVACREngineModelDatabase&) = delete;
  KyHVACREngineModelDatabase& operator=(const KyHVACREngineModelDatabase&) = delete;
  virtual ~KyHVACREngineModelDatabase();

  // Whether `directory` has a store's file: for readers, who should not leave an empty one behind.
  static bool Exists(const std::u16string& directory);

  // An element id is an object id of 48 bits, the number of a part of that object, and the number of a part of that
  // part. Parts count from 0; kWhole in place of a number means all of them.
  static constexpr std::uint8_t kWhole = 0xFF;

  static constexpr std::uint64_t GetID(std::uint64_t objectId, std::uint8_t subId = kWhole,
                                       std::uint8_t subSubId = kWhole) {
    return objectId << 16 | std::uint64_t{subId} << 8 | subSubId;
  }
  // The id of another part of the same object.
  static constexpr std::uint64_t EditID(std::uint64_t id, std::uint8_t subId, std::uint8_t subSubId = kWhole) {
    return GetID(GetObjectId(id), subId, subSubId);
  }
  static constexpr std::uint64_t GetObjectId(std::uint64_t id) { return id >> 16; }
  static constexpr std::uint8_t GetSubId(std::uint64_t id) { return static_cast<std::uint8_t>(id >> 8); }
  static constexpr std::uint8_t GetSubSubId(std::uint64_t id) { return static_cast<std::uint8_t>(id); }
  static constexpr bool IsSameObjectId(std::uint64_t a, std::uint64_t b) { return GetObjectId(a) == GetObjectId(b); }
  static constexpr bool IsAggregateElement(std::uint64_t id) { return id == EditID(id, kWhole); }

  // Adds a row. Nothing is ever replaced: a key that is already stored throws.
  template <calcstore::StoredRecord Record>
  bool Save(const Record& record);

  // Adds all the rows, or returns false and adds none.
  template <calcstore::StoredRecord Record>
  bool SaveAll(const std::vector<Record>& records);

  // Fills a record whose key fields are set. False, with the record untouched, when there is no such row.
  template <calcstore::StoredRecord Record>
  bool Load(Record& record) const;
  bool LoadDuctChainView(DuctChainView& view) const;

  // These append to `records` and return whether they found any.
  template <calcstore::StoredRecord Record>
    requires(!std::same_as<Record, SDRDuctComponent>)
  bool LoadAll(std::vector<Record>& records) const;

  template <calcstore::NetworkRecord Record>
  bool LoadAllOfNetwork(std::vector<Record>& records, std::uint64_t networkId) const;
  // Every duct component, since all networks share them.
  bool LoadAllOfNetwork(std::vector<SDRDuctComponent>& records) const;

  // The rows of a chain and of its parts, in whichever network. Takes the chain's object id, not its element id.
  template <calcstore::ChainRecord Record>
  bool LoadAllOfPipeChain(std::vector<Record>& records, std::uint64_t chainObjectId) const;

  // Empties every table but SDRSettings. False when one cannot be emptied; those before it stay empty.
  bool ClearDatabase();

  // Removes one network's rows, except in SDRSettings, and empties the tables that all networks share.
  // False, with nothing removed, on a failure.
  bool ClearDatabaseForNetwork(std::uint64_t networkId);

 private:
  std::unique_ptr<EngineModelConnection> connection_;
};
