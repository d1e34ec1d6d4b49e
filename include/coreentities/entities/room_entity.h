#pragma once

#include <coreentities/entities/base_entity.h>
#include <drawkit/modeler/profile.h>

#include <cstdint>
#include <vector>

class KyBaseRoomAppObj;

/// A room: a footprint on the floor of its level and the prism over it. Its location only marks where the label goes.
class DUCT_API KyBaseRoomEntity : public KyBaseEntity, public KyNotifyAppObjDocumentChanges {
  DRAWKIT_DECLARE_CLASS(KyBaseRoomEntity, KyBaseEntity);

  static constexpr const char16_t* CONDITIONED_LAYER_NAME = u"_KYLAYER_[1]_CONDITIONEDROOM_KYLAYER_";
  static constexpr KyColor CONDITIONED_LAYER_COLOR = 0xFF50A050;

  static OdString invalidRoomLabel();
  static OdString notAssignedRoomLabel();
  static OdString invalidFootprintLabel();

  std::int64_t appRoomKey() const;
  void setAppRoomKey(std::int64_t key);
  /// Null when the project data has no such room.
  OdSharedPtr<KyBaseRoomAppObj> appRoom() const;
  /// The application room's; empty without one.
  OdString name() const;
  /// Links the application room to this entity again: the links are not filed.
  void kyNotifyAppObjDocumentChanges() override;

  /// In world x and y. Setting it leaves the profile alone.
  const FacetModeler::Profile2D& footprint() const;
  void setFootprint(const FacetModeler::Profile2D& footprint);
  /// The body in world coordinates.
  FacetModeler::Body profile() const;
  /// Takes a body that stands on z = 0.
  void setRelativeProfile(const FacetModeler::Body& body);

  /// The level's room height while useDefNetHeight holds, else the room's own.
  double netHeight() const;
  void setNetHeight(double height);
  bool useDefNetHeight() const;
  void setUseDefNetHeight(bool useDefault);
  double netArea() const;
  double netVolume() const;

  std::int16_t kySelectionPriority() const override;
  FacetModeler::Body kyGetBodyOCS() const override;
  void kySetItemData(const KyItemDataList* record) override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  /// The lines of the label.
  virtual std::vector<OdString> buildRoomLabel(bool isSelected, bool isFootprintValid) const;

  void* kyFillItemDataInternal(KyItemDataList* record) const override;
  /// The room lands on the floor of the level that owns its new location. A matrix that tilts it is refused.
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
  void subViewportDraw(OdGiViewportDraw* draw) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                             const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                             OdArray<OdGePoint3d>& snapPoints) const override;

 private:
  std::int64_t appRoomKey_ = kUnassignedRoomKey;
  FacetModeler::Profile2D footprint_;
  FacetModeler::Body relativeProfile_;
  double netHeight_ = 0.0;
  bool useDefNetHeight_ = true;
};

using KyBaseRoomEntityPtr = OdSmartPtr<KyBaseRoomEntity>;
