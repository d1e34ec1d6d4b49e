// The life of a document, and the per-module documents that hang off it.

#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/modules/logic_document.h>
#include <cadhost/service/service.h>
#include <cadhost/states/object_state.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/app_objects/document.h>
#include <drawkit/graphics/database_context.h>

#include "cadhost/document/deletion_checks.h"
#include "cadhost/document/model_space.h"
#include "cadhost/document/notices.h"
#include "cadhost/document/reactor.h"
#include "cadhost/modules/registry.h"

namespace {

// Ties a drawing to its helpers and to one logic document for each module, and passes requests
// about project data on to the database, which keeps those documents. Preparing a database runs
// the modules over it in fixed stages, with the entities between the upgrade and the final stage.
// Project data reaches the entities separately, through kyCommitAppObjDocumentsChanges. Only an
// entity that listens for such changes is opened for writing and told.
void notifyOfProjectData(OdDbEntity& entity) {
  if (auto* dependent = dynamic_cast<KyNotifyAppObjDocumentChanges*>(&entity)) {
    entity.upgradeOpen();
    dependent->kyNotifyAppObjDocumentChanges();
  }
}

}  // namespace

// A database of another type has no document and gives null.
KyDocument* kyDocumentOf(const OdDbDatabase* database) {
  const auto* design = drawkit::rememberedCast<const KyDbDatabase>(database);
  return design ? design->document() : nullptr;
}

// The helpers receive the document while it is still being built, so their constructors may keep
// the reference but must not rely on members that are initialized later.
KyDocument::KyDocument()
    : notices_(std::make_unique<KyDocumentNotices>(*this)),
      views_(std::make_unique<KyViewsManager>(this)),
      userIO_(std::make_unique<KyUserIO>(this)),
      reactor_(std::make_unique<KyDocumentReactor>(*this)),
      deletionRun_(std::make_unique<KyDeletionChecks>()) {}

KyDocument::~KyDocument() {
  // The callbacks go first, so that nothing in the steps below calls back into the host.
  SetCallbacks({});
  clearModifyingObjectPreviousStates();
  // The reactor is a member and is destroyed after this body; the database must not keep a pointer
  // to it. The logic documents also go within the body, while the helpers and views still exist.
  if (database_) database_->removeReactor(reactor_.get());
  while (!logicDocuments_.empty()) kyDelLogicDocument(logicDocuments_.begin()->second.get());
}

std::unique_ptr<KyDocument> KyDocument::CreateDocument(char16_t* errorBuffer) {
  std::unique_ptr<KyDocument> document;
  // The pointer is set only once the constructor has finished, so a failure leaves it null.
  g_KyZAMBaseService.TryOrWriteError(u"CreateDocument", errorBuffer, [&] { document.reset(new KyDocument); });
  return document;
}

OdDbObjectId KyDocument::objectIdOf(std::uint64_t handle) const {
  // Without a drawing the caller gets a null id instead of an error.
  return hasDrawing() ? database_->getOdDbObjectId(handle) : OdDbObjectId();
}

OdSmartPtr<OdGiContextForDbDatabase> KyDocument::Context() {
  if (!database_) throw OdError(OdResult::kNoDatabase);
  // Made at the first call and kept, so later callers share one context with the same settings.
  if (!context_) {
    context_ = OdGiContextForDbDatabase::createObject();
    context_->enableContextualColorsManagement(true);
    context_->setTtfPolyDrawMode(true);
    context_->enableGsModel(true);
    context_->setDatabase(database_, true);
  }
  return context_;
}

KyLogicDocument* KyDocument::kyGetLogicDocumentById(KyZAMModuleType module) const {
  const auto entry = logicDocuments_.find(module);
  return entry == logicDocuments_.end() ? nullptr : entry->second.get();
}

KyLogicDocument* KyDocument::kyCreateLogicDocument(KyZAMModuleType module) {
  auto* logic = cadhost::runningModule<KyZAMLogicModule>(module);
  // A module that is not running gives null, and nothing is added.
  return logic ? kyAddLogicDocument(logic->kyCreateLogicDocument(this)) : nullptr;
}

KyLogicDocument* KyDocument::kyAddLogicDocument(std::unique_ptr<KyLogicDocument> document) {
  if (!document) return nullptr;
  const KyZAMModuleType module = document->kyModuleId();
  // The first document of a module stays: for a second one try_emplace inserts nothing, the
  // newcomer is destroyed on return, and the caller gets the one already kept.
  return logicDocuments_.try_emplace(module, std::move(document)).first->second.get();
}

std::unique_ptr<KyLogicDocument> KyDocument::kyDelLogicDocument(const KyLogicDocument* document) {
  for (const auto& [module, kept] : logicDocuments_) {
    // Extracting the node hands ownership to the caller, and dropping the result destroys the
    // document, as the destructor does. The return must follow at once, because the loop stands on
    // the entry just taken out.
    if (kept.get() == document) return std::move(logicDocuments_.extract(module).mapped());
  }
  return nullptr;
}

const KyDbDatabase::AppObjDocuments& KyDocument::kyAppObjDocument() const { return database_->kyAppObjDocument(); }

KyAppObjDocument* KyDocument::kyGetAppObjDocumentById(KyZAMModuleType module) const {
  return database_->kyGetAppObjDocumentByModuleId(module);
}

KyAppObjDocument* KyDocument::kyCreateAppObjDocument(KyZAMModuleType module) {
  return database_->kyCreateAppObjDocument(module);
}

KyAppObjDocument* KyDocument::kyAddAppObjDocument(std::unique_ptr<KyAppObjDocument> document) {
  return database_->kyAddAppObjDocument(std::move(document));
}

void KyDocument::kyDelAppObjDocument(const KyAppObjDocument* document) { database_->kyDelAppObjDocument(document); }

void KyDocument::kyCommitAppObjDocumentsChanges() {
  runAndClearUndo([this] { cadhost::forEachEntity(*database_, notifyOfProjectData); });
}

void KyDocument::kyInitAppObjDocuments() {
  for (const auto* module : cadhost::runningModules<KyZAMObjectsModule>()) {
    const KyAppObjDocument* document = kyAddAppObjDocument(module->kyCreateAppObjDocument(database_));
    // The host hears only of a document that was really added.
    if (document) OnKyAppObjDocumentCreated(document->kyModuleId());
  }
}

void KyDocument::kyInitLogicDocuments() {
  for (KyZAMLogicModule* module : KyZAMLogicModule::kyLogicModules()) {
    // A module may give no document, as kyAddLogicDocument passes over null.
    kyAddLogicDocument(module->kyCreateLogicDocument(this));
  }
}

void KyDocument::kyInitDatabase() {
  const std::vector<KyZAMLogicModule*> modules = KyZAMLogicModule::kyLogicModules();
  runAndClearUndo([&] {
    // Every module finishes this stage before the first upgrade starts, so an upgrade can count on
    // what the other modules set up. Merging the two loops would break that.
    for (KyZAMLogicModule* module : modules) module->kyInitDatabase(database_);
    for (KyZAMLogicModule* module : modules) module->kyUpgradeDatabase(database_);
    // The entities are not told of the project data here: it is not in the file, so its documents are still empty,
    // and an entity would take each of its products for one that is gone. The host gives it and commits it next.
    // Reading the drawing has put every entity in the spatial index already.
    cadhost::forEachEntity(*database_, [&](OdDbEntity& entity) {
      // Each entity passes through all the modules, in the same order as the stages above, before
      // the next entity is visited.
      for (KyZAMLogicModule* module : modules) module->kyInitEntity(&entity);
    });
    // Runs last, when all the modules have seen every entity.
    for (KyZAMLogicModule* module : modules) module->kyFinalize(database_);
  });
}
