#pragma once

#include <base/export.h>
#include <coreentities/entities/base_entity.h>
#include <drawkit/database/filer.h>
#include <ductentities/common/legend_texts.h>

#include <cstdint>

namespace ductentities {

/// The object as an entity of the class `Entity` of this module, told by its module and item type; null for null and
/// for any other object, derived classes included. It needs no more of `Entity` than its declaration, so that one part
/// of the module may read the entities of another.
template <class Entity>
OdSmartPtr<Entity> entityOfKind(const OdDbObject* object) {
  const auto* item = dynamic_cast<const KyItemInterface*>(object);
  if (!item || item->kyModuleId() != Entity::KY_MODULEID || item->kyItemType() != Entity::KY_ITEMTYPE) return nullptr;
  return static_cast<Entity*>(const_cast<OdDbObject*>(object));
}

template <class Entity>
OdSmartPtr<Entity> entityOfKind(const OdDbObjectId& id) {
  const OdDbObjectPtr object = id.openObject();
  return entityOfKind<Entity>(object.get());
}

}  // namespace ductentities

/// What the ten entities have in common, between a base entity and the class itself: the item types, the filling and
/// applying of records, the versioned filing and the legend pairs. A class supplies only its own share of each, which
/// is handled after that of its base. A record of any other type is left alone.
template <class Base, class FullRecord, class LiteRecord, std::int16_t Version = 1>
class DUCT_API KyHVACREntity : public Base {
 public:
  using Record = FullRecord;
  using LiteEditRecord = LiteRecord;

  static constexpr KyZAMModuleType KY_MODULEID = KyZAMModuleType::HVACRObjects;
  static constexpr std::uint16_t KY_ITEMTYPE = Record::KY_ITEMTYPE;
  static constexpr std::uint16_t KY_LITE_EDIT_ITEMTYPE = LiteEditRecord::KY_ITEMTYPE;
  /// Of the data that the class files.
  static constexpr std::int16_t lastKnownVersion = Version;

  static std::int16_t getVersion() { return lastKnownVersion; }

  KyZAMModuleType kyModuleId() const override { return KY_MODULEID; }
  std::uint16_t kyItemType() const override { return KY_ITEMTYPE; }
  std::uint16_t kyLiteEditItemType() const override { return KY_LITE_EDIT_ITEMTYPE; }

  KyItemDataList* kyGetItemData() const override { return this->template kyMakeFilledRecord<Record>(this->objectId()); }

  /// The whole record is checked before the bases take their blocks of it, so that a record that is short of this
  /// class's block changes nothing.
  void kySetItemData(const KyItemDataList* record) override {
    this->assertWriteEnabled();
    const Record* full = Record::cast(record);
    const LiteEditRecord* lite = LiteEditRecord::cast(record);
    if (full || lite) Base::kySetItemData(record);
    if (full) applyRecord(*full);
    if (lite) applyLiteEditRecord(*lite);
    this->recordGraphicsModified();
  }

  /// The name of a property, and a sample of its value.
  static KyLegendProperty kyGetLegendPropertyPreview(LegendEntityType type, std::uint16_t property) {
    return {ductentities::legendName(KY_ITEMTYPE, type, property), ductentities::legendPreview(KY_ITEMTYPE, property)};
  }

  KyLegendProperty kyGetLegendPropertyValue(LegendEntityType type, std::uint16_t property, const OdDbObjectId&,
                                            std::uint16_t subPart) const override {
    return {ductentities::legendName(KY_ITEMTYPE, type, property), legendValue(property, subPart)};
  }

  void dwgOutFields(OdDbDwgFiler* filer) const override {
    Base::dwgOutFields(filer);
    filer->wrInt16(lastKnownVersion);
    writeData(*filer);
  }

  /// Data of a newer version is refused, and a version of 0 or less has no data; either leaves the class's own as it
  /// is.
  OdResult dwgInFields(OdDbDwgFiler* filer) override {
    if (const OdResult result = Base::dwgInFields(filer); result != OdResult::kOk) return result;
    const std::int16_t version = filer->rdInt16();
    if (version > lastKnownVersion) return OdResult::kNewerVersion;
    if (version > 0) readData(*filer, version);
    return OdResult::kOk;
  }

 protected:
  void* kyFillItemDataInternal(KyItemDataList* record) const override {
    Base::kyFillItemDataInternal(record);
    if (Record* full = Record::cast(record)) {
      fillRecord(*full);
      return full->NextStructHeadData();
    }
    LiteEditRecord* lite = LiteEditRecord::cast(record);
    if (!lite) return nullptr;
    fillLiteEditRecord(*lite);
    return lite->NextStructHeadData();
  }

  virtual void fillRecord(Record& record) const = 0;
  virtual void applyRecord(const Record& record) = 0;
  virtual void fillLiteEditRecord(LiteEditRecord&) const {}
  virtual void applyLiteEditRecord(const LiteEditRecord&) {}

  virtual void writeData(OdDbDwgFiler& filer) const = 0;
  /// Throws OdError(kDamagedFile), as the filer does, for data that makes no sense.
  virtual void readData(OdDbDwgFiler& filer, std::int16_t version) = 0;

  /// `ductentities::kNoValueText` for a property that is unknown or has no value.
  virtual OdString legendValue(std::uint16_t property, std::uint16_t subPart) const = 0;
};
