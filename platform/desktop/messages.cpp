#include <algorithm>

#include "platform/desktop/state.h"

using desktop::LockedState;
using desktop::MessageQueue;
using desktop::queueOfThisThread;
using desktop::Window;

const std::shared_ptr<MessageQueue>& desktop::queueOfThisThread() {
  thread_local const auto queue = std::make_shared<MessageQueue>();
  return queue;
}

bool PostMessageW(HWND handle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const LockedState state;
  const Window* window = state->find(handle);
  if (!window) return false;

  // One mouse move asks for several paints.
  const auto isPaintOfWindow = [&](const MSG& waiting) {
    return waiting.hwnd == handle && waiting.message == WM_PAINT;
  };
  if (message != WM_PAINT || std::ranges::none_of(*window->queue, isPaintOfWindow)) {
    window->queue->push_back({handle, message, wParam, lParam});
  }
  return true;
}

void DesktopPostCallback(void (*callback)(void*), void* context) {
  if (!callback) return;
  const LockedState state;
  queueOfThisThread()->push_back(
      {nullptr, WM_DESKTOP_CALLBACK, reinterpret_cast<uintptr_t>(callback), reinterpret_cast<intptr_t>(context)});
}

bool PeekMessageW(MSG* message) {
  const LockedState state;
  MessageQueue& queue = *queueOfThisThread();
  if (!message || queue.empty()) return false;
  *message = queue.front();
  queue.pop_front();
  return true;
}

void DispatchMessageW(const MSG* message) {
  if (!message) return;
  if (!message->hwnd && message->message == WM_DESKTOP_CALLBACK) {
    reinterpret_cast<void (*)(void*)>(message->wParam)(reinterpret_cast<void*>(message->lParam));
    return;
  }

  DesktopWindowProcedure procedure = nullptr;
  void* context = nullptr;
  if (const LockedState state; const Window* window = state->find(message->hwnd)) {
    procedure = window->procedure;
    context = window->context;
  }
  if (procedure) procedure(message, context);
}

bool WaitMessage() {
  if (const LockedState state; !queueOfThisThread()->empty()) return true;
  const DesktopHooks hooks = LockedState()->hooks;
  return hooks.wait && hooks.wait(hooks.context);
}
