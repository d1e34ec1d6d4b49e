#pragma once

#include <drawkit/database/database.h>
#include <drawkit/database/entity.h>

#include <string_view>
#include <unordered_map>

#include "platform/drawkit/files/dxf/group_writer.h"
#include "platform/drawkit/files/dxf/omissions.h"

namespace drawkit::dxf {

/// A file under way: its groups, and the handles and names by which its records refer to one another.
class Writer : public GroupWriter {
 public:
  Writer(OdDbDatabase& drawing, int precision);

  OdDbDatabase& database;
  Omissions omissions;
  /// Every layer must name a plot style, so the file has one.
  const Handle plotStyle;

  Handle newHandle() { return ++lastHandle_; }
  /// The same at every call, so a record can be named before it is written.
  Handle handleOf(OdDbObjectId id);
  /// A table record's name, made legal for the format and kept unique; `fallback` for anything else.
  OdString nameOf(OdDbObjectId id, std::u16string_view fallback = {}) const;

  GroupWriter& beginRecord(std::string_view type, Handle own, Handle owner);

 private:
  void nameRecords(OdDbObjectId tableId);

  static constexpr Handle kFirstHandle = 1;

  Handle lastHandle_ = kFirstHandle;
  std::unordered_map<OdDbObjectId, Handle> handles_;
  std::unordered_map<OdDbObjectId, OdString> names_;
};

void writeTables(Writer& out);
void writeEntity(Writer& out, const OdDbEntity& entity, OdDbObjectId blockId);

}  // namespace drawkit::dxf
