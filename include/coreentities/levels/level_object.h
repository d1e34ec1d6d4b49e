#pragma once

#include <base/export.h>
#include <coreentities/modules/interfaces.h>
#include <coreentities/records/item_types.h>
#include <drawkit/database/object.h>

#include <cstddef>
#include <cstdint>
#include <vector>

/// A range of world z.
struct KyElevationRange {
  double bottom = 0.0;
  double top = 0.0;
};

/// A storey. Its setters change this level alone: keeping the stack consistent is up to the base logic.
class DUCT_API KyBaseLevelObject : public OdDbObject, public KyItemInterface {
  DRAWKIT_DECLARE_CLASS(KyBaseLevelObject, OdDbObject);

  const OdString& name() const { return name_; }
  void setName(const OdString& name);

  /// The levels below and above; null at the ends of the stack.
  OdDbObjectId previousLevelId() const { return previousLevelId_; }
  void setPreviousLevelId(const OdDbObjectId& levelId);
  OdDbObjectId nextLevelId() const { return nextLevelId_; }
  void setNextLevelId(const OdDbObjectId& levelId);

  /// The world z at which the level begins, and the distance from there to the next level.
  double elevation() const { return elevation_; }
  void setElevation(double elevation);
  double height() const { return height_; }
  /// A plan that reached up to the next level still does afterwards.
  void setHeight(double height);

  /// A level's ceiling is the floor of the level above.
  double floorWidth() const { return floorWidth_; }
  void setFloorWidth(double width);
  double ceilingWidth() const { return ceilingWidth_; }
  void setCeilingWidth(double width);

  OdDbObjectId backgroundId() const { return backgroundId_; }
  void setBackgroundId(const OdDbObjectId& backgroundId);

  /// The working plane: its height above the elevation, and its world z.
  double ucsOriginZOffset() const { return ucsOriginZOffset_; }
  void setUCSOriginZOffset(double offset);
  double ucsOriginZcoord() const { return elevation_ + ucsOriginZOffset_; }

  /// What the level's plan shows. Both distances are added to the elevation.
  double topClippingDistance() const { return topClippingDistance_; }
  double bottomClippingDistance() const { return bottomClippingDistance_; }
  void setClippingDistances(double bottom, double top);
  KyElevationRange getAbsoluteClippingElevations() const;

  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::BaseObjects; }
  std::uint16_t kyItemType() const override { return KyBaseItemType::Level; }
  KyItemDataList* kyGetItemData() const override;
  void kyFillItemData(KyItemDataList* record) const override;
  /// Sets no link. Throws OdError, and changes nothing, for lengths that make no sense.
  void kySetItemData(const KyItemDataList* record) override;

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 private:
  /// A plan starts this far below its level, and ends this far below the next.
  static constexpr double kClippingMargin = 0.01;

  bool showsWholeHeight() const;

  OdString name_ = u"Level 1";
  OdDbObjectId previousLevelId_;
  OdDbObjectId nextLevelId_;
  OdDbObjectId backgroundId_;
  double elevation_ = 0.0;
  double height_ = 3.0;
  double floorWidth_ = 0.3;
  double ceilingWidth_ = 0.3;
  double ucsOriginZOffset_ = 0.0;
  double topClippingDistance_ = height_ - kClippingMargin;
  double bottomClippingDistance_ = -kClippingMargin;
};

using KyBaseLevelObjectPtr = OdSmartPtr<KyBaseLevelObject>;

/// Owns the levels of a drawing, and knows which is the current one.
class DUCT_API KyBaseLevelsStoreObject : public OdDbObject, public KyZAMModuleObjectInterface {
  DRAWKIT_DECLARE_CLASS(KyBaseLevelsStoreObject, OdDbObject);

  /// Which level is current decides how some entities look in a plan, never where any lies.
  KyBaseLevelsStoreObject() { setDecidesOnlyLooks(true); }

  /// Appends a new level to the drawing. It stays open for write under the caller's pointer.
  OdDbObjectId add(KyBaseLevelObject* level);
  /// The levels that are not erased, in the order of their addition.
  OdDbObjectIdArray levelIds() const;
  std::size_t numEntries() const { return levelIds().size(); }

  OdDbObjectId currentLevelId() const { return currentLevelId_; }
  void setCurrentLevelId(const OdDbObjectId& levelId);

  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::BaseObjects; }

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 protected:
  void ownedObjectAdded(const OdDbObject& object) override;

 private:
  std::vector<OdDbObjectId> ownedIds_;
  OdDbObjectId currentLevelId_;
};

using KyBaseLevelsStoreObjectPtr = OdSmartPtr<KyBaseLevelsStoreObject>;
