#pragma once

#include <base/export.h>
#include <coreentities/common/constants.h>
#include <coreentities/entities/legend_label_slots.h>
#include <coreentities/modules/interfaces.h>
#include <coreentities/placement/level_relative_placement.h>
#include <drawkit/database/entity.h>
#include <drawkit/graphics/traits.h>
#include <drawkit/modeler/body.h>

#include <cstdint>
#include <vector>

class KyDbDatabase;
struct OdDbGripData;

/// An entity with a placement on a level, a body, a record and legend labels.
///
/// Each class files its data, fills its block and applies it after its parent has. A record that is neither of the
/// entity's full nor of its lite-edit type is left alone by all of these bases, and a record never sets geometry or
/// links. A subclass draws itself first and calls the subViewportDraw of its parent last.
class DUCT_API KyBaseEntity : public OdDbEntity,
                              public KyItemInterface,
                              public KyIFCInterface,
                              public KyLevelEntityInterface,
                              public KyOSnapEntityInterface,
                              public KyLegendEntityInterface {
  DRAWKIT_DECLARE_CLASS(KyBaseEntity, OdDbEntity);

  /// The drawing that the entity is in or, for a preview or a clone, was made for. May be null.
  KyDbDatabase* kyDatabase() const;

  // Placement. On a resident entity the absolute setters also derive the owning level anew; any other keeps its level.

  virtual const KyLevelRelativeAxis2Placement3D& levelRelativePlacement() const;
  OdGePoint3d location() const;
  Axis2Placement3D placement() const;
  void setLocation(const OdGePoint3d& location);
  void setPlacement(const Axis2Placement3D& placement);
  OdGePoint3d relativeLocation() const;
  virtual void setRelativeLocation(const OdGePoint3d& location);
  /// The world z by which the entity's height is told: here that of its location.
  virtual double computeEntityRelElevation() const;

  OdDbObjectId ownedLevelId() const override;
  /// Keeps the relative location.
  void setOwnedLevelId(const OdDbObjectId& levelId) override;
  /// The owned level unless another has been set.
  OdDbObjectId topLevelId() const override;
  void setTopLevelId(const OdDbObjectId& levelId) override;

  // Drawing.

  /// In the entity's own frame; null here.
  virtual FacetModeler::Body kyGetBodyOCS() const;
  /// From that frame to the world as the viewport shows it, level offset included. A null id gives the true world.
  OdGeMatrix3d computeTransformMatrix(const OdDbObjectId& viewportId = {}) const;
  virtual FacetModeler::Body kyGetBodyWCS(const OdDbObjectId& viewportId = {}) const;
  /// The colour that the entity shows, with the layer resolved: 0x00BBGGRR.
  KyColor kyEntityCOLORREF() const;

  bool selected() const;
  /// Takes the id of any entity. It makes no undo step and no modification notice.
  static void kyHighlight(const OdDbObjectId& id, bool on);
  /// Whether the range in which the entity finds its neighbours is drawn. Off by default, and not filed.
  bool showSearchExtents() const { return showSearchExtents_; }
  void setShowSearchExtents(bool show) { showSearchExtents_ = show; }

  /// The smallest wins a pick: guests 2, nodes 3, chains 4, rooms 5.
  virtual std::int16_t kySelectionPriority() const;
  virtual OdResult kyHotGripPointFunc(OdDbGripData* grip);
  virtual void resetProperties(KyResetPropertyCategory category);

  // Records.

  KyZAMModuleType kyModuleId() const override;
  void kyFillItemData(KyItemDataList* record) const override;
  void kySetItemData(const KyItemDataList* record) override;

  KyOSnapEntityType osnapEntityType() const override;

  // Legend labels. A subclass that keeps slots of its own lists their labels in its own kyGetLegendLabelIds; this
  // class's finds only those of its own slots.

  OdDbObjectIdArray kyGetLegendLabelIds() const override;
  OdDbObjectId kyGetLegendLabelId(const OdDbObjectId& levelId, std::uint16_t subPart) const override;
  LegendLabelStatus kyGetLegendLabelStatus(const OdDbObjectId& levelId, std::uint16_t subPart) const override;
  KyLegendProperty kyGetLegendPropertyValue(LegendEntityType type, std::uint16_t property, const OdDbObjectId& levelId,
                                            std::uint16_t subPart) const override;
  std::vector<bool> kyGetSubpartLabelEligibility(const OdDbObjectId& levelId) const override;
  void kyCreateLegendLabel(const OdDbObjectId& labelId, const OdDbObjectId& levelId, std::uint16_t subPart) override;
  void kyRemoveLegendLabel(const OdDbObjectId& levelId, std::uint16_t subPart) override;
  void kyEraseLegendLabel(const OdDbObjectId& levelId, std::uint16_t subPart) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  /// Fills the blocks up to that of this class and gives the address behind it; null for a foreign record.
  virtual void* kyFillItemDataInternal(KyItemDataList* record) const;

  /// The levels that the entity lies on, erased ones included.
  virtual OdDbObjectIdArray occupiedLevelIds() const;

  /// An entity that was placed without a level takes the one that owns its location.
  void beforeAppend() override;
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
  /// The location and the body.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  /// The location.
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                             const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                             OdArray<OdGePoint3d>& snapPoints) const override;

 private:
  KyLevelRelativeAxis2Placement3D placement_;
  OdDbObjectId topLevelId_;
  KyLegendLabelSlots labels_;
  bool showSearchExtents_ = false;
};

using KyBaseEntityPtr = OdSmartPtr<KyBaseEntity>;
