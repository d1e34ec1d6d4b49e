/*
 * Shows the viewports of a drawing in desktop windows and plays a person's input into them.
 * Notices from the drawing lead to show and forget, which keep a window, a view and a paint
 * context for each shown viewport. Input methods hand an event to the view and then pump the
 * queue, where paints reach windowProcedure and through its context the right view. The view
 * callbacks carry no owner, so they report through two global pointers to the Windows object that
 * last made a view.
 */
#include "host/windows.h"

#include <drawkit/graphics/raster_image.h>

#include <base/files.h>
#include <base/text.h>

#include "host/error.h"

namespace host {

namespace {

// Only the window procedure knows which view a paint is for.
struct WindowContext {
  // Null while the view is being created, so a paint that arrives that early is ignored.
  KyView* view = nullptr;
};

void windowProcedure(const MSG* message, void* context) {
  auto* window = static_cast<WindowContext*>(context);
  if (message->message == WM_PAINT && window && window->view) KyViewOnPaint(window->view);
}

// Points into the Shared of the object that last made a view, and is null when there is none.
std::vector<MouseCursorType>* g_cursorTypes = nullptr;

void cursorTypeChanged(MouseCursorType type) {
  if (g_cursorTypes) g_cursorTypes->push_back(type);
}

std::optional<std::array<double, 3>>* g_mousePoint = nullptr;

// Each report replaces the one before, unlike the cursor types, which pile up until they are
// taken.
void mousePointChanged(double x, double y, double z, bool, double, double, double) {
  if (g_mousePoint) *g_mousePoint = std::array{x, y, z};
}

}  // namespace

// What the listener of the drawing shares with this object, which may go first.
struct Windows::Shared {
  Windows* owner = nullptr;
  std::map<Handle, Shown> shown;
  // Held by pointer because the window keeps the address of its context, which must not change
  // when it moves into the map.
  std::map<Handle, std::unique_ptr<WindowContext>> contexts;
  std::vector<MouseCursorType> cursorTypes;
  std::optional<std::array<double, 3>> mousePoint;
};

Windows::Windows(Drawing& drawing, int width, int height, std::optional<ViewType> only)
    : drawing_(drawing), width_(width), height_(height), shared_(std::make_shared<Shared>()) {
  shared_->owner = this;
  // The listener is not removed when this object goes. It holds a weak pointer, so a later notice
  // finds nothing and returns.
  drawing_.addListener([weak = std::weak_ptr<Shared>(shared_)](const Notice& notice) {
    const std::shared_ptr<Shared> shared = weak.lock();
    if (!shared || !shared->owner) return;
    // `only` is not asked here: a viewport announced later is shown whatever its kind.
    if (notice.kind == Notice::kViewportCreated) shared->owner->show(notice.value);
    if (notice.kind == Notice::kViewportErased) shared->owner->forget(notice.value);
  });
  // Without a document or a current level no views are made yet; viewports then come through the
  // listener.
  if (static_cast<KyDocument*>(drawing_) && KyGetDocumentCurrentLevelId(drawing_) != 0) {
    for (const Handle viewport : drawing_.viewports().handles()) {
      if (!only || viewport == drawing_.viewport(*only)) show(viewport);
    }
  }
  pumpMessages();
}

Windows::~Windows() {
  for (auto& [viewport, shown] : shared_->shown) {
    KyDestroyView(shown.view);
    DesktopDestroyWindow(shown.window);
  }
  shared_->shown.clear();
  shared_->owner = nullptr;
  // Cleared only if still its own: when a second Windows has taken the callbacks over, destroying
  // the first must not silence it.
  if (g_cursorTypes == &shared_->cursorTypes) g_cursorTypes = nullptr;
  if (g_mousePoint == &shared_->mousePoint) g_mousePoint = nullptr;
}

void Windows::show(Handle viewport) {
  // A second request for the same viewport does nothing, so a notice and a direct call may
  // overlap.
  if (shared_->shown.contains(viewport)) return;
  auto context = std::make_unique<WindowContext>();
  const HWND window = DesktopCreateWindow(&windowProcedure, context.get());
  char16_t error[base::kTextCapacity] = {};
  KyView* view = KyCreateView(drawing_, window, viewport, error);
  // The window must not outlive the failed attempt, so it goes before the throw. Without an error
  // text the viewport just stays without a view, and view() gives null for it.
  if (!view) {
    DesktopDestroyWindow(window);
    if (error[0] != 0) throw Error(base::ToUtf8String(base::textOf(error)));
    return;
  }
  context->view = view;
  shared_->contexts[viewport] = std::move(context);
  shared_->shown[viewport] = {window, view};
  KyViewCallbacks callbacks;
  callbacks.mouseCursorType = &cursorTypeChanged;
  callbacks.mousePoint3D = &mousePointChanged;
  KySetViewCallbacks(view, &callbacks);
  g_cursorTypes = &shared_->cursorTypes;
  g_mousePoint = &shared_->mousePoint;
  const KyViewRectangle rectangle(width_, height_);
  // Nothing is pumped here, so paints that this queues wait for the next pumpMessages.
  KyViewOnResize(view, &rectangle);
}

void Windows::forget(Handle viewport) {
  const auto found = shared_->shown.find(viewport);
  if (found == shared_->shown.end()) return;
  // The core has destroyed the view already.
  DesktopDestroyWindow(found->second.window);
  // The context goes after its window, whose procedure was given its address.
  shared_->contexts.erase(viewport);
  shared_->shown.erase(found);
}

// The view must go first, as forget takes it for destroyed and removes just the window and the
// records. An unknown viewport is ignored.
void Windows::destroy(Handle viewport) {
  if (KyView* shown = view(viewport)) {
    KyDestroyView(shown);
    forget(viewport);
  }
}

KyView* Windows::view(Handle viewport) const {
  const auto found = shared_->shown.find(viewport);
  return found == shared_->shown.end() ? nullptr : found->second.view;
}

HWND Windows::window(Handle viewport) const {
  const auto found = shared_->shown.find(viewport);
  return found == shared_->shown.end() ? nullptr : found->second.window;
}

std::vector<Handle> Windows::viewports() const {
  std::vector<Handle> handles;
  for (const auto& [viewport, shown] : shared_->shown) handles.push_back(viewport);
  return handles;
}

// Runs until the queue is empty, so messages posted while another is being answered are handled
// too.
void Windows::pumpMessages() {
  MSG message;
  while (PeekMessageW(&message)) DispatchMessageW(&message);
}

void Windows::mouseDown(KyView* view, MouseButtons button, int x, int y) {
  const KyViewMouseEventArgs event{button, x, y, 0};
  KyViewOnMouseDown(view, &event);
  pumpMessages();
}

void Windows::mouseUp(KyView* view, MouseButtons button, int x, int y) {
  const KyViewMouseEventArgs event{button, x, y, 0};
  KyViewOnMouseUp(view, &event);
  pumpMessages();
}

void Windows::mouseMove(KyView* view, int x, int y) {
  const KyViewMouseEventArgs event{MouseButtons::None, x, y, 0};
  KyViewOnMouseMove(view, &event);
  pumpMessages();
}

// The queue is pumped after the press and again after the release, so what the press posts is
// answered before the button goes up.
void Windows::click(KyView* view, int x, int y) {
  mouseDown(view, MouseButtons::Left, x, y);
  mouseUp(view, MouseButtons::Left, x, y);
}

void Windows::wheel(KyView* view, int x, int y, int delta) {
  const KyViewMouseEventArgs event{MouseButtons::None, x, y, delta};
  KyViewOnMouseWheel(view, &event);
  pumpMessages();
}

void Windows::doubleClick(KyView* view, MouseButtons button, int x, int y) {
  const KyViewMouseEventArgs event{button, x, y, 0};
  KyViewOnMouseDoubleClick(view, &event);
  pumpMessages();
}

void Windows::keyDown(KyView* view, std::uint32_t keyCode, bool modifier1, bool modifier2, bool modifier3) {
  const KyViewKeyEventArgs event{keyCode, modifier1, modifier2, modifier3};
  KyViewOnKeyDown(view, &event);
  pumpMessages();
}

void Windows::keyPress(KyView* view, char16_t character) {
  const KyViewKeyPressEventArgs event{character, 0};
  KyViewOnKeyPress(view, &event);
  pumpMessages();
}

// Sends no event and pumps nothing, so set the key before the input it should affect, and release
// it afterwards.
void Windows::holdKey(int virtualKey, bool down) { DesktopSetKeyState(virtualKey, down); }

void Windows::savePicture(KyView* view, const std::filesystem::path& path) {
  HWND window = nullptr;
  for (const auto& [viewport, shown] : shared_->shown) {
    if (shown.view == view) window = shown.window;
  }
  if (!window) throw Error("That view is not shown");
  pumpMessages();
  // Painted directly, since the queue may have held no paint for this view.
  KyViewOnPaint(view);
  int32_t width = 0, height = 0;
  // The first call has no buffer and only asks for the size: 800 by 500 needs 400000 pixels. If
  // the size stays 0, the empty buffer leads to the error below.
  DesktopCopyPixels(window, nullptr, 0, &width, &height);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (pixels.empty() || !DesktopCopyPixels(window, pixels.data(), pixels.size(), &width, &height)) {
    throw Error("The window shows nothing");
  }
  OdGiRasterImage(width, height, std::move(pixels)).writePng(base::fromPath(path));
}

// The exchange leaves an empty list, so each report is handed out once.
std::vector<MouseCursorType> Windows::takeCursorTypes() { return std::exchange(shared_->cursorTypes, {}); }

std::optional<std::array<double, 3>> Windows::takeMousePoint() { return std::exchange(shared_->mousePoint, {}); }

}  // namespace host
