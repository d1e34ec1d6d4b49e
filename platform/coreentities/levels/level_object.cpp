/*
 * Implements a building level and the store that owns the levels and knows the current one. Levels
 * exchange their data with a host through records, where lengths are checked before a field
 * changes. The height and the top clipping distance are linked: a plan that shows the whole height
 * goes on doing so when the height changes. Both classes file a version and then their fields, in
 * the same order for reading and writing.
 */
#include <coreentities/common/thresholds.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/records/drawing_records.h>
#include <drawkit/database/database.h>
#include <drawkit/database/filer.h>

#include <cmath>

#include "platform/coreentities/records/record_values.h"

namespace {

constexpr std::int16_t kLevelVersion = 1;
constexpr std::int16_t kStoreVersion = 1;

void checkLengths(const KyBaseLevelObjectData& data) {
  finiteValue(data.elevation, u"level's elevation");
  nonNegativeValue(data.height, u"level's height");
  nonNegativeValue(data.floorWidth, u"level's floor width");
  nonNegativeValue(data.ceilingWidth, u"level's ceiling width");
  finiteValue(data.ucsOriginZOffset, u"level's working height");
  // Checks the difference, so a top below the bottom is refused while equal distances pass.
  // kySetItemData uses equal distances to reset the clipping.
  nonNegativeValue(data.topClippingDistance - data.bottomClippingDistance, u"level's clipping range");
}

}  // namespace

DRAWKIT_DEFINE_CLASS(KyBaseLevelObject, .appName = u"coreentities");

void KyBaseLevelObject::setName(const OdString& name) { setField(name_, name); }
void KyBaseLevelObject::setPreviousLevelId(const OdDbObjectId& levelId) { setField(previousLevelId_, levelId); }
void KyBaseLevelObject::setNextLevelId(const OdDbObjectId& levelId) { setField(nextLevelId_, levelId); }
void KyBaseLevelObject::setElevation(double elevation) { setField(elevation_, elevation); }
void KyBaseLevelObject::setFloorWidth(double width) { setField(floorWidth_, width); }
void KyBaseLevelObject::setCeilingWidth(double width) { setField(ceilingWidth_, width); }
void KyBaseLevelObject::setBackgroundId(const OdDbObjectId& backgroundId) { setField(backgroundId_, backgroundId); }
void KyBaseLevelObject::setUCSOriginZOffset(double offset) { setField(ucsOriginZOffset_, offset); }

// The whole height counts as shown when the top clipping lies one margin below the top of the
// level, give or take a micron.
bool KyBaseLevelObject::showsWholeHeight() const {
  return std::abs(topClippingDistance_ + kClippingMargin - height_) <= KyThresholds::Micron;
}

void KyBaseLevelObject::setHeight(double height) {
  // Asked before the height changes, because the answer depends on height_.
  const bool showedWholeHeight = showsWholeHeight();
  setField(height_, height);
  // Moves the top clipping along with the height: from 3 to 4, it goes from 3 less the margin to 4
  // less the margin. A clipping set to something else stays where it is.
  if (showedWholeHeight && !showsWholeHeight()) topClippingDistance_ = height - kClippingMargin;
}

void KyBaseLevelObject::setClippingDistances(double bottom, double top) {
  setField(bottomClippingDistance_, bottom);
  setField(topClippingDistance_, top);
}

// Clipping distances count from the level's elevation, so a level at 3 with distances -1 and 2 is
// clipped at 2 and 5.
KyElevationRange KyBaseLevelObject::getAbsoluteClippingElevations() const {
  return {elevation_ + bottomClippingDistance_, elevation_ + topClippingDistance_};
}

KyItemDataList* KyBaseLevelObject::kyGetItemData() const { return kyMakeFilledRecord<KyBaseLevelObjectDataList>(); }

void KyBaseLevelObject::kyFillItemData(KyItemDataList* record) const {
  auto* own = KyBaseLevelObjectDataList::cast(record);
  if (!own) return;
  const auto store = ownerId().openAs<KyBaseLevelsStoreObject>();
  own->objectHandle = getDbHandle();
  KyBaseLevelObjectData& data = own->data;
  // The store knows which level is current, so a level whose owner does not open as a store is
  // reported as not current.
  data.isCurrent = store && store->currentLevelId() == objectId();
  base::copyText(data.name, name_);
  data.previousLevelHandle = previousLevelId_.getHandle();
  data.nextLevelHandle = nextLevelId_.getHandle();
  data.elevation = elevation_;
  data.height = height_;
  data.floorWidth = floorWidth_;
  data.ceilingWidth = ceilingWidth_;
  data.ucsOriginZOffset = ucsOriginZOffset_;
  data.topClippingDistance = topClippingDistance_;
  data.bottomClippingDistance = bottomClippingDistance_;
  data.backgroundHandle = backgroundId_.isValid() ? backgroundId_.getHandle() : OdDbHandle();
}

// Takes over the name, lengths and clipping. The handles of the neighbors and the background and
// the current mark are filled for the host but not read back here.
void KyBaseLevelObject::kySetItemData(const KyItemDataList* record) {
  const auto* own = KyBaseLevelObjectDataList::cast(record);
  if (!own) return;
  const KyBaseLevelObjectData& data = own->data;
  // Comes before the first setter, so a refused length leaves the level unchanged.
  checkLengths(data);

  // An empty name keeps the present one.
  if (const OdString name = base::textOf(data.name); !name.isEmpty()) setName(name);
  setElevation(data.elevation);
  setFloorWidth(data.floorWidth);
  setCeilingWidth(data.ceilingWidth);
  setUCSOriginZOffset(data.ucsOriginZOffset);

  // A host that edits only the height sends the old clipping back, and the plan should follow the height then.
  const bool clippingEdited =
      data.topClippingDistance != topClippingDistance_ || data.bottomClippingDistance != bottomClippingDistance_;
  // A height of zero keeps the present one. This must follow the comparison above, because
  // setHeight can itself move the top clipping distance.
  if (data.height > 0.0) setHeight(data.height);
  // Equal distances would show nothing, so they stand for the default range. It is based on
  // height_, which already has its new value here.
  if (data.topClippingDistance == data.bottomClippingDistance) {
    setClippingDistances(-kClippingMargin, height_ - kClippingMargin);
  } else if (clippingEdited) {
    // Runs after setHeight so that a clipping the host has edited wins over the one that follows
    // the height.
    setClippingDistances(data.bottomClippingDistance, data.topClippingDistance);
  }
}

// dwgInFields lists the same fields in the same order, and the two have to change together.
void KyBaseLevelObject::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->writeFields(kLevelVersion, name_, previousLevelId_, nextLevelId_, backgroundId_, elevation_, height_,
                     floorWidth_, ceilingWidth_, ucsOriginZOffset_, topClippingDistance_, bottomClippingDistance_);
}

OdResult KyBaseLevelObject::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbObject::dwgInFields(filer), kLevelVersion, name_, previousLevelId_, nextLevelId_,
                           backgroundId_, elevation_, height_, floorWidth_, ceilingWidth_, ucsOriginZOffset_,
                           topClippingDistance_, bottomClippingDistance_);
}

DRAWKIT_DEFINE_CLASS(KyBaseLevelsStoreObject, .appName = u"coreentities");

// The store becomes the owner of the level, so it must be in a database itself. The id is not
// noted here but in ownedObjectAdded.
OdDbObjectId KyBaseLevelsStoreObject::add(KyBaseLevelObject* level) {
  if (!level) throw OdError(OdResult::kInvalidInput);
  if (!isPersistent()) throw OdError(OdResult::kNoDatabase);
  return database()->addOdDbObject(level, objectId());
}

// The list of ids is not filed by dwgOutFields, so it depends on this call. Owned objects of other
// classes are ignored.
void KyBaseLevelsStoreObject::ownedObjectAdded(const OdDbObject& object) {
  if (dynamic_cast<const KyBaseLevelObject*>(&object)) ownedIds_.push_back(object.objectId());
}

// Erased levels are removed from the copy and stay in ownedIds_, so a level shows up again when
// its erasure is undone. The order is that in which the levels were added, not that of their
// elevations.
OdDbObjectIdArray KyBaseLevelsStoreObject::levelIds() const {
  OdDbObjectIdArray ids = ownedIds_;
  std::erase_if(ids, [](OdDbObjectId id) { return id.isErased(); });
  return ids;
}

void KyBaseLevelsStoreObject::setCurrentLevelId(const OdDbObjectId& levelId) { setField(currentLevelId_, levelId); }

void KyBaseLevelsStoreObject::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->writeFields(kStoreVersion, currentLevelId_);
}

OdResult KyBaseLevelsStoreObject::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbObject::dwgInFields(filer), kStoreVersion, currentLevelId_);
}
