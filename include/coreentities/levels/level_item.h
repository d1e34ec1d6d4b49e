#pragma once

#include <base/export.h>
#include <coreentities/modules/interfaces.h>
#include <drawkit/database/filer.h>
#include <drawkit/graphics/draw_context.h>

#include <cstdint>

/// The shift by which a viewport shows a level away from its true height.
DUCT_API OdGeMatrix3d kyLevelDisplayShift(const OdGiViewportDraw& draw, const OdDbObjectId& levelId);

/// Makes one of the drawing kit's entities an item of the base objects module that stands on a level, and shows it
/// wherever a viewport shows that level.
template <class Entity, class Record>
class KyLevelItem : public Entity, public KyItemInterface, public KyLevelEntityInterface {
 public:
  KyZAMModuleType kyModuleId() const override { return Record::KY_MODULEID; }
  std::uint16_t kyItemType() const override { return Record::KY_ITEMTYPE; }
  KyItemDataList* kyGetItemData() const override { return kyMakeFilledRecord<Record>(this->objectId()); }

  void kyFillItemData(KyItemDataList* record) const final {
    Record* own = Record::cast(record);
    if (!own) return;
    own->data.levelHandle = ownedLevelId().getHandle();
    own->data.topLevelHandle = topLevelId().getHandle();
    fillBlock(own->data);
  }

  /// A record never changes the level.
  void kySetItemData(const KyItemDataList* record) final {
    if (const Record* own = Record::cast(record)) applyBlock(own->data);
    this->recordGraphicsModified(true);
  }

  OdDbObjectId ownedLevelId() const override { return levelId_; }
  void setOwnedLevelId(const OdDbObjectId& levelId) override { this->setField(levelId_, levelId); }
  /// The owned level unless another has been set.
  OdDbObjectId topLevelId() const override { return topLevelId_ ? topLevelId_ : levelId_; }
  void setTopLevelId(const OdDbObjectId& levelId) override { this->setField(topLevelId_, levelId); }

  OdResult dwgInFields(OdDbDwgFiler* filer) override {
    return filer->readFields(Entity::dwgInFields(filer), kLevelItemVersion, levelId_, topLevelId_);
  }

  void dwgOutFields(OdDbDwgFiler* filer) const override {
    Entity::dwgOutFields(filer);
    filer->writeFields(kLevelItemVersion, levelId_, topLevelId_);
  }

 protected:
  using Block = decltype(Record::data);

  virtual void fillBlock(Block& block) const = 0;
  /// By default the record is only there to be read.
  virtual void applyBlock(const Block& /*block*/) {}

  bool subWorldDraw(OdGiWorldDraw* /*draw*/) const override { return false; }

  void subViewportDraw(OdGiViewportDraw* draw) const override {
    const OdGiTransformScope shift(draw->geometry(), kyLevelDisplayShift(*draw, levelId_));
    this->drawShape(*draw);
  }

 private:
  static constexpr std::int16_t kLevelItemVersion = 1;

  OdDbObjectId levelId_;
  OdDbObjectId topLevelId_;
};
