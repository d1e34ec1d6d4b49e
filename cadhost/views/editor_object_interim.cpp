// The editing aids that the views call, in their plainest sound form: no snapping, no grips, no selection by click.
// The editor object's own files replace this one.
#include <cadhost/views/dimension_previews.h>
#include <cadhost/views/editor_object.h>

void KyEditorObject::Initialize() { initialized_ = true; }

void KyEditorObject::Uninitialize() { initialized_ = false; }

void KyEditorObject::OnViewCreated(KyView&) {}

void KyEditorObject::OnViewDestroyed(KyView&) {}

void KyEditorObject::OnActiveViewChanged(KyView*, KyView*) {}

void KyEditorObject::AdjustInputPoint(OdGePoint3d&, OdGePoint3d&) {}

bool KyEditorObject::OnMouseDown(const KyViewMouseEventArgs&) { return false; }

bool KyEditorObject::OnMouseMove(const KyViewMouseEventArgs&) { return false; }

KyAlignedDimensionDrawable* KyEditorObject::dimensionPreview() const { return dimensionPreview_.get(); }

void KyEditorObject::BeginInput(OdEdInputTracker* tracker, OdEd::Options) { tracker_ = tracker; }

void KyEditorObject::EndInput() { tracker_ = nullptr; }
