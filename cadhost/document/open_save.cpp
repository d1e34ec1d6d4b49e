#include <base/scope_exit.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/document/drawing_files.h>
#include <cadhost/service/service.h>
#include <drawkit/files/file_kind.h>
#include <drawkit/files/system_services.h>

#include "cadhost/document/reactor.h"
#include "cadhost/document/undo_pause.h"

namespace {

OdDbDatabasePtr createDrawingAt(const OdString& path) {
  const OdDbDatabasePtr database = g_KyZAMBaseService.createDatabase(true, OdDb::kMetric);
  if (!database || path.isEmpty()) throw OdError(u"Failed to create database!");
  saveDatabaseToFile(database, path, OdDb::kDwg, OdDb::kDrawingVersion);
  return database;
}

OdDbDatabasePtr readOrCreateDrawing(KyDocument* owner, const OdString& path) {
  if (!g_KyZAMBaseService.IsInitialized()) throw OdError(OdResult::kNotInitialized);
  KyDbDatabase::setDocumentToAssing(owner);
  const base::ScopeExit withdraw([] { KyDbDatabase::setDocumentToAssing(nullptr); });
  g_KyZAMBaseService.setDatabaseClass(KyDbDatabase::desc());
  return fileHasContent(path) ? readDatabaseFromFile(path) : createDrawingAt(path);
}

}  // namespace

bool KyDocument::OpenDB(const OdString& path, char16_t* errorBuffer) {
  return g_KyZAMBaseService.TryOrWriteError(u"OpenDB", errorBuffer, [&] {
    if (database_) throw OdError(u"The document already has a drawing!");
    drawkit::requireValidPath(path);
    database_ = readOrCreateDrawing(this, path);

    // A drawing whose set-up fails is kept, for the views that the host may have made of it, but never used or saved.
    // Until the set-up is through, the file on disk is still the user's only copy of what was read.
    base::ScopeExit abandon([this] { openFailed_ = true; });
    isOpening_ = true;
    const base::ScopeExit opened([this] { isOpening_ = false; });
    database_->kySetFileNamePath(path);
    initAutoSave();
    database_->addReactor(reactor_.get());
    userIO_->Init();
    kyInitAppObjDocuments();
    kyInitLogicDocuments();
    kyInitDatabase();
    abandon.dismiss();
  });
}

bool KyDocument::SaveDB(const OdString& path, char16_t* errorBuffer) {
  return g_KyZAMBaseService.TryOrWriteError(u"SaveDB", errorBuffer, [&] {
    requireDrawing();
    drawkit::requireValidPath(path);
    database_->removeReactor(reactor_.get());
    const base::ScopeExit listenAgain([this] { database_->addReactor(reactor_.get()); });
    const cadhost::UndoPause pause(*database_);
    saveDatabaseToFile(database_, path, OdDb::kDwg, OdDb::kDrawingVersion);
  });
}

void KyDocument::AutoSaveTmp(bool force) {
  const KyZAMBaseServiceSettings& settings = g_KyZAMBaseService.BaseServiceSettings();
  if (!settings.autoSave || !hasDrawing() || isOpening_) return;

  const bool isBusy =
      userIO_->IsCommandRunning() || userIO_->IsRequestActive() || database_->numActiveTransactions() > 0;
  const bool isDue =
      std::chrono::steady_clock::now() - lastAutoSave_ >= std::chrono::seconds(settings.autoSaveInterval);
  if (isBusy || !(force || isDue)) return;

  // A DXF file opens like a drawing, but only the user may decide to replace it by one.
  if (drawkit::isDxfFile(database_->kyFileNamePath())) return;
  if (SaveDB(database_->kyFileNamePath(), nullptr)) initAutoSave();
}

void KyDocument::initAutoSave() { lastAutoSave_ = std::chrono::steady_clock::now(); }

void KyDocument::requireDrawing() const {
  if (!hasDrawing()) throw OdError(u"Invalid database handler!");
}
