/*
 * Supplies the built-in class definitions of two reactors and keeps the layout manager's reactor
 * list, adding neither nulls nor duplicates.
 */
#include <drawkit/database/reactors.h>

#include <algorithm>

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbDatabaseReactor);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbLayoutManagerReactor);

void OdDbLayoutManager::addReactor(OdDbLayoutManagerReactor* reactor) {
  if (reactor && std::ranges::find(reactors_, reactor) == reactors_.end()) reactors_.push_back(reactor);
}

void OdDbLayoutManager::removeReactor(OdDbLayoutManagerReactor* reactor) { std::erase(reactors_, reactor); }
