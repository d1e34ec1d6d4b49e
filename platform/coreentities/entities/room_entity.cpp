/*
 * Holds a room's data: the key of its application room, a flat footprint, a body relative to the
 * level, and a net height that may come from the level. Setters store through setField, while
 * texts, area, volume and the height in force are worked out on each call. The footprint and the
 * body are set separately, and a transform changes both in plan alone, because the level decides
 * the height. Records and the drawing file handle the parent's part first, then the room's own.
 */
#include <coreentities/app_objects/document.h>
#include <coreentities/database/database.h>
#include <coreentities/entities/room_entity.h>
#include <coreentities/levels/level_helpers.h>
#include <coreentities/modules/coreentities_module.h>
#include <drawkit/database/filer.h>

#include <cmath>

#include "platform/coreentities/entities/modeler_filing.h"
#include "platform/coreentities/entities/record_filling.h"

namespace {

using FacetModeler::Contour2D;

// Written ahead of the room's own fields and checked on reading; a change to those fields needs a
// new number.
constexpr std::int16_t kVersion = 1;

/// The host's text, or ours when it has none.
OdString localized(const OdString& key, const OdString& fallback) {
  const OdString text = coreentitiesModule::Instance()->kyGetLocalizedString(key);
  // A lookup that returns the key itself counts as a missing text, so the label never shows a raw
  // key such as strInvalidRoomLabel.
  return text == key ? fallback : text;
}

const KyBaseAppObjDocument* projectDataOf(const KyBaseEntity& entity) {
  const KyDbDatabase* drawing = entity.kyDatabase();
  return drawing ? drawing->kyGetBaseAppObjDocument() : nullptr;
}

// The first axis test refuses a matrix that turns the room upside down. The second refuses one
// where height depends on x or y: z' = z + 0.5x leaves the z axis upright, but its third row (0.5,
// 0, 1) is not parallel to Z.
bool keepsUpright(const OdGeMatrix3d& matrix) {
  const OdGeTol& tol = KyThresholds::zero_MicronTol;
  return !matrix.isSingular() && matrix.zAxis().isCodirectionalTo(OdGeVector3d::kZAxis, tol) &&
         matrix.row(2).isParallelTo(OdGeVector3d::kZAxis, tol);
}

/// What an upright transform does to x and y.
OdGeMatrix3d planPartOf(const OdGeMatrix3d& matrix) {
  // Drops any vertical move or scale: a shift by (100, 50, 3000) becomes (100, 50, 0).
  return OdGeMatrix3d::coordSystem({matrix.origin().convert2d(), 0.0}, {matrix.xAxis().convert2d(), 0.0},
                                   {matrix.yAxis().convert2d(), 0.0}, OdGeVector3d::kZAxis);
}

/// Keeps the sense in which the contour runs, also in a mirror.
Contour2D transformed(const Contour2D& contour, const OdGeMatrix3d& matrix) {
  // A mirror turns a counter-clockwise contour clockwise and bends its arcs the other way.
  // Negating the bulges keeps the arcs true to the mirrored shape, and the reversal at the end
  // restores the direction.
  const bool mirrors = matrix.det() < 0;
  Contour2D result;
  for (std::size_t index = 0; index < contour.numVerts(); ++index) {
    result.appendVertex((matrix * OdGePoint3d(contour.vertex(index), 0.0)).convert2d(),
                        mirrors ? -contour.bulge(index) : contour.bulge(index));
  }
  result.setClosed(contour.isClosed());
  if (mirrors) result.reverse();
  return result;
}

}  // namespace

DRAWKIT_DEFINE_CLASS(KyBaseRoomEntity);

OdString KyBaseRoomEntity::invalidRoomLabel() { return localized(u"strInvalidRoomLabel", u"Invalid room"); }

OdString KyBaseRoomEntity::notAssignedRoomLabel() { return localized(u"strNotAssignedRoomLabel", u"Not assigned"); }

OdString KyBaseRoomEntity::invalidFootprintLabel() {
  return localized(u"strInvalidFootprintLabel", u"Invalid footprint");
}

// The application room

std::int64_t KyBaseRoomEntity::appRoomKey() const { return appRoomKey_; }

void KyBaseRoomEntity::setAppRoomKey(std::int64_t key) { setField(appRoomKey_, key); }

OdSharedPtr<KyBaseRoomAppObj> KyBaseRoomEntity::appRoom() const {
  const KyBaseAppObjDocument* project = projectDataOf(*this);
  // Keys that name no application room are sorted out before the storage is asked.
  return project && namesAppRoom(appRoomKey_) ? project->kyRoomsStorage().kyGetAppRoom(appRoomKey_) : nullptr;
}

OdString KyBaseRoomEntity::name() const {
  const OdSharedPtr<KyBaseRoomAppObj> room = appRoom();
  return room ? room->kyName() : OdString();
}

void KyBaseRoomEntity::kyNotifyAppObjDocumentChanges() {
  // A room found by appRoom() proves that the project data exists, so the pointer needs no check
  // of its own. The link stores the object id, hence the test for a persistent entity.
  if (isPersistent() && appRoom()) projectDataOf(*this)->kyRoomsStorage().kyLinkAppRoomTo(appRoomKey_, objectId());
  // The label shows the application room's texts.
  announceDisplayChange(false);
}

// Shape

const FacetModeler::Profile2D& KyBaseRoomEntity::footprint() const { return footprint_; }

// Leaves relativeProfile_ alone: area, volume and drawing follow at once, the body and the extents
// once setRelativeProfile is called.
void KyBaseRoomEntity::setFootprint(const FacetModeler::Profile2D& footprint) { setField(footprint_, footprint); }

FacetModeler::Body KyBaseRoomEntity::profile() const {
  FacetModeler::Body body = relativeProfile_;
  body.transform(OdGeMatrix3d::translation(OdGeVector3d::kZAxis * KyLevelHelpers::getLevelElevation(ownedLevelId())));
  return body;
}

void KyBaseRoomEntity::setRelativeProfile(const FacetModeler::Body& body) { setField(relativeProfile_, body); }

double KyBaseRoomEntity::netHeight() const {
  // With 2700 stored and a level of 2500, the default gives 2500; switching it off brings back
  // 2700. A stored height of zero or less also yields the level's.
  return useDefNetHeight_ || netHeight_ <= 0.0 ? KyLevelHelpers::getLevelRoomHeight(ownedLevelId()) : netHeight_;
}

void KyBaseRoomEntity::setNetHeight(double height) {
  // NaN fails the first comparison and infinity the second test; the old height then stays.
  if (height > 0.0 && std::isfinite(height)) setField(netHeight_, height);
}

bool KyBaseRoomEntity::useDefNetHeight() const { return useDefNetHeight_; }

void KyBaseRoomEntity::setUseDefNetHeight(bool useDefault) { setField(useDefNetHeight_, useDefault); }

double KyBaseRoomEntity::netArea() const { return footprint_.area(); }

double KyBaseRoomEntity::netVolume() const { return netArea() * netHeight(); }

OdResult KyBaseRoomEntity::subTransformBy(const OdGeMatrix3d& matrix) {
  // Tested before anything changes, so a refused matrix leaves the room untouched.
  if (!keepsUpright(matrix)) return OdResult::kNotApplicable;
  KyBaseEntity::subTransformBy(matrix);
  // Undoes the vertical part of the move, so that a room with a level stays on its floor.
  if (!ownedLevelId().isNull()) setRelativeLocation({relativeLocation().convert2d(), 0.0});

  const OdGeMatrix3d inPlan = planPartOf(matrix);
  for (Contour2D& contour : footprint_) contour = transformed(contour, inPlan);
  relativeProfile_.transform(inPlan);
  return OdResult::kOk;
}

// Records and filing

void* KyBaseRoomEntity::kyFillItemDataInternal(KyItemDataList* record) const {
  KyBaseEntity::kyFillItemDataInternal(record);
  // The lambda runs for a full record alone; a lite-edit record gets no room data but still yields
  // the address behind its block.
  return coreentities::fillOwnBlock<KyBaseRoomEntityDataList, KyBaseRoomLiteEditEntityDataList>(
      *this, record, [this](KyBaseRoomEntityData& data) {
        data.appRoomKey = appRoomKey_;
        data.useDefNetHeight = useDefNetHeight_;
        // The height in force, not the stored one: with the default on, it is the level's.
        data.netHeight = netHeight();
        data.netArea = netArea();
        data.netVolume = netVolume();
      });
}

void KyBaseRoomEntity::kySetItemData(const KyItemDataList* record) {
  KyBaseEntity::kySetItemData(record);
  if (!kyIsFullRecord(record)) return;
  // Area and volume are derived and therefore not read back. The height passes through its setter,
  // which ignores unusable values.
  const KyBaseRoomEntityData& data = static_cast<const KyBaseRoomEntityDataList*>(record)->data;
  setAppRoomKey(data.appRoomKey);
  setUseDefNetHeight(data.useDefNetHeight);
  setNetHeight(data.netHeight);
}

void KyBaseRoomEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  KyBaseEntity::dwgOutFields(filer);
  // dwgInFields reads in this same order; the two must change together.
  filer->writeFields(kVersion, appRoomKey_, netHeight_, useDefNetHeight_);
  coreentities::writeProfile(*filer, footprint_);
  coreentities::writeBody(*filer, relativeProfile_);
}

OdResult KyBaseRoomEntity::dwgInFields(OdDbDwgFiler* filer) {
  // Stops before any room field is read if the parent or the version check reports a reason.
  if (const auto stop = filer->rdVersion(KyBaseEntity::dwgInFields(filer), kVersion)) return *stop;
  filer->read(appRoomKey_, netHeight_, useDefNetHeight_);
  footprint_ = coreentities::readProfile(*filer);
  relativeProfile_ = coreentities::readBody(*filer);
  return OdResult::kOk;
}
