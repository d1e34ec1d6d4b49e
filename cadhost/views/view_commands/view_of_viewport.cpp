#include "cadhost/views/view_commands/view_of_viewport.h"

#include <cadhost/base_module/cadhost_module.h>
#include <drawkit/database/object.h>
#include <drawkit/graphics/abstract_view.h>

OdGsView* kyGsViewOf(const OdDbObject* viewport) {
  if (!viewport) return nullptr;
  return OdDbAbstractViewportDataPtr(viewport)->gsView(viewport);
}

void kyStoreView(OdDbObject* viewport, const OdGsView* view) {
  if (viewport && view) OdDbAbstractViewportDataPtr(viewport)->setView(viewport, view);
}

OdString kyLocalized(const OdString& key) { return cadhostModule::Instance()->kyGetLocalizedString(key); }
