#pragma once

#include <base/export.h>
#include <coreentities/levels/level_item.h>
#include <coreentities/records/level_entity_records.h>
#include <drawkit/entities/block_reference.h>

/// A level's background drawing: a reference to an external block, clipped to a rectangle.
/// Its record sets the scales and leaves the block, the position and the file alone.
class DUCT_API KyBaseBlockRefEntity : public KyLevelItem<OdDbBlockReference, KyBaseBlockRefEntityDataList> {
  DRAWKIT_DECLARE_CLASS(KyBaseBlockRefEntity, OdDbBlockReference);

  /// The file that the designer chose. The block refers to a copy of it.
  const OdString& originalFilePath() const { return originalFilePath_; }
  void setOriginalFilePath(const OdString& path) { setField(originalFilePath_, path); }

  /// Reads the background's file when a drawing is opened, so that the first paint need not. Changes nothing.
  void initBlkRef() const;

  /// The corners of the clip in the world, counter-clockwise from the lower left one; none before there is a clip.
  /// They are what grips move. What shows is decided by the spatial filter: see KyBlockReferenceUtilites.
  const OdArray<OdGePoint3d>& clipBound() const { return clipBound_; }
  void setClipBound(const OdArray<OdGePoint3d>& corners) { setField(clipBound_, corners); }
  /// Takes the corners from the spatial filter as the reference places it now.
  void updateClipBound();

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  void fillBlock(KyBaseBlockRefEntityData& block) const override;
  void applyBlock(const KyBaseBlockRefEntityData& block) override;
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
  void drawShape(OdGiCommonDraw& draw) const override;

 private:
  OdString originalFilePath_;
  OdArray<OdGePoint3d> clipBound_;
  // Kept for the host's dialog.
  KyBackgroundAnchor anchor_ = KyBackgroundAnchor::LowerLeft;
  bool hostFlag_ = true;
  std::int32_t hostValue_ = -1;
};

using KyBaseBlockRefEntityPtr = OdSmartPtr<KyBaseBlockRefEntity>;

/// The clip of a background drawing. The reference must be writable.
class DUCT_API KyBlockReferenceUtilites {
 public:
  /// Clips the reference to the extents of its block. False when the block has none.
  static bool AddSpatialFilterTo(OdDbBlockReference* reference);

  /// Moves edge 0 to 3, which leaves the clip corner of that number, by a world offset: across the edge only, and at
  /// most onto the opposite edge. False, and no change, without a filter or for another number.
  static bool UpdateSpatialFilterOf(OdDbBlockReference* reference, int edge, const OdGeVector3d& offset);
};
