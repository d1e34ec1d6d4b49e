/*
 * Acts as the front of a drawing and passes nearly all its work to the object store, which gives
 * access to the objects, the header, the undo history and the event queue. Standard ids and
 * drawing variables live in the header object, and the variable setters share one routine that
 * tells the reactors before and after a change. Ending or aborting a transaction, undo and redo
 * change the history first and deliver events afterwards.
 */
#include <base/files.h>
#include <base/text.h>
#include <drawkit/database/database.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/database/object_id_graph.h>
#include <drawkit/database/text_style_table.h>
#include <drawkit/database/viewport_table.h>

#include "platform/drawkit/database/database_header.h"
#include "platform/drawkit/database/object_store.h"

using drawkit::peek;

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbDatabase);

// The database starts empty. Its header, tables and standard records come from
// drawkit::buildDefaultDrawing(), and the getters that read the header depend on it being there.
OdDbDatabase::OdDbDatabase() : store_(std::make_unique<drawkit::ObjectStore>(*this)) {}

// Objects are released in the destructor body, while store_ and the other members still exist, so
// an object on its way out can still reach them.
OdDbDatabase::~OdDbDatabase() { store_->releaseObjects(); }

drawkit::DatabaseHeader& OdDbDatabase::header() const { return store_->header(); }

OdDbObjectId OdDbDatabase::getOdDbObjectId(OdDbHandle handle) const {
  OdDbStub* stub = store_->find(handle);
  // A handle can have a stub with no object, as between reserve() and append(). Such a handle
  // gives a null id, the same as an unknown one.
  return stub && stub->object ? stub : nullptr;
}

std::size_t OdDbDatabase::denseIndexCount() const { return store_->handleCount(); }

OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* object, OdDbObjectId ownerId) {
  // The checks all come before reserve(), so a refused object leaves no stub behind. The owner has
  // to be an object of this very database.
  if (!object || !peek<OdDbObject>(ownerId)) throw OdError(OdResult::kInvalidInput);
  if (object->isPersistent()) throw OdError(OdResult::kAlreadyInDatabase);
  if (ownerId.database() != this) throw OdError(OdResult::kWrongDatabase);
  // The stub is made under the owner first and then tied to the object; only after that does the
  // object have the id returned below.
  store_->append(store_->reserve(ownerId.stub()), *object);
  return object->objectId();
}

void OdDbDatabase::purge(OdDbObjectIdGraph& graph) const {
  // The header refers to the standard and the current records, and so spares them.
  const auto referenced = store_->referencedIds();
  // The graph brings candidates in and takes the unreferenced ones out. References are gathered
  // once, before the loop, so a candidate named in that set is dropped even if what refers to it
  // is a candidate too. Clearing a chain therefore takes an erase and another call for each link.
  // Ids of other databases are dropped without an error.
  OdDbObjectIdGraph unused;
  for (const auto& [id] : graph) {
    if (id.isValid() && id.database() == this && !referenced.contains(id)) unused.addNode(id);
  }
  graph = std::move(unused);
}

// This getter and those below return ids kept in the header and look nothing up by name, so
// renaming a record does not affect them.
OdDbObjectId OdDbDatabase::getBlockTableId() const { return header().standard.blockTable; }
OdDbObjectId OdDbDatabase::getLayerTableId() const { return header().standard.layerTable; }
OdDbObjectId OdDbDatabase::getLinetypeTableId() const { return header().standard.linetypeTable; }
OdDbObjectId OdDbDatabase::getTextStyleTableId() const { return header().standard.textStyleTable; }
OdDbObjectId OdDbDatabase::getDimStyleTableId() const { return header().standard.dimStyleTable; }
OdDbObjectId OdDbDatabase::getViewportTableId() const { return header().standard.viewportTable; }
OdDbObjectId OdDbDatabase::getRegAppTableId() const { return header().standard.regAppTable; }
OdDbObjectId OdDbDatabase::getNamedObjectsDictionaryId() const { return header().standard.namedObjects; }
OdDbObjectId OdDbDatabase::getModelSpaceId() const { return header().standard.modelSpace; }
OdDbObjectId OdDbDatabase::getPaperSpaceId() const { return header().standard.paperSpace; }
OdDbObjectId OdDbDatabase::getLayerZeroId() const { return header().standard.layerZero; }
OdDbObjectId OdDbDatabase::getLinetypeContinuousId() const { return header().standard.continuous; }
OdDbObjectId OdDbDatabase::getLinetypeByBlockId() const { return header().standard.byBlock; }
OdDbObjectId OdDbDatabase::getTextStyleStandardId() const { return header().standard.textStyle; }
OdDbObjectId OdDbDatabase::getDimStyleStandardId() const { return header().standard.dimStyle; }

OdDbObjectId OdDbDatabase::activeViewportId() const {
  // The table is used without a null check, which relies on the standard ids being sound in the
  // sense of StandardIds::areSound().
  return peek<OdDbViewportTable>(getViewportTableId())->getActiveViewportId();
}

OdDbObjectId OdDbDatabase::getNamedDictionaryId(const OdString& key, bool create) {
  const OdDbObjectId id = peek<OdDbDictionary>(getNamedObjectsDictionaryId())->getAt(key);
  // The named objects dictionary is opened for writing only when an entry is missing and wanted,
  // so a plain query changes nothing. Asking for the group dictionary with create false in a
  // drawing without one gives a null id; with create true it adds an empty dictionary under
  // ACAD_GROUP.
  if (id || !create) return id;
  const auto namedObjects = getNamedObjectsDictionaryId().openAs<OdDbDictionary>(OdDb::kForWrite);
  return namedObjects->setAt(key, drawkit::create<OdDbDictionary>());
}

// The keys in these getters are stored in the drawing as written here. Changing one would cut the
// getter off from dictionaries already stored under the old key.
OdDbObjectId OdDbDatabase::getMLeaderStyleDictionaryId(bool create) {
  return getNamedDictionaryId(u"ACAD_MLEADERSTYLE", create);
}
OdDbObjectId OdDbDatabase::getTableStyleDictionaryId(bool create) {
  return getNamedDictionaryId(u"ACAD_TABLESTYLE", create);
}
OdDbObjectId OdDbDatabase::getImageDictionaryId(bool create) {
  return getNamedDictionaryId(u"ACAD_IMAGE_DICT", create);
}
OdDbObjectId OdDbDatabase::getGroupDictionaryId(bool create) { return getNamedDictionaryId(u"ACAD_GROUP", create); }
OdDbObjectId OdDbDatabase::getMaterialDictionaryId(bool create) {
  return getNamedDictionaryId(u"ACAD_MATERIAL", create);
}
OdDbObjectId OdDbDatabase::getPlotStyleNameDictionaryId(bool create) {
  return getNamedDictionaryId(u"ACAD_PLOTSTYLENAME", create);
}
OdDbObjectId OdDbDatabase::getMLStyleDictionaryId(bool create) {
  return getNamedDictionaryId(u"ACAD_MLINESTYLE", create);
}
OdDbObjectId OdDbDatabase::getVisualStyleDictionaryId(bool create) {
  return getNamedDictionaryId(u"ACAD_VISUALSTYLE", create);
}
OdDbObjectId OdDbDatabase::getDetailViewStyleDictionaryId(bool create) {
  return getNamedDictionaryId(u"ACAD_DETAILVIEWSTYLE", create);
}
OdDbObjectId OdDbDatabase::getSectionViewStyleDictionaryId(bool create) {
  return getNamedDictionaryId(u"ACAD_SECTIONVIEWSTYLE", create);
}

// The variable must be a field of this database's header, because it is the header that is opened
// for the change. Setting the value already held does nothing: setLIMCHECK(false) on a new
// drawing, where the flag starts false, raises no event.
template <class Value>
void OdDbDatabase::setVariable(const char16_t* name, Value& variable, const Value& value) {
  if (variable == value) return;
  // Raised at once rather than queued, so that reactors still read the old value here and the new
  // one in the call at the end.
  store_->events().raiseAtOnce([&](OdDbDatabaseReactor& reactor) { reactor.headerSysVarWillChange(this, name); });
  const OdDbObjectPtr open = header().objectId().openObject(OdDb::kForWrite);
  // Comes before the assignment, as in the setters of other objects, so that the old state can be
  // kept for undo.
  open->assertWriteEnabled();
  variable = value;
  store_->events().raiseAtOnce([&](OdDbDatabaseReactor& reactor) { reactor.headerSysVarChanged(this, name); });
}

OdDb::MeasurementValue OdDbDatabase::getMEASUREMENT() const { return header().measurement; }

OdDbObjectId OdDbDatabase::getTEXTSTYLE() const {
  // Falls back to the standard style when the current one is no longer valid, so callers need not
  // handle that case.
  return header().currentTextStyle.isValid() ? header().currentTextStyle : getTextStyleStandardId();
}

void OdDbDatabase::setTEXTSTYLE(OdDbObjectId textStyleId) {
  // The id must name a text style and belong to this drawing; a style of another drawing is
  // refused, not matched by name.
  if (!peek<OdDbTextStyleTableRecord>(textStyleId) || textStyleId.database() != this) {
    throw OdError(OdResult::kInvalidInput);
  }
  setVariable(u"TEXTSTYLE", header().currentTextStyle, textStyleId);
}

bool OdDbDatabase::getLIMCHECK() const { return header().limitsChecked; }
void OdDbDatabase::setLIMCHECK(bool on) { setVariable(u"LIMCHECK", header().limitsChecked, on); }
OdGePoint2d OdDbDatabase::getLIMMIN() const { return header().limitsMin; }
void OdDbDatabase::setLIMMIN(const OdGePoint2d& corner) { setVariable(u"LIMMIN", header().limitsMin, corner); }
OdGePoint2d OdDbDatabase::getLIMMAX() const { return header().limitsMax; }
void OdDbDatabase::setLIMMAX(const OdGePoint2d& corner) { setVariable(u"LIMMAX", header().limitsMax, corner); }
double OdDbDatabase::getANGBASE() const { return header().angleBase; }
void OdDbDatabase::setANGBASE(double angle) { setVariable(u"ANGBASE", header().angleBase, angle); }

void OdDbDatabase::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const {
  // Without an active viewport record the world axes at the origin are given, so all three outputs
  // are set either way.
  if (const auto* viewport = peek<OdDbViewportTableRecord>(activeViewportId())) {
    return viewport->getUcs(origin, xAxis, yAxis);
  }
  origin = OdGePoint3d::kOrigin;
  xAxis = OdGeVector3d::kXAxis;
  yAxis = OdGeVector3d::kYAxis;
}

void OdDbDatabase::addReactor(OdDbDatabaseReactor* reactor) { store_->events().addReactor(reactor); }
void OdDbDatabase::removeReactor(OdDbDatabaseReactor* reactor) { store_->events().removeReactor(reactor); }
void OdDbDatabase::addChangeObserver(OdDbChangeObserver* observer) { store_->addObserver(observer); }
void OdDbDatabase::removeChangeObserver(OdDbChangeObserver* observer) { store_->removeObserver(observer); }
std::uint64_t OdDbDatabase::changeStamp() const { return store_->changeStamp(); }
std::uint64_t OdDbDatabase::definitionStamp() const { return store_->definitionStamp(); }
std::uint64_t OdDbDatabase::looksStamp() const { return store_->looksStamp(); }

void OdDbDatabase::startTransaction() { store_->history().startTransaction(); }

void OdDbDatabase::endTransaction() {
  // The history is closed before the events go out, so reactors see the drawing as the transaction
  // left it.
  store_->history().endTransaction();
  store_->events().deliver();
}

void OdDbDatabase::abortTransaction() {
  store_->history().abortTransaction();
  store_->events().deliver();
}

int OdDbDatabase::numActiveTransactions() const {
  // Delivery of events counts as one more transaction. With none open, a reactor called during
  // delivery reads 1, not 0.
  return store_->history().transactionCount() + (store_->events().isDraining() ? 1 : 0);
}

void OdDbDatabase::startUndoRecord() { store_->history().mark(); }

void OdDbDatabase::undo() {
  // With recording off, this goes back to the mark that startUndoRecord() sets instead of taking a
  // recorded step.
  if (isUndoRecordingDisabled()) {
    store_->history().rollBackToMark();
  } else {
    store_->history().undo();
  }
  store_->events().deliver();
}

void OdDbDatabase::redo() {
  store_->history().redo();
  store_->events().deliver();
}

bool OdDbDatabase::hasUndo() const { return store_->history().hasUndo(); }
bool OdDbDatabase::hasRedo() const { return store_->history().hasRedo(); }
void OdDbDatabase::clearUndo() { store_->history().clear(); }
void OdDbDatabase::disableUndoRecording(bool disable) { store_->history().setRecording(!disable); }
bool OdDbDatabase::isUndoRecordingDisabled() const { return !store_->history().isRecording(); }
bool OdDbDatabase::isUndoing() const { return store_->isUndoing(); }

void OdDbDatabase::setMultiThreadedMode(OdDb::MultiThreadedMode mode) {
  // The mode changes first, so the delivery that follows already runs under the new one.
  store_->setThreadMode(mode);
  store_->events().deliverQuietly();
}

OdDb::MultiThreadedMode OdDbDatabase::multiThreadedMode() const { return store_->threadMode(); }

OdString OdDbDatabase::workingDirectory() const { return base::fromPath(base::toPath(filename_).parent_path()); }

OdString OdDbDatabase::resolvePath(const OdString& storedPath) const {
  if (storedPath.empty()) return {};
  // One that names no file stays as it is, for the opening to refuse.
  if (!base::isValidUtf16(storedPath)) return storedPath;
  // A relative path is joined to the drawing's folder and an absolute one replaces it. For a
  // drawing in /plans, refs/a.dwg becomes /plans/refs/a.dwg, while /lib/a.dwg stays as it is.
  return base::fromPath(base::toPath(workingDirectory()) / base::toPath(storedPath));
}
