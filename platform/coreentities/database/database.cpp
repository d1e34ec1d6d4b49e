/*
 * Ties a drawing to what works on it: its named objects, a spatial index, the level stack, a
 * legend layout and one application document per module. A document is first announced through a
 * static pointer, and completeDrawing() then takes it over, finds or adds the named objects and
 * indexes model space. Later calls reach settings, levels and network owners through the object
 * ids stored there, and pass entity searches on to the index. A reactor restores the links between
 * rooms whenever an undo touches a room entity.
 */
#include <base/files.h>
#include <coreentities/app_objects/document.h>
#include <coreentities/database/database.h>
#include <coreentities/database/networks_storage.h>
#include <coreentities/entities/room_entity.h>
#include <coreentities/legends/legend_layout.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/modules/coreentities_module.h>
#include <coreentities/records/drawing_records.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/linetype_table.h>
#include <drawkit/database/reactors.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/coreentities/levels/level_stack.h"

namespace {

// The keys in the named-objects dictionary.
constexpr char16_t kSettingsKey[] = u"KY_SETTINGS";
constexpr char16_t kLevelsStoreKey[] = u"KY_LEVELS";
constexpr char16_t kNetworksStorageKey[] = u"KY_NETWORKS";

// Shared by all databases of the process. The next database to complete its drawing takes the
// pointer and clears it, so the document must be set just before that and for one drawing at a
// time.
KyDocument* nextDocument = nullptr;
KySimpleDocument* nextSimpleDocument = nullptr;

// Returns the id stored under `key`, or adds a new object there. An entry that does not open as
// `Object` counts as absent, so a new object is set at its key.
template <class Object>
OdDbObjectId findOrAddNamedObject(OdDbDatabase& database, const OdString& key) {
  const OdDbDictionaryPtr namedObjects = database.getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
  if (const auto existing = namedObjects->getAt(key).openAs<Object>()) return existing->objectId();
  return namedObjects->setAt(key, Object::createObject());
}

OdDbSymbolTablePtr openTable(OdDbObjectId tableId, OdDb::OpenMode mode = OdDb::kForRead) {
  return tableId.safeOpenObject(mode);
}

/// The rooms logic keeps out of undo, and the links are no objects that an undo would restore.
class RoomLinksRestorer final : public OdStaticRxObject<OdDbDatabaseReactor> {
 public:
  // The database keeps the address of this reactor, so the destructor has to take it off again.
  explicit RoomLinksRestorer(KyDbDatabase& database) : database_(database) { database_.addReactor(this); }
  ~RoomLinksRestorer() override { database_.removeReactor(this); }

  void objectModified(const OdDbDatabase* /*database*/, const OdDbObject* object) override { restore(object); }
  // The erased flag is ignored, because undoing can erase a room as well as bring it back, and
  // both need the links looked at again.
  void objectErased(const OdDbDatabase* /*database*/, const OdDbObject* object, bool /*erased*/) override {
    restore(object);
  }

 private:
  void restore(const OdDbObject* object) const {
    // Ordinary edits stop here, as the rooms logic handles its links itself. Objects that are not
    // rooms are passed over too.
    if (!object->isUndoing() || !KyBaseRoomEntity::cast(object)) return;
    // A drawing without a base document has no rooms storage to restore from.
    if (const auto* document = database_.kyGetBaseAppObjDocument()) {
      document->kyRoomsStorage().kyRestoreLinksOf(object->objectId());
    }
  }

  KyDbDatabase& database_;
};

}  // namespace

// Members are built from top to bottom and destroyed in reverse, so the reactor is gone before the
// level stack it was built after.
struct KyDbDatabase::Parts {
  explicit Parts(KyDbDatabase& database) : levelStack(database), roomLinksRestorer(database) {}

  LevelStack levelStack;
  RoomLinksRestorer roomLinksRestorer;
  KyBaseLegendLayoutAppObj legendLayout;
};

DRAWKIT_DEFINE_CLASS(KyDbDatabase);

// Both the index and the parts receive a database that is still under construction. Their
// constructors may keep the reference or register with it, but must not read settings or levels
// yet.
KyDbDatabase::KyDbDatabase() : spatialIndex_(*this), parts_(std::make_unique<Parts>(*this)) {}
KyDbDatabase::~KyDbDatabase() = default;

void KyDbDatabase::setDocumentToAssing(KyDocument* document) { nextDocument = document; }

// Runs after the drawing's contents are in place. The named objects are looked up before they are
// added, so a drawing that already has them keeps its own.
void KyDbDatabase::completeDrawing() {
  settingsId_ = findOrAddNamedObject<KyBaseSettingsObject>(*this, kSettingsKey);
  levelsStoreId_ = findOrAddNamedObject<KyBaseLevelsStoreObject>(*this, kLevelsStoreKey);
  networksStorageId_ = findOrAddNamedObject<KyBaseNetworksStorageDicObject>(*this, kNetworksStorageKey);
  const OdDbBlockTableRecordPtr modelSpace = getModelSpaceId().safeOpenObject();
  const OdDbObjectIdArray ids = modelSpace->ids();
  spatialIndex_.reserve(ids.size());
  // `replace` can be false, because an entity new to the index is marked stale anyway. Nothing is
  // measured here; the first search does that for all entities at once.
  for (const OdDbObjectId id : ids) spatialIndex_.insertToSpatialIndex(id.openObject(), false);
  // Taking the pointer and clearing it in one step keeps the next database from picking up the
  // same document.
  document_ = std::exchange(nextDocument, nullptr);
}

// The directory is made absolute now, so a later change of the current directory does not move it.
// With the current directory /work, the path plans/a.dwg gives /work/plans, while `fileNamePath_`
// keeps the path as given. An empty path clears both.
void KyDbDatabase::kySetFileNamePath(const OdString& path) {
  workingDirectory_ = path.isEmpty()
                          ? OdString()
                          : OdString(base::fromPath(std::filesystem::absolute(base::toPath(path)).parent_path()));
  fileNamePath_ = path;
}

// An unnamed drawing falls back to the directory of the base class.
OdString KyDbDatabase::workingDirectory() const {
  return workingDirectory_.isEmpty() ? OdDbDatabase::workingDirectory() : workingDirectory_;
}

KyBaseSettingsObjectPtr KyDbDatabase::objectsSettings(OdDb::OpenMode mode) const {
  return settingsId_.openObject(mode);
}

// Falls back to default settings when the settings object cannot be opened, so callers need no
// check of their own.
KySettings KyDbDatabase::settingsOrDefaults() const {
  const auto settings = objectsSettings();
  return settings ? settings->values() : KySettings();
}

bool KyDbDatabase::asSchematicDrawing() const { return settingsOrDefaults().asSchematicDrawing; }

double KyDbDatabase::schematicDrawingSymbolNodeDimension() const { return settingsOrDefaults().schematicNodeDimension; }

double KyDbDatabase::schematicDrawingSymbolNodeDimension4DiffuserJunctionPipeChainGuest() const {
  return settingsOrDefaults().schematicDiffuserDimension;
}

OdDbObjectId KyDbDatabase::kyGetLayerIdByName(const OdString& name) const {
  return openTable(getLayerTableId())->getAt(name);
}

OdDbObjectId KyDbDatabase::kyGetLineTypeIdByName(const OdString& name) const {
  return openTable(getLinetypeTableId())->getAt(name);
}

OdDbObjectId KyDbDatabase::kyGetDimStyleIdByName(const OdString& name) const {
  return openTable(getDimStyleTableId())->getAt(name);
}

// A layer that exists is returned as it is: its colour and transparency are not brought in line
// with `color`. For a new layer the alpha part of `color` goes into the transparency separately.
OdDbObjectId KyDbDatabase::kyAddLayer(const OdString& name, KyColor color) {
  if (const OdDbObjectId existing = kyGetLayerIdByName(name)) return existing;
  const auto layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  layer->setColor(OdCmColor::fromRgb(color));
  layer->setTransparency(OdCmTransparency::fromAlpha(alphaOf(color)));
  return openTable(getLayerTableId(), OdDb::kForWrite)->add(layer);
}

// As with layers, the name decides. A line type that exists keeps its own dashes and pattern
// length, whatever is passed here.
OdDbObjectId KyDbDatabase::kyAddLineType(const OdString& name, const OdString& description,
                                         const OdArray<double>& dashes, double patternLength) {
  if (const OdDbObjectId existing = kyGetLineTypeIdByName(name)) return existing;
  const auto lineType = OdDbLinetypeTableRecord::createObject();
  lineType->setName(name);
  lineType->setDescription(description);
  lineType->setDashes(dashes);
  lineType->setPatternLength(patternLength);
  return openTable(getLinetypeTableId(), OdDb::kForWrite)->add(lineType);
}

// Gives a null id when there is no levels store. The setter below has no such fallback, because it
// needs the store to write to.
OdDbObjectId KyDbDatabase::kyGetCurrentLevelId() const {
  const auto store = levelsStoreId_.openAs<KyBaseLevelsStoreObject>();
  return store ? store->currentLevelId() : OdDbObjectId();
}

void KyDbDatabase::kySetCurrentLevelId(const OdDbObjectId& levelId) {
  KyBaseLevelsStoreObjectPtr(levelsStoreId_.safeOpenObject(OdDb::kForWrite))->setCurrentLevelId(levelId);
}

const KyLevelElevations& KyDbDatabase::kyLevelStack() const { return parts_->levelStack.levels(); }

KyLevelElevations KyDbDatabase::kyGetSortedLevelElevations(bool bottomToTop) const {
  // The copy matters: reversing must not touch the list that the level stack holds. That list runs
  // from bottom to top, so elevations 0, 3 and 6 come out as 6, 3 and 0 when `bottomToTop` is
  // false.
  KyLevelElevations levels = kyLevelStack();
  if (!bottomToTop) std::ranges::reverse(levels);
  return levels;
}

OdDbObjectIdArray KyDbDatabase::kyGetSortedLevelIds(bool bottomToTop) const {
  OdDbObjectIdArray ids;
  for (const auto& [levelId, elevation] : kyGetSortedLevelElevations(bottomToTop)) ids.append(levelId);
  return ids;
}

KyBaseLevelObjectDataList* KyDbDatabase::kyGetSortedLevelsData(bool bottomToTop) const {
  KyChainBuilder chain;
  for (const OdDbObjectId id : kyGetSortedLevelIds(bottomToTop))
    chain.add(id.openAs<KyBaseLevelObject>()->kyGetItemData());
  return KyBaseLevelObjectDataList::cast(chain.release());
}

OdDbObjectId KyDbDatabase::kyGetNetworkOwnerOf(const OdDbObjectId& elementId) const {
  const auto storage = networksStorageId_.openAs<KyBaseNetworksStorageDicObject>();
  return storage ? storage->networkOwnerOf(elementId) : OdDbObjectId();
}

// The document stays owned by the map, so the pointer lasts until the document is deleted or
// replaced.
KyAppObjDocument* KyDbDatabase::kyGetAppObjDocumentByModuleId(KyZAMModuleType module) const {
  const auto found = appObjDocuments_.find(module);
  return found == appObjDocuments_.end() ? nullptr : found->second.get();
}

KyBaseAppObjDocument* KyDbDatabase::kyGetBaseAppObjDocument() const {
  // The cast gives null both when no document is registered for the module and when the registered
  // one is of another class.
  return dynamic_cast<KyBaseAppObjDocument*>(kyGetAppObjDocumentByModuleId(KyZAMModuleType::BaseObjects));
}

// Calling this twice for a module gives the same document. The result is null when the module is
// not found or is not one that makes documents.
KyAppObjDocument* KyDbDatabase::kyCreateAppObjDocument(KyZAMModuleType module) {
  if (KyAppObjDocument* existing = kyGetAppObjDocumentByModuleId(module)) return existing;
  const auto* maker = dynamic_cast<const KyZAMObjectsModule*>(coreentitiesModule::kyGetModuleById(module));
  return maker ? kyAddAppObjDocument(maker->kyCreateAppObjDocument(this)) : nullptr;
}

KyAppObjDocument* KyDbDatabase::kyAddAppObjDocument(std::unique_ptr<KyAppObjDocument> document) {
  // The plain pointer is taken first, because `document` is empty after the move. A document added
  // under a module id already in use destroys the earlier one, and pointers to that become
  // invalid. A null document changes nothing.
  KyAppObjDocument* added = document.get();
  if (added) appObjDocuments_[added->kyModuleId()] = std::move(document);
  return added;
}

// Compares addresses, not module ids, so a document that has since been replaced under its id does
// not take its successor with it. Erasing the entry destroys the document.
void KyDbDatabase::kyDelAppObjDocument(const KyAppObjDocument* document) {
  std::erase_if(appObjDocuments_, [document](const auto& entry) { return entry.second.get() == document; });
}

KyBaseRoomAppObjsRoomIGRelationshipsDataList* KyDbDatabase::kyGetRoomAppObjsRoomIGRelationshipsData() const {
  using Record = KyBaseRoomAppObjsRoomIGRelationshipsDataList;
  const KyBaseAppObjDocument* document = kyGetBaseAppObjDocument();
  if (!document) return nullptr;
  const KyBaseRoomsStorage rooms = document->kyRoomsStorage();
  KyChainBuilder chain;
  for (const auto& appRoom : rooms.kyAppRooms()) {
    // Application rooms without a linked room entity get no record, so the chain may be shorter
    // than the list of rooms, or empty.
    if (const OdDbObjectId roomId = rooms.kyGetAppRoomLinkedRoomId(appRoom->kyKey())) {
      Record* record = chain.add(Record::AllocStructure(roomId));
      record->data.appRoomKey = appRoom->kyKey();
      record->data.roomHandle = roomId.getHandle();
    }
  }
  return Record::cast(chain.release());
}

// The layout lives inside `parts_`: callers must not delete it, nor use it after the database is
// gone.
KyBaseLegendLayoutAppObj* KyDbDatabase::kyGetCurrentLegendLayout() const { return &parts_->legendLayout; }

OdDbObjectIdArray KyDbDatabase::searchEntities(const OdGePoint3d& point, double radius,
                                               const OdDbObjectIdArray& excludedIds,
                                               const KyClassFilter& classes) const {
  // The search is by box, not by distance. An entity off a corner of the box can be found although
  // it is farther from the point than `radius`.
  return searchEntities(OdGeExtents3d::around(point, radius), excludedIds, classes);
}

OdDbObjectIdArray KyDbDatabase::searchEntities(const OdGeExtents3d& extents, const OdDbObjectIdArray& excludedIds,
                                               const KyClassFilter& classes) const {
  return spatialIndex_.search(extents, excludedIds, classes);
}

DRAWKIT_DEFINE_CLASS(KyDbSimpleDatabase);

void KyDbSimpleDatabase::setSimpleDocumentToAssign(KySimpleDocument* document) { nextSimpleDocument = document; }

// Works like the full database, but with a pointer of its own, so the two kinds of document cannot
// be mixed up.
void KyDbSimpleDatabase::completeDrawing() { document_ = std::exchange(nextSimpleDocument, nullptr); }
