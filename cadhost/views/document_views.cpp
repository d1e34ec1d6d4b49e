#include <cadhost/document/document.h>
#include <cadhost/views/ucs.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <drawkit/database/viewport_table.h>

KyUcs KyUcs::of(const OdDbObjectId& viewportId) {
  KyUcs ucs;
  if (const auto viewport = viewportId.openAs<OdDbAbstractViewTableRecord>()) {
    viewport->getUcs(ucs.origin, ucs.xAxis, ucs.yAxis);
  }
  return ucs;
}

void KyDocument::RequestForAString(const OdString& prompt) {
  if (const KyView* view = viewsManager().ActiveKyView()) view->RequestForAString(prompt);
}
