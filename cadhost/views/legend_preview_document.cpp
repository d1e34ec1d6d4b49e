/*
 * Keeps a drawing without an editor: a document opens or creates one database, saves it and makes
 * views on it. Errors raised inside these calls are caught by the service and written to the
 * caller's buffer, so callers see false or null. OpenDB has to succeed before SaveDB or CreateView
 * can work.
 */
#include <base/scope_exit.h>
#include <cadhost/document/drawing_files.h>
#include <cadhost/service/service.h>
#include <cadhost/views/legend_preview.h>
#include <coreentities/database/database.h>
#include <drawkit/editor/input_errors.h>
#include <drawkit/files/system_services.h>

namespace {

// Nobody to ask: every text is empty, and every point request ends as that empty text.
class SilentIO : public OdEdBaseIO {
 public:
  OdString getString(const OdString&, OdEd::Options, OdEdStringTracker*) override { return {}; }
  void putString(const OdString&) override {}
  OdGePoint3d getPoint(const OdString&, OdEd::Options, OdEdPointTracker*) override { throw OdEdOtherInput(u""); }
  std::uint32_t getKeyState() override { return 0; }
};

OdDbDatabasePtr newPreviewDrawing() {
  // Never answers null: a failed creation becomes an error that OpenDB's caller receives as text.
  OdDbDatabasePtr database = g_KyZAMBaseService.createDatabase(true, OdDb::kMetric);
  if (!database) throw OdError(u"Failed to create database!");
  return database;
}

}  // namespace

KySimpleDocument::KySimpleDocument() : io_(drawkit::create<SilentIO>()) {}

KySimpleDocument* KySimpleDocument::Create(char16_t* errorBuffer) {
  KySimpleDocument* document = nullptr;
  // On failure the pointer is still null, and that is what the caller gets.
  g_KyZAMBaseService.TryOrWriteError(u"CreateSimpleDocument", errorBuffer, [&] { document = new KySimpleDocument; });
  return document;
}

KySimpleDocument::~KySimpleDocument() {
  // Each view leaves the set as it goes.
  while (!views_.empty()) delete *views_.begin();
  // Released after the views, which work on this drawing.
  database_ = nullptr;
}

OdDbDatabase* KySimpleDocument::Database() const { return database_.get(); }

bool KySimpleDocument::OpenDB(const OdString& path, char16_t* errorBuffer) {
  return g_KyZAMBaseService.TryOrWriteError(u"OpenDB", errorBuffer, [&] {
    // One drawing per document: a second call fails and leaves the first in place.
    if (database_) throw OdError(u"The document already has a drawing!");
    if (!g_KyZAMBaseService.IsInitialized()) throw OdError(OdResult::kNotInitialized);
    drawkit::requireValidPath(path);
    // Must precede the reading or creation, during which the new database is to find its document.
    // The scope exit withdraws it even when reading throws.
    KyDbSimpleDatabase::setSimpleDocumentToAssign(this);
    const base::ScopeExit withdraw([] { KyDbSimpleDatabase::setSimpleDocumentToAssign(nullptr); });
    g_KyZAMBaseService.setDatabaseClass(KyDbSimpleDatabase::desc());
    // A file without content gives a new metric drawing, not an error.
    const OdDbDatabasePtr database = fileHasContent(path) ? readDatabaseFromFile(path) : newPreviewDrawing();
    auto simple = KyDbSimpleDatabase::cast(database.get());
    if (!simple) throw OdError(OdResult::kNotThatKindOfClass);
    // Assigned last, so a failed open leaves the document empty and ready for another try.
    database_ = simple;
  });
}

bool KySimpleDocument::SaveDB(const OdString& path, OdDb::SaveType type, OdDb::DwgVersion version,
                              char16_t* errorBuffer) {
  return g_KyZAMBaseService.TryOrWriteError(u"SimpleDocument SaveDB", errorBuffer, [&] {
    if (!database_) throw OdError(u"Invalid database handler!");
    drawkit::requireValidPath(path);
    saveDatabaseToFile(database_.get(), path, type, version);
  });
}

KySimpleView* KySimpleDocument::CreateView(HWND window, char16_t* errorBuffer) {
  KySimpleView* view = nullptr;
  g_KyZAMBaseService.TryOrWriteError(u"Create SimpleView", errorBuffer, [&] {
    // Without a drawing the error is written and the result stays null.
    if (!database_) throw OdError(u"Invalid database handler!");
    view = new KySimpleView(this, window);
  });
  return view;
}
