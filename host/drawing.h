#pragma once

#include <cadhost/api/documents.h>
#include <cadhost/api/objects.h>
#include <coreentities/records/drawing_records.h>
#include <coreentities/records/view_records.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "host/application.h"
#include "host/callback_slot.h"
#include "host/notice.h"
#include "host/records.h"

namespace host {

/// A document of the core, with a log of what it has told us. It converts to the handle that the exported functions
/// take, so whatever has no member here is called directly: `KyUndo(drawing)`.
///
/// Members without a result throw Error, with the core's text, when they fail.
class Drawing {
 public:
  using Listener = std::function<void(const Notice&)>;

  /// Empty, so that listeners can be added before `open`.
  explicit Drawing(Application& application);
  Drawing(Application& application, const std::filesystem::path& path);
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  ~Drawing();

  operator KyDocument*() const { return document_; }
  Application& application() const { return application_; }

  // Files

  /// A missing file is created.
  void open(const std::filesystem::path& path);
  const std::filesystem::path& path() const { return path_; }
  void save() { saveCopy(path_); }
  void saveCopy(const std::filesystem::path& path);
  void exportDxf(const std::filesystem::path& path, DxfExportMode mode = DxfExportMode::WholeDrawing);
  void importLayers(const std::filesystem::path& path);

  // Edits. Each is one undo step, unless it is made inside `edit`.

  /// Runs `work` in a transaction, which is rolled back when it throws.
  void edit(const std::function<void()>& work);
  /// Gives the new object's handle. The record then holds its values.
  Handle create(KyItemDataList& record);
  void modify(KyItemDataList& record);
  /// Reads an object's record, lets `change` alter it and applies it.
  template <class Type, class Change>
  void modify(Handle handle, Change change) {
    const Record<Type> current = record<Type>(handle);
    change(*current);
    modify(*current);
  }
  /// All or nothing. False when a module refuses or the user says No.
  bool erase(const std::vector<Handle>& handles);
  /// Puts a level on top of the stack.
  Handle addLevel(std::u16string_view name, double height);
  void setProjectData(const KyItemDataList& record);

  // Queries

  /// Throws Error when there is no such object, or it has another type of record.
  template <class Type = KyItemDataList>
  Record<Type> record(Handle handle) const {
    return required(adopt<Type>(KyGetItemData1(document_, handle)));
  }
  bool exists(Handle handle) const;
  template <class Type>
  Records<Type> entities() const {
    return Records<Type>(KyGetEntities(document_, Type::KY_MODULEID, Type::KY_ITEMTYPE));
  }
  template <class Type>
  Record<Type> projectData() const {
    return required(adopt<Type>(KyGetAppObjDocumentData(document_, Type::KY_MODULEID)));
  }
  Record<KyBaseSettingsObjectDataList> settings() const;
  /// From the bottom up.
  Records<KyBaseLevelObjectDataList> levels() const;
  Handle currentLevel() const { return KyGetDocumentCurrentLevelId(document_); }
  Records<KyBaseLayerObjectDataList> layers() const;
  Records<KyBaseViewportObjectDataList> viewports() const;
  /// The first viewport of that type, or 0.
  Handle viewport(ViewType type) const;
  /// With nothing selected, the core gives the current level or the active viewport.
  Records<> selection() const { return Records<>(KyGetSelectedEntities(document_)); }

  // Notices

  /// Those that have come since the last call.
  std::vector<Notice> takeNotices();
  /// The records of the application objects that have changed since the last call.
  std::vector<Record<>> takeChangedAppObjects();
  /// The listener hears each notice as it comes, and may call the core. It stays for the life of the drawing.
  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  /// As last announced.
  bool canUndo() const { return canUndo_; }
  bool canRedo() const { return canRedo_; }

 private:
  template <class Type>
  static Record<Type> required(Record<Type> record) {
    if (!record) throw Error("The drawing has no such object");
    return record;
  }

  KyDocumentCallbacks callbacks();
  void announce(const Notice& notice);
  template <Notice::Kind kKind>
  void changed();
  template <Notice::Kind kKind, class Value>
  void changedWith(Value value);
  void undoRedoChanged(bool hasUndo, bool hasRedo);
  void appObjChanged(const KyItemDataList* record);

  CallbackSlot<Drawing> slot_{this};
  Application& application_;
  KyDocument* document_ = nullptr;
  std::filesystem::path path_;
  std::vector<Notice> notices_;
  std::vector<Record<>> changedAppObjects_;
  std::vector<Listener> listeners_;
  bool canUndo_ = false;
  bool canRedo_ = false;
};

}  // namespace host
