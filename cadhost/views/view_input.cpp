#include <cadhost/commands/user_io.h>
#include <cadhost/commands/zoom.h>
#include <cadhost/document/document.h>
#include <cadhost/views/dimension_previews.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/navigation_cube.h>
#include <cadhost/views/orbit_tracker.h>
#include <cadhost/views/view.h>
#include <cadhost/views/view_overlays.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/levels/level_object.h>
#include <drawkit/graphics/abstract_view.h>
#include <drawkit/graphics/layout_helper.h>

#include "cadhost/views/view_presets.h"

namespace {

constexpr std::uint32_t kTakePointAsPicked = 0x02;
constexpr std::uint32_t kAcceptsTypedNumbers = 0x400;
constexpr double kWheelFactor = 0.9;
constexpr double kExtentsMargin = 1.02;

constexpr char16_t kEraseKeyword[] = u"KYERASE";
constexpr char16_t kVerticalTrackingKeyword[] = u"KYVERTICALTRACKING";

enum Key : std::uint32_t {
  kKeyNone = 0,
  kKeyEscape = 27,
  kKeyDelete = 46,
  kKeyDigit0 = 48,
  kKeyDigit9 = 57,
  kKeyPad0 = 96,
  kKeyPad9 = 105,
  kKeyPadMinus = 109,
  kKeyF5 = 116,
  kKeyF6 = 117,
  kKeyMinus = 189,
};

constexpr char16_t kCharEnter = 13;
constexpr char16_t kCharEscape = 27;

bool isHeld(int key) { return GetKeyState(key) < 0; }

bool requestPending(const KyUserIO& userIO) { return userIO.requestType() != KyUserIO::RequestType::None; }

// The digit of a key of the number row or the pad, or -1.
int digitOf(std::uint32_t keyCode) {
  if (keyCode >= kKeyDigit0 && keyCode <= kKeyDigit9) return static_cast<int>(keyCode - kKeyDigit0);
  if (keyCode >= kKeyPad0 && keyCode <= kKeyPad9) return static_cast<int>(keyCode - kKeyPad0);
  return -1;
}

// Modifier and a digit: the six faces, then four corners from above.
constexpr ViewType3D kDigitPresets[10] = {ViewType3D::TopSouthWest, ViewType3D::Top,          ViewType3D::Bottom,
                                          ViewType3D::South,        ViewType3D::North,        ViewType3D::West,
                                          ViewType3D::East,         ViewType3D::TopNorthEast, ViewType3D::TopNorthWest,
                                          ViewType3D::TopSouthEast};

}  // namespace

// Mouse

void KyView::OnMouseDown(const KyViewMouseEventArgs& event) {
  lastMouseEvent_ = event;
  switch (event.button) {
    case MouseButtons::Left: onLeftButtonDown(event); break;
    case MouseButtons::Middle: onMiddleButtonDown(event); break;
    default: break;
  }
}

void KyView::onLeftButtonDown(const KyViewMouseEventArgs& event) {
  if (!IsActiveView()) {
    views_->SetActiveView(this);
    return;
  }
  KyUserIO& userIO = CommandController();
  OdGePoint3d point = ToEyeToWorld(event.x, event.y);
  switch (userIO.requestType()) {
    case KyUserIO::RequestType::None: {
      Ky3DCube* navigation = cube();
      const bool onCube = navigation && navigation->isVisible() && navigation->setValue(point, false);
      if (!onCube && Editor().OnMouseDown(event)) views_->UpdateAllViews();
      Refresh();
      break;
    }
    case KyUserIO::RequestType::Point: {
      if (!projectInput(point)) return;
      OdGePoint3d adjusted = point;
      Editor().AdjustInputPoint(point, adjusted);
      userIO.setResponse(adjusted);
      break;
    }
    case KyUserIO::RequestType::String: break;
  }
}

void KyView::onMiddleButtonDown(const KyViewMouseEventArgs& event) {
  if (isHeld(VK_SHIFT) && ViewType() == ::ViewType::View3D && gsView_) {
    EnableMouseCursorVisible(false, MouseCursorType::Orbiting);
    KyOrbit3DTracker& orbit = orbitTracker();
    orbit.addDrawables(gsView_);
    const OdGePoint3d pressed = ToEyeToWorld(event.x, event.y);
    orbit.Init(gsView_, pressed, isHeld(VK_CONTROL) ? &pressed : nullptr);
  } else {
    EnableMouseCursorVisible(false, MouseCursorType::Panning);
  }
  Refresh();
}

bool KyView::projectInput(OdGePoint3d& point) const {
  return (CommandController().inputOptions() & kTakePointAsPicked) != 0 || ToUcsToWorld(point);
}

void KyView::OnMouseMove(const KyViewMouseEventArgs& event) {
  if (event.x == lastMouseEvent_.x && event.y == lastMouseEvent_.y) return;
  const OdGePoint3d point = ToEyeToWorld(event.x, event.y);
  switch (lastMouseEvent_.button) {
    case MouseButtons::Middle:
      dragCamera(event, point);
      moveCursor(point, true);
      break;
    case MouseButtons::None:
    case MouseButtons::Left:
      if (!IsActiveView()) return;
      track(event, point);
      break;
    default:
      // A right drag answers nothing, but the tracker follows it.
      lastMouseEvent_.x = event.x;
      lastMouseEvent_.y = event.y;
      feedTracker(point);
      moveCursor(point, true);
      break;
  }
  views_->UpdateAllViews();
}

void KyView::dragCamera(const KyViewMouseEventArgs& event, const OdGePoint3d& point) {
  if (isHeld(VK_SHIFT)) {
    orbitTracker().setValue(point);
    PropagateActiveViewChanges(false);
  } else {
    Dolly(event.x - lastMouseEvent_.x, event.y - lastMouseEvent_.y);
  }
  lastMouseEvent_.x = event.x;
  lastMouseEvent_.y = event.y;
}

void KyView::track(const KyViewMouseEventArgs& event, OdGePoint3d point) {
  KyUserIO& userIO = CommandController();
  bool showCrossHair = true;
  bool feedsTracker = true;
  OdGePoint3d tracked = point;
  // The cross-hair and the host are given the point on the working plane, when the plane is in sight.
  switch (userIO.requestType()) {
    case KyUserIO::RequestType::None: {
      feedsTracker = false;
      if (!projectInput(point)) break;
      Ky3DCube* navigation = cube();
      if (navigation && navigation->isVisible() && navigation->setValue(point, true)) {
        showCrossHair = false;
        navigation->invalidateGsModel();
        alignDrawablesViewParameters();
      } else {
        Editor().OnMouseMove(event);
      }
      break;
    }
    case KyUserIO::RequestType::Point: {
      if (projectInput(point)) {
        OdGePoint3d picked = point;
        tracked = point;
        Editor().AdjustInputPoint(picked, tracked);
      }
      break;
    }
    case KyUserIO::RequestType::String: break;
  }
  lastMouseEvent_.x = event.x;
  lastMouseEvent_.y = event.y;
  if (feedsTracker) feedTracker(tracked);
  moveCursor(point, showCrossHair);
}

void KyView::feedTracker(const OdGePoint3d& point) {
  KyEditorObject& editor = Editor();
  if (auto* tracker = dynamic_cast<OdEdPointTracker*>(editor.currentTracker())) tracker->setValue(point);
  if (KyAlignedDimensionDrawable* preview = editor.dimensionPreview()) preview->setEndPoint(point);
}

void KyView::moveCursor(const OdGePoint3d& point, bool shown) {
  KyMouseCursor& crossHair = cursor();
  if (cursorEnabled_ && crossHair.isVisible() != shown) showCursorIfActive(shown);
  if (crossHair.isVisible()) {
    crossHair.setValue(point);
    OnNotifyMousePoint3D(point);
  }
}

void KyView::OnMouseUp(const KyViewMouseEventArgs& event) {
  lastMouseEvent_ = event;
  lastMouseEvent_.button = MouseButtons::None;
  if (event.button != MouseButtons::Middle) return;
  EnableMouseCursorVisible(true, MouseCursorType::Hidden);
  KyOrbit3DTracker& orbit = orbitTracker();
  if (gsView_) orbit.removeDrawables(gsView_);
  // A later pan with Shift must not jump back to this orbit's camera.
  orbit.Reset();
  Refresh();
}

void KyView::OnMouseWheel(const KyViewMouseEventArgs& event) {
  zoomOn(event.x, event.y, event.delta < 1 ? kWheelFactor : 1.0 / kWheelFactor);
}

void KyView::zoomOn(int x, int y, double factor) {
  if (!gsView_) return;
  zoomViewAtPoint(gsView_, x, y, factor);
  PropagateActiveViewChanges(false);
  Paint();
}

void KyView::ZoomOnMousePos(double factor) { zoomOn(lastMouseEvent_.x, lastMouseEvent_.y, factor); }

void KyView::OnMouseDoubleClick(const KyViewMouseEventArgs& event) {
  if (!IsActiveView()) views_->SetActiveView(this);
  if (event.button == MouseButtons::Middle) ZoomExtents();
}

// Keys

void KyView::OnKeyDown(const KyViewKeyEventArgs& event) {
  const std::uint32_t key = event.keyCode;
  if (event.modifier3) {
    if (const int digit = digitOf(key); digit >= 0) {
      SetViewType3D(kDigitPresets[digit]);
      return;
    }
  }
  KyUserIO& userIO = CommandController();
  switch (key) {
    case kKeyNone:
    case kKeyEscape: return;
    case kKeyDelete:
      if (requestPending(userIO)) {
        userIO.setResponse(OdString(kEraseKeyword));
      } else {
        Document()->EraseSelectedEntities();
      }
      return;
    case kKeyF5: onRefreshKey(event); return;
    case kKeyF6:
      if (requestPending(userIO)) {
        userIO.setResponse(OdString(kVerticalTrackingKeyword));
        // Moved by a pixel, so that the tracker shows the change at once.
        KyViewMouseEventArgs moved = lastMouseEvent_;
        moved.x += 1;
        moved.y += 1;
        OnMouseMove(moved);
      }
      return;
    default:
      if ((userIO.inputOptions() & kAcceptsTypedNumbers) && callbacks_.requestForAString) startTypedNumber(key);
      return;
  }
}

void KyView::onRefreshKey(const KyViewKeyEventArgs& event) {
  const bool first = event.modifier1 != 0, second = event.modifier2 != 0;
  if (first && second) {
    views_->RegenAllViews();
  } else if (first) {
    Regen();
  } else if (second) {
    views_->PaintAllViews();
  } else {
    Paint();
  }
}

void KyView::startTypedNumber(std::uint32_t keyCode) const {
  char16_t first = 0;
  if (const int digit = digitOf(keyCode); digit >= 0) {
    first = static_cast<char16_t>(u'0' + digit);
  } else if (keyCode == kKeyPadMinus || keyCode == kKeyMinus) {
    first = u'-';
  } else {
    return;
  }
  callbacks_.requestForAString(u"", first, lastMouseEvent_.x, lastMouseEvent_.y);
}

void KyView::OnKeyPress(const KyViewKeyPressEventArgs& event) {
  KyUserIO& userIO = CommandController();
  if (event.keyChar == kCharEnter) {
    if (requestPending(userIO)) userIO.setResponse(OdString());
  } else if (event.keyChar == kCharEscape) {
    const bool pending = requestPending(userIO);
    userIO.cancelResponse();
    if (!pending && Editor().ClearSelection(true)) views_->PaintAllViews();
  }
}

// Navigation

void KyView::ZoomExtents() {
  if (gsView_) {
    const OdAbstractViewPEPtr protocol(gsView_);
    OdGeExtents3d eyeBox;
    if (!protocol->viewExtents(gsView_, eyeBox)) {
      OdGePoint3d low(-1, -1, -1), high(50, 50, 10);
      if (ViewType() == ::ViewType::Level) {
        if (const auto level = Document()->Database()->kyGetCurrentLevelId().openAs<KyBaseLevelObject>()) {
          low.z = high.z = level->elevation();
        }
      }
      eyeBox = OdGeExtents3d::around(low, high).transformBy(gsView_->viewingMatrix());
    }
    protocol->zoomExtents(gsView_, &eyeBox, kExtentsMargin);
    PropagateActiveViewChanges(false);
    Paint();
  }
  device_->invalidate();
  InvalidateCallback();
}

void KyView::Dolly(int dx, int dy) {
  if (!gsView_) return;
  const OdGeMatrix3d toEye = (gsView_->screenMatrix() * gsView_->projectionMatrix()).inverse();
  gsView_->dolly(toEye * OdGeVector3d(-dx, -dy, 0.0));
  PropagateActiveViewChanges(false);
}

ViewType3D KyView::GetViewType3D() const {
  if (!gsView_) return ViewType3D::None;
  const OdGeVector3d direction = gsView_->position() - gsView_->target();
  const auto& presets = ky_views::viewPresets();
  for (std::size_t index = 0; index < presets.size(); ++index) {
    const OdGeVector3d& eye = presets[index].eye;
    if (direction.isParallelTo(eye) && direction.dotProduct(eye) > 0.0) return static_cast<ViewType3D>(index);
  }
  return ViewType3D::None;
}

void KyView::SetViewType3D(ViewType3D preset) {
  const auto index = static_cast<std::size_t>(preset);
  if (index >= ky_views::kPresetCount || preset == GetViewType3D()) return;
  const ky_views::ViewPreset& values = ky_views::viewPresets()[index];
  SetViewType3D(OdGePoint3d::kOrigin + values.eye, values.up, values.ucsX, values.ucsY);
}

void KyView::SetViewType3D(const OdGePoint3d& camera, const OdGeVector3d& up, const OdGeVector3d& ucsXAxis,
                           const OdGeVector3d& ucsYAxis) {
  if (ViewType() != ::ViewType::View3D) return;
  if (!gsView_) {
    ZoomExtents();
    return;
  }
  if (!ucsXAxis.isZeroLength() && !ucsYAxis.isZeroLength()) SetUCS(ucs().origin, ucsXAxis, ucsYAxis);
  gsView_->setView(camera, OdGePoint3d::kOrigin, up, gsView_->fieldWidth(), gsView_->fieldHeight(),
                   gsView_->isPerspective() ? OdGsView::kPerspective : OdGsView::kParallel);
  PropagateActiveViewChanges(false);
  ZoomExtents();
}
