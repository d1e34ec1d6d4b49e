// What the commands need of the views and of the editing aids, for as long as those do not define it: without views
// nothing is drawn, no tracker is shown and no text box is asked for, and every answer comes through the exported
// functions. The real definitions, wherever they are linked in, take the place of these.

#include <cadhost/document/document.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>

[[gnu::weak]] void KyViewsManager::UpdateAllViews() const {}

[[gnu::weak]] OdDbObjectId KyViewsManager::ActiveViewportId() const {
  return document_ && document_->Database() ? document_->Database()->activeViewportId() : OdDbObjectId();
}

[[gnu::weak]] void KyEditorObject::BeginInput(OdEdInputTracker* tracker, OdEd::Options) { tracker_ = tracker; }

[[gnu::weak]] void KyEditorObject::EndInput() { tracker_ = nullptr; }

[[gnu::weak]] void KyView::RequestForAString(const OdString&) const {}

[[gnu::weak]] OdGePoint2d KyView::lastMousePoint() const { return {}; }
