/*
 * Saves and loads calculation records, each through the table description that tableOf gives for
 * its type. A save goes through a RowWriter and a load through a RowReader, whose SELECT decides
 * which rows come back: one by key, the whole table, one network's or one chain's. The list loads
 * share appendRows and so add to the caller's vector. The member templates are defined only here,
 * so other files can use them for a record type only if a line at the end instantiates it.
 */
#include <calcstore/database.h>

#include <utility>

#include "calcstore/connection.h"
#include "calcstore/rows.h"
#include "calcstore/schema/schema.h"

using calcstore::RowReader;
using calcstore::RowWriter;
using calcstore::Table;
using calcstore::tableOf;

namespace {

// `record` is both question and answer: its key members must be set before the call, and the row
// found then overwrites its fields. Without a match it stays as it was.
bool loadByKey(SQLite::Database& database, const Table& table, void* record) {
  RowReader rows(database, table, table.selectByKeySql());
  rows.bindKeyOf(record);
  return rows.next(record);
}

template <class Record>
bool appendRows(RowReader& rows, std::vector<Record>& records) {
  const std::size_t sizeBefore = records.size();
  // Assigning {} gives the moved-from record fresh members before the next row is read into it.
  for (Record record; rows.next(&record); record = {}) records.push_back(std::move(record));
  // True only if rows were added: a vector of 2 that gains 3 rows ends with 5, while an empty
  // table leaves it at 2 and gives false.
  return records.size() > sizeBefore;
}

template <class Record>
bool appendTable(SQLite::Database& database, std::vector<Record>& records) {
  RowReader rows(database, tableOf<Record>(), tableOf<Record>().selectAllSql());
  return appendRows(rows, records);
}

}  // namespace

template <calcstore::StoredRecord Record>
bool KyHVACREngineModelDatabase::Save(const Record& record) {
  // An SQL error in the INSERT leaves here as an exception, whereas SaveAll turns it into false.
  return RowWriter(connection_->database(), tableOf<Record>()).insert(&record);
}

template <calcstore::StoredRecord Record>
bool KyHVACREngineModelDatabase::SaveAll(const std::vector<Record>& records) {
  return calcstore::inTransaction(connection_->database(), [&] {
    RowWriter rows(connection_->database(), tableOf<Record>());
    // insert throws on an SQL error, which undoes the rows before it, so the records are saved
    // together or not at all. An empty list gives true.
    for (const Record& record : records) rows.insert(&record);
  });
}

template <calcstore::StoredRecord Record>
bool KyHVACREngineModelDatabase::Load(Record& record) const {
  return loadByKey(connection_->database(), tableOf<Record>(), &record);
}

bool KyHVACREngineModelDatabase::LoadDuctChainView(DuctChainView& view) const {
  return loadByKey(connection_->database(), tableOf<DuctChainView>(), &view);
}

template <calcstore::StoredRecord Record>
  requires(!std::same_as<Record, SDRDuctComponent>)
bool KyHVACREngineModelDatabase::LoadAll(std::vector<Record>& records) const {
  return appendTable(connection_->database(), records);
}

template <calcstore::NetworkRecord Record>
bool KyHVACREngineModelDatabase::LoadAllOfNetwork(std::vector<Record>& records, std::uint64_t networkId) const {
  RowReader rows(connection_->database(), tableOf<Record>(), tableOf<Record>().selectNetworkSql());
  // The parameter's name comes from the table, since the network's id stands in ID for some
  // records and in NetworkID for others.
  rows.bindId(tableOf<Record>().networkParameter().c_str(), networkId);
  return appendRows(rows, records);
}

// SDRDuctComponents has no network column, so this overload takes no id and reads the whole table.
bool KyHVACREngineModelDatabase::LoadAllOfNetwork(std::vector<SDRDuctComponent>& records) const {
  return appendTable(connection_->database(), records);
}

template <calcstore::ChainRecord Record>
bool KyHVACREngineModelDatabase::LoadAllOfPipeChain(std::vector<Record>& records, std::uint64_t chainObjectId) const {
  RowReader rows(connection_->database(), tableOf<Record>(), tableOf<Record>().selectIdRangeSql());
  // A chain's rows are found by a range of ids and not by ChainID, a column that the result tables
  // do not have.
  rows.bindId(":FirstID", GetID(chainObjectId, 0, 0));
  rows.bindId(":LastID", GetID(chainObjectId));
  return appendRows(rows, records);
}

// The operations are compiled here, for each kind of record those that it has, so that callers never see SQLite.
#define INSTANTIATE_STORED(Record)                                               \
  template bool KyHVACREngineModelDatabase::Save(const Record&);                 \
  template bool KyHVACREngineModelDatabase::SaveAll(const std::vector<Record>&); \
  template bool KyHVACREngineModelDatabase::Load(Record&) const
// Each macro includes the one before it and leaves its last semicolon to the line that uses it.
#define INSTANTIATE_SHARED(Record) \
  INSTANTIATE_STORED(Record);      \
  template bool KyHVACREngineModelDatabase::LoadAll(std::vector<Record>&) const
#define INSTANTIATE_NETWORK(Record) \
  INSTANTIATE_SHARED(Record);       \
  template bool KyHVACREngineModelDatabase::LoadAllOfNetwork(std::vector<Record>&, std::uint64_t) const
#define INSTANTIATE_CHAIN(Record) \
  INSTANTIATE_NETWORK(Record);    \
  template bool KyHVACREngineModelDatabase::LoadAllOfPipeChain(std::vector<Record>&, std::uint64_t) const

// The macro has to fit the record: an instantiation that does not meet the constraints of its
// template fails to compile.
INSTANTIATE_NETWORK(NSLFluidInput);
INSTANTIATE_SHARED(NSLLinkComponentInput);
INSTANTIATE_SHARED(NSLLinkComponentDimensionInput);
INSTANTIATE_NETWORK(NSLNetworkInput);
INSTANTIATE_NETWORK(NSLLinkChainInput);
INSTANTIATE_CHAIN(NSLLinkInput);
INSTANTIATE_CHAIN(NSLLinkOutput);
INSTANTIATE_NETWORK(NSLNodeInput);
INSTANTIATE_NETWORK(NSLNodeOutput);
INSTANTIATE_NETWORK(NSLCalculatorInput);
INSTANTIATE_NETWORK(NSLCalculatorOutput);
INSTANTIATE_NETWORK(FTGFittingTypesInput);
INSTANTIATE_NETWORK(FTGFittingInput);
INSTANTIATE_NETWORK(FTGFittingOutput);
INSTANTIATE_NETWORK(FTGDuctInput);
INSTANTIATE_NETWORK(FTGDuctOutput);
INSTANTIATE_NETWORK(PSANetworkInput);
INSTANTIATE_NETWORK(PSANetworkOutput);
INSTANTIATE_NETWORK(PSANodeInput);
INSTANTIATE_NETWORK(PSANodeOutput);
INSTANTIATE_NETWORK(PSADuctInput);
INSTANTIATE_CHAIN(PSADuctOutput);
INSTANTIATE_SHARED(SDRLevel);
INSTANTIATE_SHARED(SDRRoom);
INSTANTIATE_NETWORK(SDRNetwork);
INSTANTIATE_NETWORK(SDRFan);
INSTANTIATE_STORED(SDRDuctComponent);
INSTANTIATE_NETWORK(SDRDuct);
INSTANTIATE_NETWORK(SDRGraphicalDuctLocalLoss);
INSTANTIATE_NETWORK(SDRTabularDuctLocalLoss);
INSTANTIATE_SHARED(SDRDiffuserComponent);
INSTANTIATE_NETWORK(SDRDiffuser);
INSTANTIATE_NETWORK(SDRPlenum);
INSTANTIATE_NETWORK(SDRSettings);
