/*
 * Keeps the list of views, has them painted into one frame and copies that to a window. The state
 * is shared by a device and those built on it, so a view added through one is shown by all of
 * them. update() makes the frame fit the size, paints the visible views in list order, draws their
 * borders and then presents the result. Resizing only notes the new size and clears the valid flag
 * until the next update.
 */
#include <desktop/desktop.h>
#include <drawkit/graphics/device.h>

#include <algorithm>
#include <cstdlib>

#include "platform/drawkit/graphics/view/view_state.h"

using drawkit::graphics::Canvas;
using drawkit::graphics::DeviceState;

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdGsDevice);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdGsModule);

namespace {

const drawkit::BuiltInModule<OdGsModule> kDeviceModules[] = {
    drawkit::BuiltInModule<OdGsModule>{u"WinOpenGL.txv"}, drawkit::BuiltInModule<OdGsModule>{u"WinDirectX.txv"},
    drawkit::BuiltInModule<OdGsModule>{u"WinGDI.txv"}, drawkit::BuiltInModule<OdGsModule>{u"WinGLES2.txv"}};

constexpr char16_t kWindowProperty[] = u"WindowHWND";
constexpr std::int64_t kLongestSide = 16384;

// The corners may come in either order: 0 and 800 give 800 both ways. The limit is applied before
// the cast, so the result fits an int.
int sideBetween(std::int64_t a, std::int64_t b) { return static_cast<int>(std::min(std::abs(a - b), kLongestSide)); }

// Without a handle in the properties, or without pixels for the window, the frame is still
// complete and can be had from snapshot().
void present(const Canvas& frame, const OdRxDictionary& properties) {
  const OdRxVariantPtr handle = OdRxVariant::cast(properties.getAt(kWindowProperty));
  if (!handle) return;
  const auto window = reinterpret_cast<HWND>(handle->get<std::int64_t>());
  if (std::uint32_t* pixels = AcquireWindowPixels(window, frame.width(), frame.height())) {
    std::ranges::copy(frame.pixels(), pixels);
  }
}

}  // namespace

DeviceState::DeviceState() : properties(create<OdRxDictionary>()) {
  properties->putAt(kWindowProperty, create<OdRxVariant>(std::int64_t{0}));
  properties->putAt(u"WindowHDC", create<OdRxVariant>(std::int64_t{0}));
  properties->putAt(u"DrawDragging", create<OdRxVariant>(false));
  properties->putAt(u"BlendingMode", create<OdRxVariant>(true));
}

// Views may outlive the state, and they hold a plain pointer to it.
DeviceState::~DeviceState() {
  for (const OdGsViewPtr& view : views) view->state().setDevice(nullptr);
}

OdGsDevice::OdGsDevice() : state_(std::make_shared<DeviceState>()) { state_->fronts.push_back(this); }

// The context replaces the one of the underlying device too, since both use the same state. That
// state lives until the last of its devices is gone.
OdGsDevice::OdGsDevice(OdGsDevice& underlying, OdGiContext* context) : state_(underlying.state_) {
  state_->context = context;
  state_->fronts.push_back(this);
}

OdGsDevice::~OdGsDevice() { std::erase(state_->fronts, this); }

OdRxDictionaryPtr OdGsDevice::properties() const { return state_->properties; }

void OdGsDevice::update() {
  DeviceState& state = *state_;
  if (!state.frame || state.frame->width() != state.width || state.frame->height() != state.height) {
    state.frame.emplace(state.width, state.height);
  }
  Canvas& frame = *state.frame;

  // The copy holds references, so the views stay alive and the list stays the same while they
  // paint.
  std::vector<OdGsViewPtr> shown = state.views;
  std::erase_if(shown, [](const OdGsViewPtr& view) { return !view->isVisible(); });
  // The first view paints the background itself, which it may have kept from the last frame.
  if (shown.empty()) frame.clear({state.background});
  std::exception_ptr firstFailure;
  for (const OdGsViewPtr& view : shown) {
    const bool first = view == shown.front();
    const std::exception_ptr failure = view->state().paint(frame, state.palette, state.background, first);
    // A failure in one view does not stop the others. The first is thrown at the very end, when
    // the frame has been presented and marked valid.
    if (!firstFailure) firstFailure = failure;
  }
  // A separate pass, so that no view paints over the border of an earlier one.
  for (const OdGsViewPtr& view : shown) {
    const auto& settings = view->state().settings();
    if (settings.borderShown) frame.frame(settings.borderColor, settings.borderWidth);
  }

  present(frame, *state.properties);
  state.valid = true;
  if (firstFailure) std::rethrow_exception(firstFailure);
}

void OdGsDevice::invalidate() { state_->valid = false; }
bool OdGsDevice::isValid() const { return state_->valid; }

// Null before the first update. The pixels are copied, so later updates leave the image alone.
OdGiRasterImagePtr OdGsDevice::snapshot() const {
  if (!state_->frame) return nullptr;
  const Canvas& frame = *state_->frame;
  return std::make_shared<OdGiRasterImage>(frame.width(), frame.height(),
                                           std::vector(frame.pixels().begin(), frame.pixels().end()));
}

void OdGsDevice::onSize(const OdGsDCRect& rect) {
  const int width = sideBetween(rect.min.x, rect.max.x);
  const int height = sideBetween(rect.min.y, rect.max.y);
  // A rectangle without area keeps the former size, so the frame has at least one pixel each way.
  if (width == 0 || height == 0) return;
  state_->width = width;
  state_->height = height;
  invalidate();
}

OdRgb OdGsDevice::backgroundColor() const { return state_->background; }
void OdGsDevice::setBackgroundColor(OdRgb color) { state_->background = color; }
void OdGsDevice::setLogicalPalette(const OdPalette& palette) { state_->palette = palette; }

// The view gets the context but belongs to no device until addView().
OdGsViewPtr OdGsDevice::createView(const OdGsClientViewInfo& info) const {
  return drawkit::create<OdGsView>(state_->context.get(), info);
}

void OdGsDevice::addView(OdGsView* view) {
  if (!view) throw OdError(OdResult::kInvalidInput);
  // Erasing the view from its former device may drop the last other reference to it.
  const OdGsViewPtr held = view;
  if (OdGsDevice* other = view->device()) other->eraseView(view);
  state_->views.push_back(held);
  view->state().setDevice(state_.get());
}

bool OdGsDevice::eraseView(OdGsView* view) {
  if (!view || view->state().device() != state_.get()) return false;
  // Must come before the erasure, which may destroy the view.
  view->state().setDevice(nullptr);
  std::erase_if(state_->views, [&](const OdGsViewPtr& held) { return held.get() == view; });
  return true;
}

int OdGsDevice::numViews() const { return static_cast<int>(state_->views.size()); }

OdGsView* OdGsDevice::viewAt(int index) const {
  if (index < 0 || index >= numViews()) throw OdError(OdResult::kInvalidIndex);
  return state_->views[index];
}

OdGsModelPtr OdGsDevice::createModel() const { return drawkit::create<OdGsModel>(); }
