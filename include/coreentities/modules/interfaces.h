#pragma once

#include <base/export.h>
#include <coreentities/common/enumerations.h>
#include <coreentities/records/record.h>
#include <drawkit/runtime/array.h>
#include <drawkit/runtime/string.h>

#include <cstdint>
#include <utility>
#include <vector>

class OdDbObjectId;

// What an object can do for the other modules. They ask by dynamic_cast.

class DUCT_API KyZAMModuleObjectInterface {
 public:
  virtual ~KyZAMModuleObjectInterface();

  /// The objects module that the object belongs to.
  virtual KyZAMModuleType kyModuleId() const = 0;
};

/// An object that gives and takes its data as a record. It leaves a record of any other type alone.
class DUCT_API KyItemInterface : public KyZAMModuleObjectInterface {
 public:
  ~KyItemInterface() override;

  virtual std::uint16_t kyItemType() const = 0;
  /// The type of the short record for editing many objects at once. By default there is none.
  virtual std::uint16_t kyLiteEditItemType() const;

  /// A new full record, which the caller frees.
  virtual KyItemDataList* kyGetItemData() const = 0;
  virtual void kyFillItemData(KyItemDataList* record) const = 0;
  virtual void kySetItemData(const KyItemDataList* record) = 0;

  // Records from the host arrive unchecked. One that passes either test may be cast to the matching record type of
  // the object's class or of any base class: its header and blocks state the sizes of its type. Only where the type
  // takes the stated part (`KY_TAKES_STATED_PART`) may its own block be an older, shorter one, which its class then
  // reads with `castStatedPart`. Null passes neither.
  bool kyIsFullRecord(const KyItemDataList* record) const;
  bool kyIsLiteEditRecord(const KyItemDataList* record) const;

 protected:
  /// All that `kyGetItemData` has to do.
  template <class Record, class Handle = std::uint64_t>
  KyItemDataList* kyMakeFilledRecord(const Handle& handleOrId = 0) const {
    KyRecordPtr<Record> record = makeRecord<Record>(handleOrId);
    kyFillItemData(record.get());
    return record.release();
  }
};

/// An entity that stands on a level.
class DUCT_API KyLevelEntityInterface {
 public:
  virtual ~KyLevelEntityInterface();

  virtual OdDbObjectId ownedLevelId() const = 0;
  virtual void setOwnedLevelId(const OdDbObjectId& levelId) = 0;
  virtual OdDbObjectId topLevelId() const = 0;
  virtual void setTopLevelId(const OdDbObjectId& levelId) = 0;
};

class DUCT_API KyOSnapEntityInterface {
 public:
  virtual ~KyOSnapEntityInterface();

  virtual KyOSnapEntityType osnapEntityType() const = 0;
};

/// An entity that depends on catalogues or other project data.
class DUCT_API KyNotifyAppObjDocumentChanges {
 public:
  virtual ~KyNotifyAppObjDocumentChanges();

  /// Called with the entity open for write: when a drawing is opened, and when the host commits new project data.
  virtual void kyNotifyAppObjDocumentChanges() = 0;
};

/// Marks the entities that are part of the building.
class DUCT_API KyIFCInterface {
 public:
  virtual ~KyIFCInterface();
};

/// A property's name and its value.
using KyLegendProperty = std::pair<OdString, OdString>;

/// An element that legends describe. It has one label slot per level and sub-element.
class DUCT_API KyLegendEntityInterface {
 public:
  virtual ~KyLegendEntityInterface();

  /// The labels on all levels.
  virtual OdArray<OdDbObjectId> kyGetLegendLabelIds() const = 0;
  /// Null when the slot has no label.
  virtual OdDbObjectId kyGetLegendLabelId(const OdDbObjectId& levelId, std::uint16_t sub) const = 0;
  virtual LegendLabelStatus kyGetLegendLabelStatus(const OdDbObjectId& levelId, std::uint16_t sub) const = 0;
  virtual KyLegendProperty kyGetLegendPropertyValue(LegendEntityType type, std::uint16_t property,
                                                    const OdDbObjectId& levelId, std::uint16_t sub) const = 0;
  /// For each sub-element, whether it can have a label on that level.
  virtual std::vector<bool> kyGetSubpartLabelEligibility(const OdDbObjectId& levelId) const = 0;

  /// Records the label in its slot.
  virtual void kyCreateLegendLabel(const OdDbObjectId& labelId, const OdDbObjectId& levelId, std::uint16_t sub) = 0;
  /// Notes that the user has removed the slot's label.
  virtual void kyRemoveLegendLabel(const OdDbObjectId& levelId, std::uint16_t sub) = 0;
  /// Erases the label entity and drops the slot.
  virtual void kyEraseLegendLabel(const OdDbObjectId& levelId, std::uint16_t sub) = 0;
};
