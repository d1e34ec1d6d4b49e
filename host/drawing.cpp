/*
 * Wraps one core document: requests go out through the exported functions, and the core's
 * callbacks come back as notices. Object changes run inside edit, which commits when the work
 * returns and rolls back when it throws. Each callback ends in announce, which logs the notice and
 * then tells the listeners. Records handed over by the core are owned from the moment they arrive,
 * so early returns and exceptions free them.
 */
#include "host/drawing.h"

#include <base/files.h>
#include <base/text.h>

#include <utility>

namespace host {

namespace {

// Ends an edit that a module or the user has turned down.
struct Declined {};

// Tells the core where a call stands in a bulk run. For a count of 3 the indexes 0, 1, 2 give
// Start, Continue, End; for a count of 1 the only index gives Single.
BulkControlOperators placeInRun(std::size_t index, std::size_t count) {
  const bool isFirst = index == 0;
  if (index + 1 == count) return isFirst ? BulkControlOperators::Single : BulkControlOperators::End;
  return isFirst ? BulkControlOperators::Start : BulkControlOperators::Continue;
}

}  // namespace

Drawing::Drawing(Application& application) : application_(application) {
  // A null document counts as failure. The constructor then throws and the destructor does not
  // run, so KyDestroyDocument never sees that null.
  callOrThrow([this](char16_t* error) { return (document_ = KyCreateDocument(error)) != nullptr; });
  const KyDocumentCallbacks table = callbacks();
  KySetDocumentCallbacks(document_, &table);
}

// Once the delegated constructor has finished, the object counts as built, so a throw from open
// still runs the destructor and frees the document.
Drawing::Drawing(Application& application, const std::filesystem::path& path) : Drawing(application) { open(path); }

Drawing::~Drawing() { KyDestroyDocument(document_); }

void Drawing::open(const std::filesystem::path& path) {
  callOrThrow([&](char16_t* error) { return KyOpenDB(document_, base::fromPath(path).c_str(), error); });
  // Set only after success, so a failed open leaves save() with the former path.
  path_ = path;
}

void Drawing::saveCopy(const std::filesystem::path& path) {
  callOrThrow([&](char16_t* error) { return KySaveDB(document_, base::fromPath(path).c_str(), error); });
}

void Drawing::exportDxf(const std::filesystem::path& path, DxfExportMode mode) {
  callOrThrow([&](char16_t* error) { return KyExportToDXF(document_, base::fromPath(path).c_str(), mode, error); });
}

void Drawing::importLayers(const std::filesystem::path& path) {
  edit([&] {
    callOrThrow([&](char16_t* error) { return KyImportLayers(document_, base::fromPath(path).c_str(), error); });
  });
}

void Drawing::edit(const std::function<void()>& work) {
  KyStartTransaction(document_, true, true);
  try {
    work();
  } catch (...) {
    KyEndTransaction(document_, false, true);
    // Rethrown unchanged, as erase tells a refusal from a real error by the exception's type.
    throw;
  }
  KyEndTransaction(document_, true, true);
}

Handle Drawing::create(KyItemDataList& record) {
  edit([&] {
    if (!KyCreateObject(document_, &record, BulkControlOperators::Single)) throw Error("The object was not created");
  });
  return record.objectHandle;
}

void Drawing::modify(KyItemDataList& record) {
  edit([&] {
    if (!KyModifyObject(document_, &record, BulkControlOperators::Single)) throw Error("The object was not modified");
  });
}

bool Drawing::erase(const std::vector<Handle>& handles) {
  try {
    edit([&] {
      for (std::size_t i = 0; i < handles.size(); ++i) {
        // Throwing is what makes edit roll back: if the second of three handles is refused, the
        // first deletion is undone as well. Other exceptions pass through to the caller. An empty
        // list deletes nothing and gives true.
        if (!KyDeleteObject(document_, handles[i], placeInRun(i, handles.size()))) throw Declined();
      }
    });
    return true;
  } catch (const Declined&) {
    return false;
  }
}

Handle Drawing::addLevel(std::u16string_view name, double height) {
  const auto level = newRecord<KyBaseLevelObjectDataList>();
  base::copyText(level->data.name, name);
  level->data.height = height;
  // The last of the levels is the topmost, and the new floor is that level's ceiling, so its width
  // is taken over: a ceilingWidth of 0.3 below gives 0.3 for both widths here. On an empty stack
  // both stay zero, as newRecord left them.
  if (const auto stack = levels(); !stack.empty()) {
    level->data.floorWidth = level->data.ceilingWidth = stack[stack.size() - 1].data.ceilingWidth;
  }
  return create(*level);
}

void Drawing::setProjectData(const KyItemDataList& record) {
  if (!KySetAppObjDocumentData(document_, &record)) throw Error("The project data was refused");
}

bool Drawing::exists(Handle handle) const {
  // The lookup hands over a record, which the temporary frees after the test.
  return adopt<KyItemDataList>(KyGetItemData1(document_, handle)) != nullptr;
}

Record<KyBaseSettingsObjectDataList> Drawing::settings() const {
  using Settings = KyBaseSettingsObjectDataList;
  return required(adopt<Settings>(KyGetItemData2(document_, Settings::KY_MODULEID, Settings::KY_ITEMTYPE)));
}

Records<KyBaseLevelObjectDataList> Drawing::levels() const {
  return Records<KyBaseLevelObjectDataList>(KyGetDocumentLevels(document_, true));
}

Records<KyBaseLayerObjectDataList> Drawing::layers() const {
  return Records<KyBaseLayerObjectDataList>(KyGetDocumentLayers(document_));
}

Records<KyBaseViewportObjectDataList> Drawing::viewports() const {
  return Records<KyBaseViewportObjectDataList>(KyGetDocumentViewports(document_));
}

Handle Drawing::viewport(ViewType type) const {
  // The loop keeps the returned chain alive until it ends; the handle is copied out before the
  // chain is freed. Only the first child of each viewport is looked at.
  for (const auto* viewport : viewports()) {
    const auto* extension = KyBaseViewportExtDicObjectDataList::cast(viewport->childs);
    if (extension && extension->data.viewType == type) return viewport->objectHandle;
  }
  return 0;
}

std::vector<Notice> Drawing::takeNotices() { return std::exchange(notices_, {}); }

std::vector<Record<>> Drawing::takeChangedAppObjects() { return std::exchange(changedAppObjects_, {}); }

void Drawing::announce(const Notice& notice) {
  // Logged before the listeners run, so one that calls takeNotices finds this notice too. A
  // listener added during the round first hears the next notice.
  notices_.push_back(notice);
  // A copy, because a listener may add another.
  for (const Listener& listener : std::vector(listeners_)) listener(notice);
}

template <Notice::Kind kKind>
void Drawing::changed() {
  announce({kKind});
}

template <Notice::Kind kKind, class Value>
void Drawing::changedWith(Value value) {
  announce({kKind, static_cast<std::uint64_t>(value)});
}

void Drawing::undoRedoChanged(bool hasUndo, bool hasRedo) {
  // Both flags are stored first, so a listener that asks canUndo() gets the new state. With undo
  // and redo both possible the value is 1 | 2 = 3.
  canUndo_ = hasUndo;
  canRedo_ = hasRedo;
  announce({Notice::kUndoRedo, (hasUndo ? Notice::kCanUndo : 0) | (hasRedo ? Notice::kCanRedo : 0)});
}

void Drawing::appObjChanged(const KyItemDataList* record) {
  // The list owns the record from here on. Its itemType is read before any listener runs, and so
  // before one could take the record away and free it.
  changedAppObjects_.push_back(adopt<KyItemDataList>(record));
  announce({Notice::kAppObjChanged, record->itemType});
}

KyDocumentCallbacks Drawing::callbacks() {
  // Designated initialisers must follow the order in which the table declares its members.
  return {
      .undoRedoChanged = slot_.callback<&Drawing::undoRedoChanged>(),
      .layerObjectChanged = slot_.callback<&Drawing::changed<Notice::kLayers>>(),
      .levelObjectChanged = slot_.callback<&Drawing::changed<Notice::kLevels>>(),
      .currentLevelObjectChanged = slot_.callback<&Drawing::changed<Notice::kCurrentLevelObject>>(),
      .currentLevelChanged = slot_.callback<&Drawing::changed<Notice::kCurrentLevel>>(),
      .settingsObjectChanged = slot_.callback<&Drawing::changed<Notice::kSettings>>(),
      .appObjDocumentCreated = slot_.callback<&Drawing::changedWith<Notice::kProjectDataCreated, KyZAMModuleType>>(),
      .appObjChanged = slot_.callback<&Drawing::appObjChanged>(),
      .activeViewportChanged = slot_.callback<&Drawing::changed<Notice::kActiveViewport>>(),
      .viewportCreated = slot_.callback<&Drawing::changedWith<Notice::kViewportCreated, Handle>>(),
      .viewportErased = slot_.callback<&Drawing::changedWith<Notice::kViewportErased, Handle>>(),
  };
}

}  // namespace host
