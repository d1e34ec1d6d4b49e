/*
 * Keeps the ids of the entities that make up a block and answers drawing, extents and iteration
 * from that list. Those three read it through content(), which swaps in the model space of the
 * attached drawing when the block has an xref database. Extents are cached under a change stamp.
 * Drawing and extents both enter a per-thread path of blocks being visited, which cuts off cycles
 * and very deep nesting.
 */
#include <drawkit/database/block_table.h>
#include <drawkit/graphics/draw_context.h>

#include <algorithm>

#include "platform/drawkit/database/object_store.h"

using drawkit::peek;

namespace {

constexpr std::int16_t kVersion = 1;

// A foreign drawing may have a block that contains itself, or blocks nested deeply enough to exhaust the stack.
class BlockVisit {
 public:
  // The test runs before the push, so the block is sought only among those around it. With 64
  // blocks on the path, the 65th is refused. Even a refused block is pushed, because the
  // destructor pops without asking.
  explicit BlockVisit(const OdDbBlockTableRecord* block)
      : allowed_(path_.size() < kMaxDepth && std::ranges::find(path_, block) == path_.end()) {
    path_.push_back(block);
  }
  BlockVisit(const BlockVisit&) = delete;
  BlockVisit& operator=(const BlockVisit&) = delete;
  ~BlockVisit() { path_.pop_back(); }

  bool isAllowed() const { return allowed_; }

 private:
  static constexpr std::size_t kMaxDepth = 64;
  static inline thread_local std::vector<const OdDbBlockTableRecord*> path_;

  bool allowed_;
};

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbBlockTableRecord);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbBlockTable);

void OdDbBlockTableRecord::setOrigin(const OdGePoint3d& origin) {
  assertWriteEnabled();
  origin_ = origin;
}

bool OdDbBlockTableRecord::isLayout() const {
  return isPersistent() && (objectId() == database()->getModelSpaceId() || objectId() == database()->getPaperSpaceId());
}

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity) {
  if (!isPersistent()) throw OdError(OdResult::kNoDatabase);
  if (!path_.empty()) throw OdError(OdResult::kNotApplicable, u"An external reference takes no entities.");
  return database()->addOdDbObject(entity, objectId());
}

void OdDbBlockTableRecord::ownedObjectAdded(const OdDbObject& object) {
  if (drawkit::rememberedCast<const OdDbEntity>(&object)) entities_.push_back(object.objectId());
}

// Reads entities_ of the attached model space directly, so one step into another drawing is taken,
// not a chain of them.
const std::vector<OdDbObjectId>& OdDbBlockTableRecord::content() const {
  const OdDbDatabase* xref = xrefDatabase();
  return xref ? peek<OdDbBlockTableRecord>(xref->getModelSpaceId())->entities_ : entities_;
}

OdDbObjectIdArray OdDbBlockTableRecord::ids() const { return drawkit::withoutErased(content()); }

OdDbObjectIterator OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased) const {
  return {content(), atBeginning, skipErased};
}

OdDbObjectIdArray OdDbBlockTableRecord::getBlockReferenceIds() const {
  OdDbObjectIdArray referrers;
  if (!isPersistent()) return referrers;
  // Nothing keeps a list of referrers, so each live object is visited and each entity filed to see
  // which ids it names. An entity that names the block twice is still listed once.
  id()->store->forEachLive([&](const OdDbObject& object) {
    if (!drawkit::rememberedCast<const OdDbEntity>(&object)) return;
    const auto references = drawkit::fieldsOf(object, OdDbDwgFiler::kFileFiler).references;
    if (std::ranges::count(references, objectId(), &OdDbFiledData::Reference::id) > 0) {
      referrers.append(object.objectId());
    }
  });
  return referrers;
}

OdResult OdDbBlockTableRecord::getGeomExtents(OdGeExtents3d& extents) const {
  const BlockVisit visit(this);
  if (!isPersistent() || !visit.isAllowed()) return OdResult::kInvalidExtents;

  // The stamp is read before the work starts. If it moves on during the computation, the box is
  // stored under the old stamp and the next call computes it again.
  const std::uint64_t stamp = isLayout() ? database()->changeStamp() : database()->definitionStamp();
  std::unique_lock lock(cacheMutex_);
  if (extentsStamp_ != stamp) {
    lock.unlock();  // Entities lead to other blocks, and so to other locks.
    const OdGeExtents3d computed = computeExtents();
    lock.lock();
    extents_ = computed;
    extentsStamp_ = stamp;
  }
  extents.addExt(extents_);
  return extents_.isValidExtents() ? OdResult::kOk : OdResult::kInvalidExtents;
}

OdGeExtents3d OdDbBlockTableRecord::computeExtents() const {
  OdGeExtents3d extents;
  // Results are ignored on purpose of the sum: an entity without a box adds nothing and does not
  // stop the others.
  for (auto it = newIterator(); !it.done(); it.step()) it.objectId().stub()->object->getGeomExtents(extents);
  return extents;
}

bool OdDbBlockTableRecord::subWorldDraw(OdGiWorldDraw* draw) const {
  const BlockVisit visit(this);
  // A refused block returns true just as a drawn one does, so the drawing around it carries on.
  if (!visit.isAllowed()) return true;
  for (auto it = newIterator(); !it.done(); it.step()) draw->geometry().draw(it.objectId().stub()->object);
  return true;
}

void OdDbBlockTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  // The entity list is not filed; it grows through ownedObjectAdded(). The fields must stay in the
  // same order as in dwgInFields().
  filer->writeFields(kVersion, origin_, path_, xrefWanted_);
}

OdResult OdDbBlockTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbSymbolTableRecord::dwgInFields(filer), kVersion, origin_, path_, xrefWanted_);
}
