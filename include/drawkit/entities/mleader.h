#pragma once

#include <drawkit/entities/sketched_entity.h>

#include <cstdint>
#include <optional>

class DUCT_API OdDbMLeaderStyle : public OdDbObject {
  DRAWKIT_DECLARE_CLASS(OdDbMLeaderStyle, OdDbObject);

  enum ContentType : std::int16_t { kNoContent = 0, kBlockContent = 1 };

  ContentType contentType() const { return contentType_; }
  void setContentType(ContentType type) { setField(contentType_, type); }
  /// The content of leaders that have none of their own.
  OdDbObjectId blockId() const { return blockId_; }
  void setBlockId(OdDbObjectId id) { setField(blockId_, id); }

  /// A block with its tip at the origin and its tail at (-1, 0). Null is a filled arrow; an empty block is none.
  OdDbObjectId arrowSymbolId() const { return arrowSymbolId_; }
  void setArrowSymbolId(OdDbObjectId id) { setField(arrowSymbolId_, id); }
  double arrowSize() const { return arrowSize_; }
  void setArrowSize(double size) { setField(arrowSize_, size); }
  void setBreakSize(double size) { setField(breakSize_, size); }
  /// The dogleg is a horizontal stretch between the leader and the content.
  bool enableDogleg() const { return dogleg_; }
  void setEnableDogleg(bool enable) { setField(dogleg_, enable); }
  double doglegLength() const { return doglegLength_; }
  void setDoglegLength(double length) { setField(doglegLength_, length); }

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 private:
  ContentType contentType_ = kBlockContent;
  OdDbObjectId blockId_;
  OdDbObjectId arrowSymbolId_;
  double arrowSize_ = 0.18;
  double breakSize_ = 0.125;
  bool dogleg_ = true;
  double doglegLength_ = 0.36;
};

/// An upright block with one leader line. The line is worked out whenever it is needed: it runs from the leader point
/// towards the block's position and stops at the block's outline, or short of its text if it has no outline.
class DUCT_API OdDbMLeader : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbMLeader, OdDbSketchedEntity);

  OdDbObjectId mleaderStyle() const { return styleId_; }
  void setMLeaderStyle(OdDbObjectId id) { setField(styleId_, id); }
  OdDbObjectId blockContentId() const { return blockId_; }
  void setBlockContentId(OdDbObjectId id) { setField(blockId_, id); }
  OdGePoint3d getBlockPosition() const { return blockPosition_; }
  void setBlockPosition(const OdGePoint3d& point) { setField(blockPosition_, point); }

  /// What the block's attribute definitions show; without one, their default text.
  const std::optional<OdString>& blockAttributeValue() const { return attributeValue_; }
  void setBlockAttributeValue(const OdString& value) { setField(attributeValue_, value); }

  /// What the leader points at.
  virtual OdGePoint3d leaderPoint() const { return leaderPoint_; }
  virtual void setLeaderPoint(const OdGePoint3d& point) { setField(leaderPoint_, point); }
  bool isLeaderVisible() const { return leaderVisible_; }
  void setLeaderVisible(bool visible) { setField(leaderVisible_, visible); }
  /// Has views show the leader anew, as it runs now.
  void updateLeaderLinePosition() { recordGraphicsModified(true); }

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  /// Where the block is drawn.
  virtual OdGePoint3d shownPosition() const { return blockPosition_; }
  /// Moves the two points; the block stays upright and keeps its size.
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

 private:
  OdDbObjectId styleId_;
  OdDbObjectId blockId_;
  OdGePoint3d blockPosition_;
  std::optional<OdString> attributeValue_;
  OdGePoint3d leaderPoint_;
  bool leaderVisible_ = false;
};

using OdDbMLeaderStylePtr = OdSmartPtr<OdDbMLeaderStyle>;
using OdDbMLeaderPtr = OdSmartPtr<OdDbMLeader>;
