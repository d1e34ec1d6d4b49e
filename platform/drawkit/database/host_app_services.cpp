#include <desktop/desktop.h>
#include <drawkit/database/host_app_services.h>

#include "platform/drawkit/database/database_header.h"
#include "platform/drawkit/database/object_store.h"

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbUndoController);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbHostAppServices);

OdRxClass* OdDbHostAppServices::databaseClass() const { return OdDbDatabase::desc(); }

OdDbUndoControllerPtr OdDbHostAppServices::newUndoController() { return drawkit::create<ExFileUndoController>(); }

OdStreamBufPtr OdDbHostAppServices::newUndoStream() { return drawkit::create<OdMemFileStreamImpl>(); }

void OdDbHostAppServices::warning(const OdString& text) { OutputDebugStringW((text + u"\n").c_str()); }

OdString OdDbHostAppServices::fileDialog(int, const OdString&, const OdString&, const OdString&, const OdString&) {
  return kNoFileDialog;
}

OdDbDatabasePtr OdDbHostAppServices::instantiate(OdRxClass* databaseClass) {
  const OdDbDatabasePtr database =
      databaseClass ? OdDbDatabasePtr(databaseClass->create()) : OdDbDatabase::createObject();
  database->services_ = this;
  return database;
}

OdDbDatabasePtr OdDbHostAppServices::createDatabase(bool /*createDefaults*/, OdDb::MeasurementValue measurement) {
  const OdDbDatabasePtr database = instantiate(databaseClass());
  drawkit::buildDefaultDrawing(*database, measurement);
  database->completeDrawing();
  database->store_->finishBuilding();
  return database;
}
