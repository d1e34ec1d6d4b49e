/*
 * Equips a device with views for the active viewports of a database and links records and views to
 * each other. The views are made once, in the constructor, and show one shared model. activeView()
 * later finds its view by comparing the database's active id with the id kept in the client info.
 */
#include <base/text.h>
#include <drawkit/database/database.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/graphics/layout_helper.h>

#include "platform/drawkit/graphics/view/view_state.h"

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdGsLayoutHelper);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdGsPaperLayoutHelper);

OdGsLayoutHelper::OdGsLayoutHelper(OdGsDevice& device, OdGiContextForDbDatabase& context)
    : OdGsDevice(device, &context), context_(&context), model_(createModel()) {
  OdDbDatabase* database = context.getDatabase();
  if (!database) throw OdError(OdResult::kNoDatabase);

  const OdDbViewportTablePtr table = database->getViewportTableId().safeOpenObject();
  for (const OdDbObjectId id : table->ids()) {
    const OdDbViewportTableRecordPtr record = id.safeOpenObject();
    // The loop does not stop at the first match: three records with this name, as on a screen
    // split in three, give three views.
    if (!base::equalsIgnoreCase(record->getName(), viewportActiveNameStr)) continue;
    const OdGsViewPtr view = createView({id.stub()});
    addView(view);
    view->state().showDrawing(*database, model_);
    view->setVisualStyle(record->visualStyle().stub());
    // The link is weak, so the record does not prolong the life of the view.
    record->linkGsView(view->state().weakView());
  }
}

OdGsView* OdGsLayoutHelper::activeView() const {
  const OdDbDatabase* database = context_->getDatabase();
  const OdDbObjectId active = database ? database->activeViewportId() : OdDbObjectId::kNull;
  // A null active id skips the search, and the first view, if there is one, stands in.
  for (int index = 0; active && index < numViews(); ++index) {
    if (viewAt(index)->clientViewInfo().viewportObjectId == active.stub()) return viewAt(index);
  }
  return numViews() > 0 ? viewAt(0) : nullptr;
}

void OdGsLayoutHelper::setActiveViewport(OdDbObjectId viewportId) {
  const OdDbDatabase* database = context_->getDatabase();
  // Leaving early spares opening the table for writing when nothing would change.
  if (!database || database->activeViewportId() == viewportId) return;
  OdDbViewportTablePtr(database->getViewportTableId().safeOpenObject(OdDb::kForWrite))->setActiveViewport(viewportId);
}

OdGsLayoutHelperPtr OdDbGsManager::setupActiveLayoutViews(OdGsDevice* device, OdGiContextForDbDatabase* context) {
  if (!device || !context) throw OdError(OdResult::kInvalidInput);
  return drawkit::create<OdGsLayoutHelper>(*device, *context);
}
