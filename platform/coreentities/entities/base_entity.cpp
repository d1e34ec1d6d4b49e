/*
 * Holds what the drawing's own entities share: a placement tied to a level, default drawing and
 * snapping, data records, legend labels and filing. World geometry comes from the body in the
 * entity's own coordinates, carried over by one matrix, and the extents are taken from that
 * result. A level is assigned at the latest when the entity is appended. Changes to the placement
 * and the label slots go through setters that first assert that the entity is open for writing.
 */
#include <coreentities/database/database.h>
#include <coreentities/entities/base_entity.h>
#include <coreentities/levels/level_helpers.h>
#include <coreentities/levels/level_object.h>
#include <drawkit/database/filer.h>
#include <drawkit/database/layer_table.h>

#include "platform/coreentities/ducts/chain_layout.h"
#include "platform/coreentities/entities/record_filling.h"
#include "platform/coreentities/entities/snap_points.h"

namespace {

// This number is handed to both the writing and the reading of the fields.
constexpr std::int16_t kVersion = 1;
constexpr std::int16_t kNodeSelectionPriority = 3;

}  // namespace

DRAWKIT_DEFINE_CLASS(KyBaseEntity);

KyDbDatabase* KyBaseEntity::kyDatabase() const {
  // An entity that is not in a database yet is traced through its level. The result is null when
  // neither leads to a KyDbDatabase.
  return dynamic_cast<KyDbDatabase*>(database() ? database() : ownedLevelId().database());
}

// Placement

const KyLevelRelativeAxis2Placement3D& KyBaseEntity::levelRelativePlacement() const { return placement_; }

OdGePoint3d KyBaseEntity::location() const { return levelRelativePlacement().absoluteLocation(); }

Axis2Placement3D KyBaseEntity::placement() const { return levelRelativePlacement().absolutePlacement(); }

void KyBaseEntity::setLocation(const OdGePoint3d& location) { setPlacement(placement().movedTo(location)); }

void KyBaseEntity::setPlacement(const Axis2Placement3D& placement) {
  assertWriteEnabled();
  // Once persistent, the entity gets its placement rebuilt against the levels of its database;
  // before that, the stored placement is changed in place.
  if (isPersistent()) {
    placement_ = KyLevelRelativeAxis2Placement3D::onOwningLevel(database(), placement);
  } else {
    placement_.setAbsolutePlacement(placement);
  }
}

OdGePoint3d KyBaseEntity::relativeLocation() const { return levelRelativePlacement().relativeLocation(); }

void KyBaseEntity::setRelativeLocation(const OdGePoint3d& location) {
  assertWriteEnabled();
  placement_.setRelativeLocation(location);
}

// The value is the absolute z of the location. Only kyFillItemDataInternal takes the level's
// elevation off it.
double KyBaseEntity::computeEntityRelElevation() const { return location().z; }

OdDbObjectId KyBaseEntity::ownedLevelId() const { return levelRelativePlacement().ownedLevelId(); }

void KyBaseEntity::setOwnedLevelId(const OdDbObjectId& levelId) {
  assertWriteEnabled();
  placement_.setOwnedLevelId(levelId);
}

// An entity without a top level of its own ends on the level that owns it, so occupiedLevelIds can
// name the same level twice.
OdDbObjectId KyBaseEntity::topLevelId() const { return topLevelId_.isNull() ? ownedLevelId() : topLevelId_; }

void KyBaseEntity::setTopLevelId(const OdDbObjectId& levelId) { setField(topLevelId_, levelId); }

OdDbObjectIdArray KyBaseEntity::occupiedLevelIds() const { return {ownedLevelId(), topLevelId()}; }

void KyBaseEntity::beforeAppend() {
  OdDbEntity::beforeAppend();
  // A level that was set earlier, for instance from a record, is kept; only an entity without one
  // has it determined here from its absolute placement.
  if (placement_.ownedLevelId().isNull()) {
    placement_ = KyLevelRelativeAxis2Placement3D::onOwningLevel(database(), placement_.absolutePlacement());
  }
}

OdResult KyBaseEntity::subTransformBy(const OdGeMatrix3d& matrix) {
  // A singular matrix would flatten the axes of the placement, so it is refused before anything
  // changes.
  if (matrix.isSingular()) return OdResult::kInvalidInput;
  placement_.transformBy(matrix);
  return OdResult::kOk;
}

// Drawing and picking

FacetModeler::Body KyBaseEntity::kyGetBodyOCS() const { return {}; }

OdGeMatrix3d KyBaseEntity::computeTransformMatrix(const OdDbObjectId& viewportId) const {
  // The matrix on the right acts first: the body goes to world coordinates and is then shifted by
  // the offset of the level in that viewport.
  return OdGeMatrix3d::translation(coreentities::levelShift(viewportId, ownedLevelId())) * placement().OCStoWCS();
}

FacetModeler::Body KyBaseEntity::kyGetBodyWCS(const OdDbObjectId& viewportId) const {
  // Without a valid placement there is no matrix to apply, and the empty body makes
  // createDxfEntity return null.
  if (!levelRelativePlacement().isValid()) return {};
  FacetModeler::Body body = kyGetBodyOCS();
  body.transform(computeTransformMatrix(viewportId));
  return body;
}

KyColor KyBaseEntity::kyEntityCOLORREF() const {
  if (color().isByLayer()) {
    // When the layer cannot be opened, the entity's own colour value is used after all.
    if (const auto layer = layerId().openAs<OdDbLayerTableRecord>()) return layer->color().rgb();
  }
  return color().rgb();
}

bool KyBaseEntity::selected() const { return isHighlighted(); }

void KyBaseEntity::kyHighlight(const OdDbObjectId& id, bool on) {
  // An erased entity must lose its highlight too, or an undo brings it back selected.
  if (const auto entity = id.openAs<OdDbEntity>(OdDb::kForRead, !on)) entity->highlight(on);
}

std::int16_t KyBaseEntity::kySelectionPriority() const { return kNodeSelectionPriority; }

OdResult KyBaseEntity::kyHotGripPointFunc(OdDbGripData*) { return OdResult::kOk; }

void KyBaseEntity::resetProperties(KyResetPropertyCategory) {}

KyOSnapEntityType KyBaseEntity::osnapEntityType() const { return KyOSnapEntityType::Plain; }

OdResult KyBaseEntity::subGetGeomExtents(OdGeExtents3d& extents) const {
  // The DXF height test reads a result other than kOk as outside the range, so such an entity is
  // clipped away.
  if (!levelRelativePlacement().isValid()) return OdResult::kInvalidExtents;
  // The location counts even if the body does not reach it, and it is all that an entity without a
  // body adds.
  extents.addPoint(location()).addExt(kyGetBodyWCS().extents());
  return OdResult::kOk;
}

OdResult KyBaseEntity::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                         const OdGeMatrix3d&, OdArray<OdGePoint3d>& snapPoints) const {
  if (!isPersistent()) return OdResult::kInvalidInput;
  if (coreentities::snapsToNodes(mode)) snapPoints.append(location());
  return OdResult::kOk;
}

// Records

KyZAMModuleType KyBaseEntity::kyModuleId() const { return KyZAMModuleType::BaseObjects; }

void KyBaseEntity::kyFillItemData(KyItemDataList* record) const {
  // Records of other kinds are left untouched.
  if (kyIsFullRecord(record) || kyIsLiteEditRecord(record)) kyFillItemDataInternal(record);
}

void* KyBaseEntity::kyFillItemDataInternal(KyItemDataList* record) const {
  return coreentities::fillOwnBlock<KyBaseEntityDataList, KyBaseLiteEditEntityDataList>(
      *this, record, [this](KyBaseEntityData& data) {
        const Axis2Placement3D absolute = placement();
        data.location = absolute.location();
        data.axis = absolute.axis();
        data.referenceDirection = absolute.refDirection();
        data.levelHandle = ownedLevelId().getHandle();
        // Through the fallback in topLevelId this is the owning level's handle when no top level
        // was set.
        data.topLevelHandle = topLevelId().getHandle();
        // A location at z 3500 on a level at 3000 is recorded as 500.
        data.relativeElevation = computeEntityRelElevation() - KyLevelHelpers::getLevelElevation(ownedLevelId());
        data.layerHandle = layerId().getHandle();
        data.isVisible = visibility() == OdDb::kVisible;
      });
}

// Takes over the layer and, for a new entity, the level. The position, the axes, the top level and
// the visibility in the record are not applied here.
void KyBaseEntity::kySetItemData(const KyItemDataList* record) {
  const OdDbDatabase* drawing = database();
  if (!drawing || !kyIsFullRecord(record)) return;
  assertWriteEnabled();
  const KyBaseEntityData& data = static_cast<const KyBaseEntityDataList*>(record)->data;

  const OdDbObjectId layer = drawing->getOdDbObjectId(data.layerHandle);
  // The handle may be unknown to this drawing or belong to another kind of object, so the layer is
  // set only if it opens as one.
  if (layer.openAs<OdDbLayerTableRecord>()) setLayer(layer);

  // The record only gives a new entity its first level: a stale one must not move anything.
  const OdDbObjectId level = drawing->getOdDbObjectId(data.levelHandle);
  if (!isPersistent() && placement_.ownedLevelId().isNull() && level.openAs<KyBaseLevelObject>()) {
    // The absolute position is read before the level is set and put back after it, so an entity at
    // z 3500 is still at 3500 whatever the level's height.
    const OdGePoint3d absolute = placement_.absoluteLocation();
    placement_.setOwnedLevelId(level);
    placement_.setAbsoluteLocation(absolute);
  }
  recordGraphicsModified();
}

// Legend labels

OdDbObjectIdArray KyBaseEntity::kyGetLegendLabelIds() const {
  // Without slots of its own there is nothing to find: most elements have no label, and going over every level for
  // each of them, at each change, would cost in proportion to the building.
  if (labels_.empty()) return {};
  // The occupied levels come first and the drawing's levels follow, so a level may appear twice;
  // the check on labelIds keeps each label single. Without a drawing only the occupied levels are
  // searched.
  OdDbObjectIdArray levelIds = occupiedLevelIds();
  if (const KyDbDatabase* drawing = kyDatabase()) levelIds.appendAll(drawing->kyGetSortedLevelIds(true));

  OdDbObjectIdArray labelIds;
  for (const OdDbObjectId& levelId : levelIds) {
    // Only the number of sub-parts is used. One marked as not eligible is still searched, so a
    // label that it already has is found.
    const std::size_t subPartCount = kyGetSubpartLabelEligibility(levelId).size();
    for (std::uint16_t subPart = 0; subPart < subPartCount; ++subPart) {
      const OdDbObjectId labelId = kyGetLegendLabelId(levelId, subPart);
      // A null id stands for a slot that was never filled or whose label was removed.
      if (!labelId.isNull() && !labelIds.contains(labelId)) labelIds.append(labelId);
    }
  }
  return labelIds;
}

OdDbObjectId KyBaseEntity::kyGetLegendLabelId(const OdDbObjectId& levelId, std::uint16_t subPart) const {
  return labels_.labelId(levelId, subPart);
}

LegendLabelStatus KyBaseEntity::kyGetLegendLabelStatus(const OdDbObjectId& levelId, std::uint16_t subPart) const {
  return labels_.status(levelId, subPart);
}

KyLegendProperty KyBaseEntity::kyGetLegendPropertyValue(LegendEntityType, std::uint16_t, const OdDbObjectId&,
                                                        std::uint16_t) const {
  // Both texts are a dash as long as a class has no value of its own to show.
  return {u"-", u"-"};
}

// By default an entity is a single part that may have a label on each level.
std::vector<bool> KyBaseEntity::kyGetSubpartLabelEligibility(const OdDbObjectId&) const { return {true}; }

void KyBaseEntity::kyCreateLegendLabel(const OdDbObjectId& labelId, const OdDbObjectId& levelId,
                                       std::uint16_t subPart) {
  assertWriteEnabled();
  labels_.create(labelId, levelId, subPart);
}

void KyBaseEntity::kyRemoveLegendLabel(const OdDbObjectId& levelId, std::uint16_t subPart) {
  assertWriteEnabled();
  labels_.remove(levelId, subPart);
}

void KyBaseEntity::kyEraseLegendLabel(const OdDbObjectId& levelId, std::uint16_t subPart) {
  assertWriteEnabled();
  labels_.erase(levelId, subPart);
}

// Filing

void KyBaseEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  // A copy starts with empty slots, as the labels belong to the original. They are still written,
  // so that the reader finds the same row of fields.
  filer->writeFields(kVersion, placement_, topLevelId_, filer->isCopying() ? KyLegendLabelSlots() : labels_);
}

OdResult KyBaseEntity::dwgInFields(OdDbDwgFiler* filer) {
  // The fields must be read in the order in which dwgOutFields writes them. The result of the
  // parent's reading is passed in along with them.
  return filer->readFields(OdDbEntity::dwgInFields(filer), kVersion, placement_, topLevelId_, labels_);
}
