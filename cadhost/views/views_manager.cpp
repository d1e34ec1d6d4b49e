/*
 * Keeps the list of open views and the active one among them in step with the viewport records of
 * the drawing database. Views enter the list through CreateView and leave it through DestroyView,
 * which also start and stop the shared editor object with the first and last view. The active view
 * is held twice, as activeView_ and as the table's active viewport, so a change of one has to
 * carry the other along. Level and section views get camera, coordinate system and clip planes
 * from their database object. The DbReactor methods turn database events into these same calls,
 * and the grip functions at the end edit a section, whose change then comes back as such an event.
 */
#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/service/service.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/grip_app_data.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/sections/section_entity.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/editor/trackers.h>
#include <drawkit/graphics/layout_helper.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr char16_t kCreateViewOperation[] = u"CreateView";
constexpr char16_t kUndefinedError[] = u"CreateView: Undefined Error!";
constexpr char16_t kInvalidViewportTable[] = u"Invalid Viewport table!!!";
constexpr char16_t kNoSuchViewport[] = u"no viewport has that handle";
constexpr char16_t kFittingCaption[] = u"KyZAMBase - setupViewParametersBy failed";
constexpr char16_t kClippingCaption[] = u"KyZAMBase - setupViewClippingPlanes failed";
constexpr char16_t kUnknownError[] = u"Unknow error";
// A key for kyGetLocalizedString, not the text that the user sees.
constexpr char16_t kDefaultSectionName[] = u"strDefaultSectionName";
// Name of a device property. Not every device has it, so both helpers below ask for it first.
constexpr char16_t kDrawDragging[] = u"DrawDragging";
constexpr int kViewportCircleSides = 1000;

// Shows an error of a step on the view's window, and gives false.
template <class Work>
bool showingErrors(const KyView* view, const char16_t* caption, Work work) {
  // Work may also give false by itself, and then no box appears.
  try {
    return work();
  } catch (const OdError& error) {
    MessageBoxW(view->window(), error.description().c_str(), caption, MB_ICONERROR);
  } catch (...) {
    MessageBoxW(view->window(), kUnknownError, caption, MB_ICONERROR);
  }
  return false;
}

// Gives false as well when the device lacks the property or holds something other than a bool in
// it.
bool drawsDragging(const KyView& view) {
  const OdRxDictionaryPtr properties = view.device()->properties();
  if (!properties->has(kDrawDragging)) return false;
  const auto value = OdRxVariant::cast(properties->getAt(kDrawDragging));
  return value && std::holds_alternative<bool>(value->value()) && value->get<bool>();
}

// Does nothing on a device without the property, so a flag can be handed from one view to another
// without checking their devices.
void setDrawDragging(const KyView& view, bool on) {
  const OdRxDictionaryPtr properties = view.device()->properties();
  if (properties->has(kDrawDragging)) properties->putAt(kDrawDragging, drawkit::create<OdRxVariant>(on));
}

// Throws instead of giving null, so callers use the result unchecked. They have to be ready for an
// OdError.
OdDbViewportTablePtr viewportTable(const OdDbDatabase* database, OdDb::OpenMode mode) {
  const auto table = database->getViewportTableId().openAs<OdDbViewportTable>(mode);
  if (!table) throw OdError(OdString(kInvalidViewportTable));
  return table;
}

// Gives a null id for a viewport that has no extension or whose view is not a section view.
OdDbObjectId sectionOfView(const OdDbObjectId& viewportId) {
  const auto viewport = viewportId.openAs<OdDbViewportTableRecord>();
  const auto extension = KyBaseViewportExtDicObject::kyGetExtDicObject(viewport);
  return extension && extension->viewType() == ViewType::Section ? extension->sectionId() : OdDbObjectId();
}

}  // namespace

KyEditorObject& KyViewsManager::Editor() const { return document_->CommandController().editorObject(); }

// Making and ending views

KyView* KyViewsManager::CreateView(HWND window, const OdDbObjectId& viewportId, char16_t* errorBuffer) {
  // The device would fall back on the plan viewport, and that one could then never have a view of its own.
  if (!viewportId.openAs<OdDbViewportTableRecord>()) {
    g_KyZAMBaseService.WriteError(OdString(kCreateViewOperation) + u": " + kNoSuchViewport, errorBuffer);
    return nullptr;
  }
  // A viewport has at most one view. A second request gives null and writes no error.
  if (GetKyView(viewportId)) return nullptr;
  try {
    return addView(window, viewportId);
  } catch (const OdError& error) {
    g_KyZAMBaseService.WriteError(OdString(kCreateViewOperation) + u": " + error.description(), errorBuffer);
  } catch (...) {
    g_KyZAMBaseService.WriteError(kUndefinedError, errorBuffer);
  }
  return nullptr;
}

// The unique_ptr owns the view until every step has succeeded, while views_ and activeView_ hold
// plain pointers. After the release the view lives until DestroyView deletes it.
KyView* KyViewsManager::addView(HWND window, const OdDbObjectId& viewportId) {
  auto view = std::make_unique<KyView>(this, window, viewportId);
  KyView* created = view.get();
  KyView* previousActive = activeView_;
  views_.push_back(created);
  try {
    // The first view becomes active even if the table names another viewport. A later one takes
    // over only if its own viewport is the table's active one.
    if (views_.size() == 1 || created->viewportId() == ActiveViewportId()) activeView_ = created;
    // Comes before the clip planes, because these are skipped for a view whose gsView is null.
    restoreGsViewPointers();
    setupViewClippingPlanes(created);
    updateViewsBorder();
    KyEditorObject& editor = Editor();
    // Only the first view finds the editor uninitialized; DestroyView shuts it down again after
    // the last one.
    if (!editor.isInitialized()) editor.Initialize();
    editor.OnViewCreated(*created);
  } catch (...) {
    // A view that failed half way must not keep its viewport from ever being shown.
    views_.pop_back();
    // Both the list and this pointer must be put back before the rethrow: unwinding deletes the
    // view, and a pointer left behind would dangle. The earlier value is null if this was the
    // first view.
    activeView_ = previousActive;
    throw;
  }
  return view.release();
}

KyView* KyViewsManager::CreateViewAndViewport(HWND window, char16_t* errorBuffer) {
  OdDbObjectId viewportId;
  const bool made =
      g_KyZAMBaseService.TryOrWriteError(kCreateViewOperation, errorBuffer, [&] { viewportId = addViewport(); });
  return made ? CreateView(window, viewportId, errorBuffer) : nullptr;
}

// Every record gets the same name, so viewports have to be told apart by id or handle. Throws if
// the table cannot be opened.
OdDbObjectId KyViewsManager::addViewport() const {
  const OdDbViewportTablePtr table = viewportTable(document_->Database(), OdDb::kForWrite);
  const OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
  record->setName(viewportActiveNameStr);
  record->setGridEnabled(true);
  record->setCircleSides(kViewportCircleSides);
  return table->add(record);
}

// Gives the viewport with this handle, or adds a new one if the handle is zero, unknown or belongs
// to another kind of object. The result is a null id only if adding fails with an OdError.
OdDbObjectId KyViewsManager::checkViewportId(std::uint64_t handle) {
  KyDbDatabase* database = document_->Database();
  if (handle != 0) {
    const OdDbObjectId id = database->getOdDbObjectId(OdDbHandle(handle));
    if (id.openAs<OdDbViewportTableRecord>()) return id;
  }
  try {
    return addViewport();
  } catch (const OdError&) {
    return OdDbObjectId();
  }
}

void KyViewsManager::DestroyView(KyView* view) {
  const auto found = std::find(views_.begin(), views_.end(), view);
  // Only the pointer is compared, so one that is not in the list is turned away before anything is
  // read through it.
  if (found == views_.end()) return;
  // The view leaves the list before any notice goes out, so lookups made by the code called below
  // no longer find it. The object itself has to last until the end, since the editor and the
  // dragging flag still use it.
  views_.erase(found);
  KyEditorObject& editor = Editor();
  editor.OnViewDestroyed(*view);
  if (activeView_ == view) {
    // The longest open of the remaining views takes over. With A, B and C opened in that order,
    // closing an active B makes A active.
    activeView_ = views_.empty() ? nullptr : views_.front();
    editor.OnActiveViewChanged(view, activeView_);
    // The dragging flag belongs to the active view, so it moves on to the successor, as in
    // SetActiveView.
    if (activeView_ && drawsDragging(*view)) {
      setDrawDragging(*view, false);
      setDrawDragging(*activeView_, true);
    }
    // The table's active viewport follows, or selection and zoom would work on a viewport without a view.
    if (activeView_) setTableActiveViewport(*activeView_);
    updateViewsBorder();
    if (activeView_) activeView_->OnViewportDataChanged();
    document_->OnActiveViewportChanged();
  }
  // The selection is cleared while the editor is still initialized.
  if (views_.empty() && editor.isInitialized()) {
    editor.ClearSelection(true);
    editor.Uninitialize();
  }
  delete view;
}

void KyViewsManager::SetActiveView(KyView* view) {
  // Null, a view not in the list and the view that is already active all end here, so no notice is
  // sent without a real change.
  if (view == activeView_ || !contains(view)) return;
  // This step can throw, so it comes before activeView_ changes. A failure leaves table and
  // manager agreeing on the old view.
  setTableActiveViewport(*view);
  KyView* previous = activeView_;
  activeView_ = view;
  Editor().OnActiveViewChanged(previous, view);
  if (previous && drawsDragging(*previous)) {
    setDrawDragging(*previous, false);
    setDrawDragging(*view, true);
  }
  announceActiveView(previous);
}

void KyViewsManager::setTableActiveViewport(const KyView& view) const {
  viewportTable(document_->Database(), OdDb::kForWrite)->setActiveViewport(view.viewportId());
}

// Expects activeView_ to be the new view already. Borders are redrawn for both views before any
// data notice goes out.
void KyViewsManager::announceActiveView(KyView* previous) {
  if (previous) previous->UpdateViewBorder();
  activeView_->UpdateViewBorder();
  if (previous) previous->OnViewportDataChanged();
  // Looked up again in case the notice to the previous view led to this one being destroyed. A
  // null activeView_ fails the check too.
  if (contains(activeView_)) activeView_->OnViewportDataChanged();
  document_->OnActiveViewportChanged();
}

// Queries

OdGsView* KyViewsManager::ActiveGsView() const { return activeView_ ? activeView_->gsView() : nullptr; }

KyView* KyViewsManager::GetKyView(const OdDbObjectId& viewportId) const {
  const auto found =
      std::find_if(views_.begin(), views_.end(), [&](const KyView* view) { return view->viewportId() == viewportId; });
  return found == views_.end() ? nullptr : *found;
}

// With several level views open, the one opened first is given.
KyView* KyViewsManager::LevelsView() const {
  const auto found = std::find_if(views_.begin(), views_.end(),
                                  [](const KyView* view) { return view->ViewType() == ViewType::Level; });
  return found == views_.end() ? nullptr : *found;
}

// Asks the table, not activeView_, so it can name a viewport that has no view. Gives a null id,
// unlike viewportTable, when there is no table.
OdDbObjectId KyViewsManager::ActiveViewportId() const {
  const auto table = document_->Database()->getViewportTableId().openAs<OdDbViewportTable>();
  return table ? table->getActiveViewportId() : OdDbObjectId();
}

// Compares addresses only and never reads through the pointer, so it can be asked about a view
// that has been deleted since.
bool KyViewsManager::contains(const KyView* view) const {
  return view && std::find(views_.begin(), views_.end(), view) != views_.end();
}

// All views

void KyViewsManager::forEachView(const std::function<void(KyView&)>& work) const {
  // Walks a copy, so that work may create or destroy views. Those destroyed on the way are
  // skipped, and those created on the way are not visited.
  const std::vector<KyView*> views = views_;
  for (KyView* view : views) {
    if (contains(view)) work(*view);
  }
}

// This loop and the similar ones below walk views_ itself, so unlike in forEachView, what they
// call must not add or remove a view.
void KyViewsManager::PaintAllViews() const {
  for (KyView* view : views_) view->Paint();
}

void KyViewsManager::UpdateAllViews() const {
  for (KyView* view : views_) view->Refresh();
}

void KyViewsManager::RegenAllViews() const {
  for (KyView* view : views_) view->Regen();
}

void KyViewsManager::SetBackgroundColor(COLORREF color) const {
  for (KyView* view : views_) view->SetBackgroundColor(color);
}

// Reaches only the views open at this moment that have a gsView. The result is true even if there
// were none.
bool KyViewsManager::AddDrawable(OdGiDrawable* drawable, OdGsModel* model) const {
  for (KyView* view : views_) {
    if (OdGsView* gsView = view->gsView()) gsView->add(drawable, model);
  }
  return true;
}

bool KyViewsManager::EraseDrawable(OdGiDrawable* drawable) const {
  for (KyView* view : views_) {
    if (OdGsView* gsView = view->gsView()) gsView->erase(drawable);
  }
  return true;
}

void KyViewsManager::AddTracker(OdEdInputTracker* tracker) const {
  if (!tracker) return;
  for (KyView* view : views_) {
    if (OdGsView* gsView = view->gsView()) tracker->addDrawables(gsView);
  }
}

void KyViewsManager::RemoveTracker(OdEdInputTracker* tracker) const {
  if (!tracker) return;
  for (KyView* view : views_) {
    if (OdGsView* gsView = view->gsView()) tracker->removeDrawables(gsView);
  }
}

void KyViewsManager::restoreGsViewPointers() const {
  for (KyView* view : views_) view->RestoreGsViewPointer();
}

void KyViewsManager::updateViewsBorder() const {
  for (KyView* view : views_) view->UpdateViewBorder();
}

// Fitting views to levels and sections

void KyViewsManager::setupViewClippingPlanes(KyView* view) const {
  // An error is shown and goes no further, so addView still completes and the view merely keeps
  // the clipping it had.
  showingErrors(view, kClippingCaption, [&] {
    OdDbObjectId fittedId;
    // A level view takes the current level, and a section view the section named in its viewport's
    // extension. For other types the id stays null, no object opens and no plane is set.
    switch (view->ViewType()) {
      case ViewType::Level: fittedId = document_->Database()->kyGetCurrentLevelId(); break;
      case ViewType::Section: fittedId = sectionOfView(view->viewportId()); break;
      default: break;
    }
    if (const OdDbObjectPtr fitted = fittedId.openObject()) setupViewClippingPlanesBy(view, fitted);
    return true;
  });
}

// Gives false without a box if the view has no gsView, or the object is null, a degenerate section
// or of another kind. True means that camera, coordinate system and planes were all set.
bool KyViewsManager::setupViewParametersBy(KyView* view, const OdDbObject* object) const {
  return showingErrors(view, kFittingCaption, [&] {
    OdGsView* gsView = view->gsView();
    if (!gsView || !object) return false;
    OdGePoint3d target, origin;
    OdGeVector3d direction, up;
    // A level is seen straight down with Y up. For an elevation of 300 and an offset of 20, the
    // target lies at z 300 and the coordinate origin at z 320.
    if (const auto level = KyBaseLevelObject::cast(object)) {
      target = {0.0, 0.0, level->elevation()};
      direction = -OdGeVector3d::kZAxis;
      up = OdGeVector3d::kYAxis;
      origin = {0.0, 0.0, level->elevation() + level->ucsOriginZOffset()};
    } else if (const auto section = KyBaseSectionEntity::cast(object)) {
      // Checked before the line is used, because the directions taken from it below need a line of
      // some length.
      if (section->isDegenerate(KyThresholds::zero_CmTol)) return false;
      target = section->sectionLineLocation().midPoint();
      direction = section->sectionViewDirection();
      up = OdGeVector3d::kZAxis;
      origin = target;
    } else {
      return false;
    }
    // A level view follows its level by its clip planes, its camera and its coordinate system, all of which the
    // view's cache of the drawing follows, and by which level is current, which decides only how entities look: the
    // cache draws again what the new planes show, without every entity of the drawing regenerated.
    if (!KyBaseLevelObject::cast(object)) view->Regen();
    // Direction cross up gives the axis that points right on the screen. For a level, (0,0,-1) x
    // (0,1,0) is (1,0,0); a section seen along +Y with Z up gives (1,0,0) as well.
    view->SetUCS(origin, direction.crossProduct(up).normal(), up);
    // The eye stands a tiny step behind the target, since the two must differ for a direction to
    // be taken from them. Passing the present field size keeps the zoom. This has to precede the
    // clip planes, which read target and position back from gsView.
    gsView->setView(target - direction * 0.0001, target, up, gsView->fieldWidth(), gsView->fieldHeight());
    setupViewClippingPlanesBy(view, object);
    view->PropagateActiveViewChanges(false);
    return true;
  });
}

void KyViewsManager::setupViewClippingPlanesBy(KyView* view, const OdDbObject* object) const {
  OdGsView* gsView = view->gsView();
  if (!gsView || !object) return;
  // The planes follow the camera as it stands now, so a caller that changes the camera must do so
  // first.
  const OdGeVector3d d = (gsView->target() - gsView->position()).normal();
  OdGiPlanarClipBoundary boundary;
  if (const auto level = KyBaseLevelObject::cast(object)) {
    const double e = level->elevation();
    // The two normals face each other, and the slab between the planes stays visible. With
    // elevation 300, top distance 250 and bottom distance -50, and the camera looking down, that
    // is z 250 to 550.
    boundary.planes.push_back({{0.0, 0.0, e + level->topClippingDistance()}, d});
    boundary.planes.push_back({{0.0, 0.0, e + level->bottomClippingDistance()}, -d});
  } else if (const auto section = KyBaseSectionEntity::cast(object)) {
    const OdGeLineSeg3d line = section->sectionLineLocation();
    const OdGeVector3d along = section->sectionLineDirection();
    // The first plane hides what lies before the cut, and the next two bound the view at the ends
    // of the section line. The depth plane is added only when clipping is enabled: looking along
    // +Y from y 0 with a depth of 500, it stands at y 500, facing back.
    boundary.planes.push_back({gsView->target(), d});
    boundary.planes.push_back({line.startPoint(), along});
    boundary.planes.push_back({line.endPoint(), -along});
    if (section->enableClipping()) boundary.planes.push_back({gsView->target() + d * section->clipDepth(), -d});
  }
  // An object that is neither level nor section yields no planes, and the view's present clipping
  // stays.
  if (!boundary.planes.empty()) gsView->setClipping(OdGiClipBoundary(), boundary);
}

// Runs fit on the level view inside one transaction, then zooms and brings the 3D views to the
// same height. An exception ends the transaction with false and is passed on. Without a level view
// or a level nothing is changed, 3D views included.
void KyViewsManager::updateLevelViewBy(const OdDbObjectId& levelId,
                                       const std::function<void(KyView&, const OdDbObject&)>& fit) {
  document_->StartTransaction(true, true);
  try {
    KyView* levels = LevelsView();
    const OdDbObjectPtr level = levelId.openObject();
    if (levels && level) {
      fit(*levels, *level);
      // Fitting can show an error box, during which the view may have been destroyed.
      if (contains(levels)) levels->ZoomExtents();
      updateUCSOriginZcoordOf3DViews(levelId);
    }
  } catch (...) {
    document_->EndTransaction(false, true, true);
    throw;
  }
  document_->EndTransaction(true, true, true);
}

void KyViewsManager::UpdateLevelView(const OdDbObjectId& levelId) {
  updateLevelViewBy(levelId, [this](KyView& view, const OdDbObject& level) { setupViewParametersBy(&view, &level); });
}

void KyViewsManager::UpdateUCSOfLevelView(const OdDbObjectId& levelId) {
  // Moves the coordinate system only; the camera direction and the clip planes stay as they are.
  updateLevelViewBy(levelId, [](KyView& view, const OdDbObject& object) {
    if (const auto level = KyBaseLevelObject::cast(&object)) {
      view.SetUCS({0.0, 0.0, level->ucsOriginZcoord()}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    }
  });
}

void KyViewsManager::updateUCSOriginZcoordOf3DViews(const OdDbObjectId& levelId) const {
  const auto level = levelId.openAs<KyBaseLevelObject>();
  if (!level) return;
  const double z = level->ucsOriginZcoord();
  for (KyView* view : views_) {
    if (view->ViewType() != ViewType::View3D) continue;
    KyUcs ucs = view->gsView() ? view->ucs() : KyUcs{};
    // Only a coordinate system lying flat follows the level. One with X (1,0,0) and Y (0,0,1) has
    // the normal (0,-1,0) and is left alone.
    if (!ucs.xAxis.crossProduct(ucs.yAxis).normal().isParallelTo(OdGeVector3d::kZAxis)) continue;
    // Views already at that height are not updated again. For the others only z changes, so an
    // origin moved in x or y keeps its place.
    if (std::fabs(ucs.origin.z - z) <= KyThresholds::Micron) continue;
    ucs.origin.z = z;
    view->SetUCS(ucs);
    view->PropagateActiveViewChanges(false);
  }
}

// Database events

void KyViewsManager::DbReactorViewportAppend(const OdDbViewportTableRecord* viewport) {
  if (!viewport || GetKyView(viewport->objectId())) return;
  const auto extension = KyBaseViewportExtDicObject::kyGetExtDicObject(viewport);
  const bool section = extension && extension->viewType() == ViewType::Section;
  const bool view3D = extension && extension->viewType() == ViewType::View3D;
  if (section) {
    // The extension was reached through a viewport that may only be read, so it must be opened for
    // writing before the name is set. This happens ahead of the notice, so the host finds the name
    // in place.
    extension->upgradeOpen();
    extension->setViewName(cadhostModule::Instance()->kyGetLocalizedString(kDefaultSectionName));
  }
  const OdDbObjectId viewportId = viewport->objectId();
  document_->OnViewportCreated(viewportId.getHandle());
  // The host makes the view in answer to the notice.
  if (KyView* view = view3D ? GetKyView(viewportId) : nullptr) {
    view->SetViewType3D(ViewType3D::TopSouthEast);
    view->ZoomExtents();
  }
}

void KyViewsManager::DbReactorViewportModified(const OdDbViewportTableRecord* viewport) const {
  if (KyView* view = viewport ? GetKyView(viewport->objectId()) : nullptr) view->OnViewportDataChanged();
}

void KyViewsManager::DbReactorViewportErased(const OdDbViewportTableRecord* viewport, bool erasing) {
  if (!viewport) return;
  const OdDbObjectId viewportId = viewport->objectId();
  // The erasure is being taken back, as by an undo. The host is asked for a view again unless one
  // is still open.
  if (!erasing) {
    if (!GetKyView(viewportId)) document_->OnViewportCreated(viewportId.getHandle());
    return;
  }
  // The view goes first, so a repeated event for this viewport finds none to destroy.
  if (KyView* view = GetKyView(viewportId)) DestroyView(view);
  const auto extension = KyBaseViewportExtDicObject::kyGetExtDicObject(viewport);
  if (extension && extension->viewType() == ViewType::Section) {
    // Erasing the section erases this viewport again; an erased section does not open.
    if (const OdDbObjectPtr section = extension->sectionId().openObject(OdDb::kForWrite)) section->erase();
  }
  document_->OnViewportErased(viewportId.getHandle());
}

void KyViewsManager::DbReactorViewportExtDicModified(const KyBaseViewportExtDicObject* extension) const {
  if (KyView* view = extension ? GetKyView(extension->viewportId()) : nullptr) view->Regen();
}

void KyViewsManager::DbReactorSectionModified(const KyBaseSectionEntity* section) const {
  // A redraw request is no change of the section. An undo is: the camera stays out of undo, so the view must follow
  // the section back itself.
  if (!section || section->isNotifyEnabled()) return;
  // A failed fitting shows a box, and the host may make or destroy views meanwhile.
  forEachView([&](KyView& view) {
    // Several section views can be open, so each is matched through the section id in its
    // viewport's extension.
    if (view.ViewType() == ViewType::Section && sectionOfView(view.viewportId()) == section->objectId()) {
      setupViewParametersBy(&view, section);
    }
  });
}

void KyViewsManager::DbReactorSectionErased(const KyBaseSectionEntity* section, bool erasing) const {
  // Does nothing when an erasure is taken back or when the event comes from an undo.
  if (!section || !erasing || section->isUndoing()) return;
  // Opens an erased viewport too, so that its state can be tested. The test breaks the circle in
  // which an erased viewport erases its section and that section its viewport.
  const OdDbObjectPtr viewport = section->viewportId().openObject(OdDb::kForWrite, true);
  if (viewport && !viewport->isErased()) viewport->erase();
}

// The grips of a section

namespace {

// Counting starts at 1 because moveGripPointsAt uses 0 for an entry without grip data.
enum SectionGrip : int { kStart = 1, kMiddle = 2, kEnd = 3, kDepth = 4, kTurn = 5 };

// Only the part of the drag along the view direction counts: its size is the depth, and a drag to the other side
// turns the section round. A drag that also changes height must neither turn it nor deepen it.
void dragSectionDepth(KyBaseSectionEntity& section, const OdGeVector3d& offset) {
  const OdGePoint3d middle = section.sectionLineLocation().midPoint();
  // Projecting onto the plane across the section line drops the part of the drag that runs along
  // the line.
  const OdGePlane plane(middle, section.sectionLineDirection());
  OdGePoint3d projected;
  if (!plane.project(section.sectionClipDepthLocation() + offset, projected)) return;
  // The dot product then drops the height. Seen along +Y, with the grip 500 in front of the
  // middle, a drag of (30,-700,40) gives -200: the depth becomes 200 and the section turns round.
  const double along = (projected - middle).dotProduct(section.sectionViewDirection());
  // A drag that ends on the line itself would mean a depth of zero, so the section keeps its old
  // one.
  if (std::fabs(along) <= OdGeContext::gTol.equalPoint()) return;
  section.setClipDepth(std::fabs(along));
  if (along < 0.0) section.setInvertViewDirection(!section.invertViewDirection());
}

}  // namespace

OdResult KyViewsManager::getGripPoints(const KyBaseSectionEntity* section, OdDbGripDataPtrArray& grips, double,
                                       int gripSize, const OdGeVector3d&, int) {
  if (!section) return OdResult::kInvalidInput;
  // Without a usable line there is nowhere to put the grips.
  if (section->isDegenerate(KyThresholds::zero_CmTol)) return OdResult::kNotApplicable;
  const OdDbObjectId id = section->objectId(), levelId = section->ownedLevelId();
  const OdGeLineSeg3d line = section->sectionLineLocation();
  const OdGeVector3d viewDirection = section->sectionViewDirection();
  grips.push_back(KyGripAppData::createStretchableGripPoint(id, line.startPoint(), levelId, kStart));
  grips.push_back(KyGripAppData::createMovableGripPoint(id, line.midPoint(), levelId, kMiddle));
  grips.push_back(KyGripAppData::createStretchableGripPoint(id, line.endPoint(), levelId, kEnd));
  if (section->enableClipping()) {
    grips.push_back(KyGripAppData::createMovableGripPoint(id, section->sectionClipDepthLocation(), levelId, kDepth));
  }
  // So many drawing units, not pixels, in front of the line; but where that is about as deep as the section looks
  // (the default depth and grip size are alike), halfway to the depth grip, which would hide it.
  double turnOffset = double(gripSize);
  // For a grip size of 100, a depth of 120 differs by 20, less than 50, so the grip moves to 60. A
  // depth of 300 differs by 200, and the grip stays at 100.
  if (section->enableClipping() && std::fabs(section->clipDepth() - turnOffset) < turnOffset / 2.0) {
    turnOffset = section->clipDepth() / 2.0;
  }
  grips.push_back(KyGripAppData::createLeftClickableGripPoint(id, line.midPoint() + viewDirection * turnOffset, levelId,
                                                              kTurn, -viewDirection));
  return OdResult::kOk;
}

// Only the turn grip acts on a click. The others give kOk with the section unchanged.
OdResult KyViewsManager::hotGripPointFunc(KyBaseSectionEntity* section, OdDbGripData* grip) {
  const KyGripAppData* data = KyGripAppData::of(grip);
  if (!section || !data || data->index() != kTurn) return OdResult::kOk;
  section->setInvertViewDirection(!section->invertViewDirection());
  return OdResult::kGripHandled;
}

OdResult KyViewsManager::moveGripPointsAt(KyBaseSectionEntity* section, const OdArray<void*>& appData,
                                          const OdGeVector3d& offset, int) {
  if (!section) return OdResult::kInvalidInput;
  // Each case works from this original line and not from the running result, so grips dragged
  // together do not add up: start, middle and end moved by 10 shift the line by 10, not 20.
  const OdGeLineSeg3d line = section->sectionLineLocation();
  OdGePoint3d start = line.startPoint(), end = line.endPoint();
  for (const void* entry : appData) {
    const KyGripAppData* grip = KyGripAppData::fromAppData(entry);
    switch (grip ? grip->index() : 0) {
      case kDepth: dragSectionDepth(*section, offset); break;
      case kStart: start = line.startPoint() + offset; break;
      case kMiddle:
        start = line.startPoint() + offset;
        end = line.endPoint() + offset;
        break;
      case kEnd: end = line.endPoint() + offset; break;
      // Entries without grip data and the turn grip, which cannot be dragged, end the call before
      // the line is set.
      default: return OdResult::kInvalidInput;
    }
  }
  // Dragging one end onto the other would leave a line without length or direction, so the old
  // line is kept and the call still gives kOk.
  if (!start.isEqualTo(end)) section->setSectionLineLocation(OdGeLineSeg3d(start, end));
  return OdResult::kOk;
}
