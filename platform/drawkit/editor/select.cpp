/*
 * Fills a new selection set with the objects a graphical pick finds, less those the filter
 * refuses; append itself skips null and repeated ids.
 */
#include <drawkit/editor/selection_set.h>
#include <drawkit/graphics/selection.h>

OdSmartPtr<OdDbSelectionSet> OdDbSelectionSet::select(OdDbObjectId viewportId, std::span<const OdGePoint3d> points,
                                                      OdDbSelectionMode mode, OdDbSelectionFilter* filter) {
  OdSmartPtr<OdDbSelectionSet> selection = createObject(viewportId.database());
  for (const OdDbObjectId id : odgsPick(viewportId, points, mode)) {
    if (!filter || filter->acceptsAdding(id, mode)) selection->append(id, mode);
  }
  return selection;
}
