/*
 * Looks up layer and line type styles in a database for the drawing code, and observes that
 * database for as long as it is set. An id that does not open as the expected record yields a
 * default style instead of an error.
 */
#include <drawkit/database/database.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/linetype_table.h>
#include <drawkit/graphics/database_context.h>

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdGiContextForDbDatabase);

// Ends the observation, so that the database is not left with a pointer to a destroyed context.
OdGiContextForDbDatabase::~OdGiContextForDbDatabase() { setDatabase(nullptr); }

void OdGiContextForDbDatabase::setDatabase(OdDbDatabase* database, bool /*trackDestruction*/) {
  // Removing before adding means that setting the same database twice still leaves a single
  // registration.
  if (database_) database_->removeChangeObserver(this);
  database_ = database;
  if (database_) database_->addChangeObserver(this);
}

OdRxObject* OdGiContextForDbDatabase::database() const { return database_; }

// An id is looked up in its own database, which for the content of an external reference is not this context's.
OdGiLayerStyle OdGiContextForDbDatabase::layerStyle(OdDbStub* layerId) const {
  // Without a database the lookup runs on a null id, whatever id was passed.
  const OdDbObjectId id = database_ ? layerId : nullptr;
  const auto layer = id.openAs<OdDbLayerTableRecord>();
  if (!layer) return {};
  return {.color = layer->color(),
          .transparency = layer->transparency(),
          .lineWeight = layer->lineWeight(),
          .lineType = layer->linetypeObjectId().stub(),
          .off = layer->isOff(),
          .frozen = layer->isFrozen(),
          .isLayerZero = id == id.database()->getLayerZeroId()};
}

OdGiLineTypeStyle OdGiContextForDbDatabase::lineTypeStyle(OdDbStub* lineTypeId) const {
  const OdDbObjectId id = database_ ? lineTypeId : nullptr;
  const auto lineType = id.openAs<OdDbLinetypeTableRecord>();
  if (!lineType) return {};
  return {.dashes = {lineType->dashes().begin(), lineType->dashes().end()},
          .byBlock = id == id.database()->getLinetypeByBlockId()};
}
