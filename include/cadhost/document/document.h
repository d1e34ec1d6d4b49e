#pragma once

#include <base/export.h>
#include <cadhost/api/host_types.h>
#include <coreentities/database/database.h>
#include <coreentities/records/list.h>
#include <drawkit/database/object_id.h>
#include <drawkit/runtime/string.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

class KyBaseAppObj;
class KyDeletionChecks;
class KyDocumentNotices;
class KyLogicDocument;
class KyObjectState;
class KyUserIO;
class KyViewsManager;
class OdGiContextForDbDatabase;
struct KyBaseComponentPropertyForLegendAppObjDataList;
struct KyBaseLayerObjectDataList;
struct KyBaseLegendLayoutAppObjDataList;
struct KyBaseSectionEntityDataList;
struct KyBaseViewportObjectDataList;

/// One drawing with all that belongs to it while it is open: views, user input, and each logic module's state.
/// It passes the database's events to the logic modules and tells the host what has changed.
///
/// A document is made empty and gets its drawing, once, from `OpenDB`. Records that it gives are new, and the caller's
/// to free. docs/documents.md has the rules for transactions and notices.
class DUCT_API KyDocument {
 public:
  using LogicDocuments = std::map<KyZAMModuleType, std::unique_ptr<KyLogicDocument>>;

  /// Null on failure.
  static std::unique_ptr<KyDocument> CreateDocument(char16_t* errorBuffer);
  KyDocument(const KyDocument&) = delete;
  KyDocument& operator=(const KyDocument&) = delete;
  ~KyDocument();

  /// Null until a drawing has been read or created.
  KyDbDatabase* Database() const { return database_; }
  /// True from within `OpenDB` on, unless that fails.
  bool hasDrawing() const { return database_ && !openFailed_; }
  /// Null for an unknown handle, and without a drawing.
  OdDbObjectId objectIdOf(std::uint64_t handle) const;

  KyUserIO& CommandController() { return *userIO_; }
  const KyUserIO& CommandController() const { return *userIO_; }
  KyViewsManager& viewsManager() { return *views_; }
  const KyViewsManager& viewsManager() const { return *views_; }

  /// The graphics context that the views share. Throws OdError without a drawing.
  OdSmartPtr<OdGiContextForDbDatabase> Context();

  // Logic documents, one per logic module

  const LogicDocuments& kyLogicDocument() const { return logicDocuments_; }
  KyLogicDocument* kyGetLogicDocumentById(KyZAMModuleType module) const;
  /// These two give the document that is kept for the module: an earlier one stays. Null when there is none.
  KyLogicDocument* kyCreateLogicDocument(KyZAMModuleType module);
  KyLogicDocument* kyAddLogicDocument(std::unique_ptr<KyLogicDocument> document);
  /// Hands it over to the caller; null when it is not one of this document's.
  std::unique_ptr<KyLogicDocument> kyDelLogicDocument(const KyLogicDocument* document);

  // Project data. These forward to the database, which must be there.

  const KyDbDatabase::AppObjDocuments& kyAppObjDocument() const;
  KyAppObjDocument* kyGetAppObjDocumentById(KyZAMModuleType module) const;
  KyAppObjDocument* kyCreateAppObjDocument(KyZAMModuleType module);
  KyAppObjDocument* kyAddAppObjDocument(std::unique_ptr<KyAppObjDocument> document);
  void kyDelAppObjDocument(const KyAppObjDocument* document);
  /// Lets the entities take over changed project data, and clears the undo history.
  void kyCommitAppObjDocumentsChanges();

  // Files. These write their errors to the buffer and give false.

  bool OpenDB(const OdString& path, char16_t* errorBuffer);
  bool SaveDB(const OdString& path, char16_t* errorBuffer);
  bool ExportToDXF(const OdString& path, DxfExportMode mode, char16_t* errorBuffer);
  bool ImportLayers(const OdString& path, char16_t* errorBuffer);
  /// Saves over the drawing's own file, if the settings allow it and no command or transaction is under way.
  /// `force` does not wait for the interval. Nothing is saved before `OpenDB` has succeeded.
  void AutoSaveTmp(bool force);

  // Transactions and undo

  void StartTransaction(bool startUndoRecord, bool suspendCallbacks);
  /// The outermost end delivers the database's events. Should a handler throw, the notices are still resumed and the
  /// views updated before the exception travels on.
  void EndTransaction(bool commit, bool undoOnAbort, bool resumeCallbacks);
  /// Runs `work` as one undo step with the notices held. When it throws, the drawing is rolled back first.
  void RunTransaction(const std::function<void()>& work);
  void MarkUndoRecord();
  void ClearUndoRecord();
  void Undo();
  void Redo();

  // Notices to the host. While they are suspended all but those about viewports are held, and then sent once.

  void SetCallbacks(const KyDocumentCallbacks& callbacks);
  void SuspendCallbacks();
  /// Without `fire` what is held waits for a later resume.
  void ResumeCallbacks(bool fire);
  void OnNotifyUndoRedoChanged();
  void OnKyBaseLayerObjectChanged();
  void OnKyBaseLevelObjectChanged();
  void OnKyCurrentLevelObjectChanged();
  void OnKyCurrentLevelChanged();
  void OnKyBaseSettingsObjectChanged();
  void OnKyAppObjDocumentCreated(KyZAMModuleType module);
  /// Sends a record of the object as it is now. Null is ignored.
  void OnKyAppObjChanged(const KyBaseAppObj* object);
  void OnActiveViewportChanged();
  void OnViewportCreated(std::uint64_t viewportHandle);
  void OnViewportErased(std::uint64_t viewportHandle);
  /// Asks the host of the active view for a text box.
  void RequestForAString(const OdString& prompt);

  // What an object was like before its modification: kept from its first change until its event has been handled

  void insertModifyingObjectPreviousStateOf(const OdDbObject* object, KyZAMModuleType objectsModule);
  const KyObjectState* getModifyingObjectPreviousState(const OdDbObject* object) const;
  void removeModifyingObjectPreviousStateOf(const OdDbObject* object);
  void clearModifyingObjectPreviousStates();

  /// The snapshot if there is one of that class, else null.
  template <class State>
  const State* previousStateOf(const OdDbObject* object) const {
    return dynamic_cast<const State*>(getModifyingObjectPreviousState(object));
  }

  // Objects through records. These open no transaction.

  bool CreateObject(KyItemDataList* record, BulkControlOperators bulk);
  bool ModifyObject(const KyItemDataList* record, BulkControlOperators bulk);
  bool DeleteObject(std::uint64_t handle, BulkControlOperators bulk);
  bool SetPipeChainUserForcedDimensions(std::uint64_t handle, bool forced, double first, double second);
  bool GetPipeChainUserForcedDimensions(std::uint64_t handle, bool* forced, double* first, double* second) const;
  KyItemDataList* GetItemData(std::uint64_t handle) const;
  KyItemDataList* GetItemData(KyZAMModuleType module, std::uint16_t itemType) const;
  KyItemDataList* GetEntities(KyZAMModuleType module, std::uint16_t itemType) const;
  KyBaseLayerObjectDataList* GetLayers() const;
  KyBaseViewportObjectDataList* GetViewports() const;
  KyBaseSectionEntityDataList* GetSections() const;
  KyBaseComponentPropertyForLegendAppObjDataList* GetComponentPropertiesForLegend() const;

  // Selection

  /// With nothing selected: the viewport of an active section or 3D view, or else the current level.
  KyItemDataList* GetSelectedEntities() const;
  void SelectEntities(const OdDbObjectIdArray& ids);
  void ClearSelection(bool notify);
  /// One undo step, unless a module refuses or the user says No.
  void EraseSelectedEntities();

  // Levels. Each is one transaction over all logic modules, and gives false after rolling an error back.

  /// False, and nothing copied, for a level onto itself.
  bool CopyLevelObjectsFromTo(const OdDbObjectId& sourceLevelId, const OdDbObjectId& targetLevelId);
  bool PostProcessingLevelsOrderChange(const KyLevelElevations& elevationsBefore);

  // Legends. Each is one undo step, committed even when it fails part way; the error then travels on.

  /// Takes the layout and refreshes all legends of the current level; labels that the user erased come back only
  /// with `recreate`.
  void LegendLayoutUpdate(const KyBaseLegendLayoutAppObjDataList* layout, bool recreate);
  /// Erases the labels and tables of the current level.
  void LegendLayoutDelete();
  /// Deletes the copied background files that no live background uses any more.
  void RemoveTempBkGrndFiles();

 protected:
  KyDocument();

 private:
  class KyDocumentReactor;

  void kyInitAppObjDocuments();
  void kyInitLogicDocuments();
  void kyInitDatabase();
  void initAutoSave();
  void requireDrawing() const;
  void runAndClearUndo(const std::function<void()>& work);
  void stepThroughHistory(void (OdDbDatabase::*step)());

  // Whatever refers to the database comes after it, and so goes before it.
  KyDbDatabasePtr database_;
  OdSmartPtr<OdGiContextForDbDatabase> context_;
  std::unique_ptr<KyDocumentNotices> notices_;
  std::unique_ptr<KyViewsManager> views_;
  std::unique_ptr<KyUserIO> userIO_;
  std::unordered_map<OdDbObjectId, std::unique_ptr<KyObjectState>> previousStates_;
  LogicDocuments logicDocuments_;
  std::unique_ptr<KyDocumentReactor> reactor_;
  std::unique_ptr<KyDeletionChecks> deletionRun_;
  std::chrono::steady_clock::time_point lastAutoSave_;
  bool isOpening_ = false;
  bool openFailed_ = false;
};

/// The document that a database belongs to. Null for null, and for a side or preview database.
DUCT_API KyDocument* kyDocumentOf(const OdDbDatabase* database);
