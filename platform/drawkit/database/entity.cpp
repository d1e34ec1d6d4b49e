/*
 * Holds the properties common to all entities and gives the public calls for geometry, snapping
 * and grips, which lead to overridable methods whose names begin with sub. Setters check a style
 * id where there is one, ask for write access and only then store. Layer and linetype ids belong
 * to one drawing, so on a change of database they are matched by name.
 */
#include <drawkit/database/database.h>
#include <drawkit/database/entity.h>
#include <drawkit/database/filer.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/linetype_table.h>
#include <drawkit/graphics/traits.h>

#include "platform/drawkit/database/stub.h"

#include <cmath>

using drawkit::peek;

namespace {

constexpr std::int16_t kVersion = 1;

// The record itself if it is in that table's database, else its namesake there, else null.
OdDbObjectId counterpartIn(OdDbObjectId tableId, OdDbObjectId recordId) {
  if (recordId.database() == tableId.database()) return recordId;
  const auto* record = peek<OdDbSymbolTableRecord>(recordId);
  // Layer Walls of another drawing becomes this drawing's own Walls, or null if it has none.
  return record ? peek<OdDbSymbolTable>(tableId)->getAt(record->getName()) : OdDbObjectId();
}

template <class Record>
void checkStyle(const OdDbEntity& entity, OdDbObjectId recordId) {
  // Null passes, as it stands for no explicit style. An entity outside a database may take a
  // record of any drawing, since setDatabaseDefaults() later swaps it for its counterpart.
  if (recordId.isNull()) return;
  if (!peek<Record>(recordId)) throw OdError(OdResult::kInvalidInput);
  if (entity.isPersistent() && recordId.database() != entity.database()) throw OdError(OdResult::kWrongDatabase);
}

// Whether right angles and tangents in the block stay so in the world: the axes stay square and equally long.
bool keepsAngles(const OdGeMatrix3d& transform) {
  const OdGeVector3d x = transform * OdGeVector3d::kXAxis;
  const OdGeVector3d y = transform * OdGeVector3d::kYAxis;
  const OdGeVector3d z = transform * OdGeVector3d::kZAxis;
  const double scale = x.length();
  // The tolerance grows with the scale, and the dot products take it times the scale again because
  // they grow with its square. Axes of length 2 allow 2e-9 on lengths and 4e-9 on dot products.
  // Scales of 2, 1, 1 fail on the first length; a mirror passes, since handedness is not tested.
  const double tolerance = 1e-9 * scale;
  return std::abs(y.length() - scale) <= tolerance && std::abs(z.length() - scale) <= tolerance &&
         std::abs(x.dotProduct(y)) <= tolerance * scale && std::abs(y.dotProduct(z)) <= tolerance * scale &&
         std::abs(z.dotProduct(x)) <= tolerance * scale;
}

// Ends and midpoints carry over through any linear stretch. Perpendicular feet, tangent points and
// quadrants do not, so these modes need the geometry as it stands in the world.
bool dependsOnAngles(OdDb::OsnapMode mode) {
  return mode == OdDb::kOsModePerp || mode == OdDb::kOsModeTan || mode == OdDb::kOsModeQuad;
}

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbEntity);

void OdDbEntity::setDatabaseDefaults(OdDbDatabase* target) {
  // Without a target the entity's own database is used, and having neither is an error.
  if (!target) target = database();
  if (!target) throw OdError(OdResult::kNoDatabase);
  associateWith(target);

  assertWriteEnabled();
  // A linetype without a namesake in the target becomes null, but a layer falls back to layer
  // zero, so the entity ends up on a layer of the target. The subclass hook comes last and finds
  // these already settled.
  properties_.linetype = counterpartIn(target->getLinetypeTableId(), properties_.linetype);
  properties_.layer = counterpartIn(target->getLayerTableId(), properties_.layer);
  if (properties_.layer.isNull()) properties_.layer = target->getLayerZeroId();
  subSetDatabaseDefaults(target);
}

void OdDbEntity::beforeAppend() { setDatabaseDefaults(); }

void OdDbEntity::setPropertiesFrom(const OdDbEntity* source, bool /*doSubents*/) {
  if (!source) throw OdError(OdResult::kInvalidInput);
  assertWriteEnabled();
  properties_ = source->properties_;
  // An entity without a database joins that of the source, where the copied ids hold as they are.
  // If it already has a different one, the ids just copied are foreign and are matched by name.
  if (!database()) associateWith(source->database());
  if (database() != source->database()) setDatabaseDefaults();
}

OdString OdDbEntity::layer() const {
  const auto* record = peek<OdDbLayerTableRecord>(properties_.layer);
  return record ? record->getName() : OdString();
}

void OdDbEntity::setLayer(OdDbObjectId layerId, bool /*doSubents*/, bool /*allowHiddenLayer*/) {
  checkStyle<OdDbLayerTableRecord>(*this, layerId);
  assertWriteEnabled();
  // Null means layer zero once a database is known. Before that it is stored as null and settled
  // by setDatabaseDefaults().
  properties_.layer = layerId.isNull() && database() ? database()->getLayerZeroId() : layerId;
}

void OdDbEntity::setLinetype(OdDbObjectId linetypeId) {
  checkStyle<OdDbLinetypeTableRecord>(*this, linetypeId);
  assertWriteEnabled();
  properties_.linetype = linetypeId;
}

void OdDbEntity::setLinetypeScale(double scale) {
  assertWriteEnabled();
  properties_.linetypeScale = scale;
}

void OdDbEntity::setColor(const OdCmColor& color) {
  assertWriteEnabled();
  properties_.color = color;
}

void OdDbEntity::setLineWeight(OdDb::LineWeight weight) {
  assertWriteEnabled();
  properties_.lineWeight = weight;
}

void OdDbEntity::setTransparency(const OdCmTransparency& transparency) {
  assertWriteEnabled();
  properties_.transparency = transparency;
}

void OdDbEntity::setVisibility(OdDb::Visibility visibility) {
  assertWriteEnabled();
  properties_.visibility = visibility;
}

void OdDbEntity::overrideVisibility(std::optional<OdDb::Visibility> visibility) {
  // The override is kept apart from the filed properties, so it needs no write access and is not
  // saved; only the display is told.
  visibilityOverride_ = visibility;
  announceDisplayChange(false);
}

void OdDbEntity::highlight(bool on, const OdDbFullSubentPath* path, bool /*allViewports*/) {
  if (path) {
    // Removing the path first keeps it from being listed twice, so one call with on false clears
    // it however often it was highlighted.
    std::erase(highlightedParts_, *path);
    if (on) highlightedParts_.push_back(*path);
  } else {
    highlighted_ = on;
    // A call for the whole entity replaces what was set for single parts, whether it turns
    // highlighting on or off.
    highlightedParts_.clear();
  }
  announceDisplayChange(true);
}

std::uint32_t OdDbEntity::subSetAttributes(OdGiTraits* traits) const {
  // Without traits the caller still gets the flags.
  if (traits) {
    traits->setLayer(properties_.layer.stub());
    traits->setLineType(properties_.linetype.stub());
    traits->setLineTypeScale(properties_.linetypeScale);
    traits->setTrueColor(properties_.color);
    traits->setTransparency(properties_.transparency);
    traits->setLineWeight(properties_.lineWeight);
  }
  return visibility() == OdDb::kVisible ? kIsEntity : kIsEntity | kInvisible;
}

void OdDbEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  // Only the common properties are filed here; highlighting and the visibility override are left
  // out.
  filer->writeFields(kVersion, properties_);
}

OdResult OdDbEntity::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbObject::dwgInFields(filer), kVersion, properties_);
}

OdResult OdDbEntity::transformBy(const OdGeMatrix3d& transform) {
  // Write access is asked for before the override runs, so overrides of subTransformBy() start
  // with it in place.
  assertWriteEnabled();
  return subTransformBy(transform);
}

OdResult OdDbEntity::getGeomExtents(OdGeExtents3d& extents) const {
  // A separate box keeps the caller's unchanged on failure. Success with an empty box is also
  // turned into kInvalidExtents, so kOk means that something was added.
  OdGeExtents3d own;
  if (const OdResult result = subGetGeomExtents(own); result != OdResult::kOk) return result;
  if (!own.isValidExtents()) return OdResult::kInvalidExtents;
  extents.addExt(own);
  return OdResult::kOk;
}

OdResult OdDbEntity::getOsnapPoints(OdDb::OsnapMode mode, std::int64_t marker, const OdGePoint3d& pickPoint,
                                    const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                    OdArray<OdGePoint3d>& points) const {
  return subGetOsnapPoints(mode, marker, pickPoint, lastPoint, worldToEye, points);
}

OdResult OdDbEntity::getOsnapPoints(OdDb::OsnapMode mode, std::int64_t marker, const OdGePoint3d& pickPoint,
                                    const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                    OdArray<OdGePoint3d>& points, const OdGeMatrix3d& insertion) const {
  // The pick points come in world coordinates, but the entity lies in block coordinates. An
  // insertion that flattens an axis has no inverse, so no points can be found.
  const std::optional<OdGeMatrix3d> toBlock = insertion.tryInverse();
  if (!toBlock) return OdResult::kDegenerateGeometry;
  // A block stretched unequally bends the angles, so these points are found on a copy placed in the world. An entity
  // that cannot take such a transform keeps the block's angles.
  if (dependsOnAngles(mode) && !keepsAngles(insertion)) {
    // The copy is what gets transformed, so the entity in the block stays as it is.
    const OdDbEntityPtr placed = OdDbEntity::cast(clone());
    if (placed && placed->transformBy(insertion) == OdResult::kOk) {
      OdArray<OdGePoint3d> inWorld;
      // The copy already lies in the world, so the pick points and the view go in unchanged.
      const OdResult result = placed->subGetOsnapPoints(mode, marker, pickPoint, lastPoint, worldToEye, inWorld);
      // Points are handed back in block coordinates on this path too, as in the direct call at the
      // end.
      for (const OdGePoint3d& point : inWorld) points.append(*toBlock * point);
      return result;
    }
  }
  // The view matrix takes the insertion in, leading from block to world to eye. With an insertion
  // that only moves by (10, 0, 0), a pick at (12, 0, 0) is looked for at (2, 0, 0) in the block.
  return subGetOsnapPoints(mode, marker, *toBlock * pickPoint, *toBlock * lastPoint, worldToEye * insertion, points);
}

OdResult OdDbEntity::getGripPoints(OdArray<OdGePoint3d>& points) const { return subGetGripPoints(points); }

OdResult OdDbEntity::getGripPoints(OdDbGripDataPtrArray& grips, double viewUnitSize, int gripSize,
                                   const OdGeVector3d& viewDirection, int flags) const {
  return subGetGripData(grips, viewUnitSize, gripSize, viewDirection, flags);
}

OdResult OdDbEntity::getGripPointsAtSubentPath(const OdDbFullSubentPath& path, OdDbGripDataPtrArray& grips,
                                               double viewUnitSize, int gripSize, const OdGeVector3d& viewDirection,
                                               std::uint32_t flags) const {
  return subGetGripPointsAtSubentPath(path, grips, viewUnitSize, gripSize, viewDirection, flags);
}

// Unlike transformBy(), the calls that move grips do not ask for write access themselves; that is
// left to the override.
OdResult OdDbEntity::moveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) {
  return subMoveGripPointsAt(indices, offset);
}

OdResult OdDbEntity::moveGripPointsAt(const OdDbVoidPtrArray& appData, const OdGeVector3d& offset, int flags) {
  return subMoveGripsByAppData(appData, offset, flags);
}

OdResult OdDbEntity::moveGripPointsAtSubentPaths(const OdDbFullSubentPathArray& paths, const OdDbVoidPtrArray& appData,
                                                 const OdGeVector3d& offset, std::uint32_t flags) {
  return subMoveGripPointsAtSubentPaths(paths, appData, offset, flags);
}

// Refusing by default is what sends getOsnapPoints() back to the block's own angles for an entity
// that cannot be transformed.
OdResult OdDbEntity::subTransformBy(const OdGeMatrix3d&) { return OdResult::kNotImplemented; }

// Gives the same result as an entity with an empty box, so callers of getGeomExtents() have one
// case to handle.
OdResult OdDbEntity::subGetGeomExtents(OdGeExtents3d&) const { return OdResult::kInvalidExtents; }

// Adds no points, and the result tells a lack of support apart from a search that found none.
OdResult OdDbEntity::subGetOsnapPoints(OdDb::OsnapMode, std::int64_t, const OdGePoint3d&, const OdGePoint3d&,
                                       const OdGeMatrix3d&, OdArray<OdGePoint3d>&) const {
  return OdResult::kNotImplemented;
}

OdResult OdDbEntity::subGetGripPoints(OdArray<OdGePoint3d>&) const { return OdResult::kNotImplemented; }

OdResult OdDbEntity::subGetGripData(OdDbGripDataPtrArray&, double, int, const OdGeVector3d&, int) const {
  return OdResult::kNotImplemented;
}

OdResult OdDbEntity::subGetGripPointsAtSubentPath(const OdDbFullSubentPath&, OdDbGripDataPtrArray&, double, int,
                                                  const OdGeVector3d&, std::uint32_t) const {
  return OdResult::kNotImplemented;
}

// By default a move of grips is refused and the entity left unchanged; a subclass overrides the
// variants that it supports.
OdResult OdDbEntity::subMoveGripPointsAt(const OdIntArray&, const OdGeVector3d&) { return OdResult::kNotImplemented; }

OdResult OdDbEntity::subMoveGripsByAppData(const OdDbVoidPtrArray&, const OdGeVector3d&, int) {
  return OdResult::kNotImplemented;
}

OdResult OdDbEntity::subMoveGripPointsAtSubentPaths(const OdDbFullSubentPathArray&, const OdDbVoidPtrArray&,
                                                    const OdGeVector3d&, std::uint32_t) {
  return OdResult::kNotImplemented;
}
