#include <algorithm>

#include "platform/desktop/state.h"

namespace desktop {
namespace {

constexpr int32_t kMaxWindowSide = 16384;

std::mutex stateMutex;

// Never destroyed: the core's own statics still write debug output while the process ends.
State& theState() {
  static State* const state = new State;
  return *state;
}

}  // namespace

LockedState::LockedState() : state_(theState()), lock_(stateMutex) {}

}  // namespace desktop

using desktop::LockedState;
using desktop::Window;

HWND DesktopCreateWindow(DesktopWindowProcedure procedure, void* context) {
  const LockedState state;
  const auto handle = reinterpret_cast<HWND>(++state->lastHandle);
  state->windows.emplace(handle, Window{procedure, context, desktop::queueOfThisThread()});
  return handle;
}

void DesktopDestroyWindow(HWND handle) {
  const LockedState state;
  const Window* window = state->find(handle);
  if (!window) return;
  std::erase_if(*window->queue, [&](const MSG& message) { return message.hwnd == handle; });
  state->windows.erase(handle);
}

void DesktopSetActiveWindow(HWND handle) { LockedState()->activeWindow = handle; }

HWND GetActiveWindow() {
  const LockedState state;
  return state->find(state->activeWindow) ? state->activeWindow : nullptr;
}

void DesktopSetWindowOrigin(HWND handle, POINT onScreen) {
  const LockedState state;
  if (Window* window = state->find(handle)) window->origin = onScreen;
}

bool ClientToScreen(HWND handle, POINT* point) {
  const LockedState state;
  const Window* window = state->find(handle);
  if (!window || !point) return false;
  point->x += window->origin.x;
  point->y += window->origin.y;
  return true;
}

// A window has one buffer to draw in, so its device context needs no state of its own.
HDC GetDC(HWND handle) { return LockedState()->find(handle) ? reinterpret_cast<HDC>(handle) : nullptr; }

bool ReleaseDC(HWND handle, HDC context) { return context && context == GetDC(handle); }

uint32_t* AcquireWindowPixels(HWND handle, int32_t width, int32_t height) {
  const LockedState state;
  Window* window = state->find(handle);
  if (!window || std::min(width, height) < 1 || std::max(width, height) > desktop::kMaxWindowSide) return nullptr;
  window->pixels.resize(static_cast<size_t>(width) * height);
  window->width = width;
  window->height = height;
  return window->pixels.data();
}

bool DesktopCopyPixels(HWND handle, uint32_t* pixels, size_t capacity, int32_t* width, int32_t* height) {
  const LockedState state;
  const Window* window = state->find(handle);
  if (width) *width = window ? window->width : 0;
  if (height) *height = window ? window->height : 0;
  if (!window || !pixels || window->pixels.empty() || capacity < window->pixels.size()) return false;
  std::ranges::copy(window->pixels, pixels);
  return true;
}
