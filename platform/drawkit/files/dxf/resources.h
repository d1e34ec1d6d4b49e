#pragma once

#include <drawkit/database/database.h>
#include <drawkit/database/entity.h>

#include <string_view>
#include <unordered_map>

#include "platform/drawkit/files/dxf/groups.h"
#include "platform/drawkit/files/dxf/text_decoder.h"

namespace drawkit::dxf {

/// What the entities of a file refer to: its encoding, its table records and its image definitions.
class Resources {
 public:
  Resources(OdDbDatabase& database, Groups header, bool hasUtf8Mark);

  /// Takes a record of the TABLES or OBJECTS section, if it is of a kind that the kit has.
  void add(Groups record);
  /// Makes the block, if it is new.
  OdDbObjectId addBlock(Groups record);

  OdString decode(std::string_view bytes) const { return decoder_.decode(bytes); }
  /// A text style or dimension style that the file does not define is the standard one; anything else is null.
  OdDbObjectId textStyle(std::string_view name) const;
  OdDbObjectId dimStyle(std::string_view name) const;
  OdDbObjectId block(std::string_view name) const;
  OdDbObjectId byHandle(std::string_view handle) const;

  /// Sets what all entities have: layer, colour, line type and so on. Files need not define their layers, so an unknown
  /// one is made.
  void applyProperties(Groups record, OdDbEntity& entity);

 private:
  OdDbObjectId addLayer(Groups record);
  OdDbObjectId addLinetype(Groups record);
  OdDbObjectId addTextStyle(Groups record);
  OdDbObjectId addDimStyle(Groups record);
  OdDbObjectId addImageDefinition(Groups record);
  OdDbObjectId find(OdDbObjectId tableId, std::string_view name) const;
  OdDbObjectId layer(std::string_view name);
  OdDbObjectId linetype(std::string_view name) const;

  OdDbDatabase& database_;
  TextDecoder decoder_;
  double linetypeScale_;
  std::unordered_map<std::string_view, OdDbObjectId> byHandle_;
  std::unordered_map<std::string_view, OdDbObjectId> layers_;
};

/// The true colour if there is one, else the colour index.
OdCmColor readColor(Groups record, int fallbackIndex);

}  // namespace drawkit::dxf
