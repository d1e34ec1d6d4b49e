#pragma once

#include <desktop/desktop.h>

#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace desktop {

using MessageQueue = std::deque<MSG>;

struct Window {
  DesktopWindowProcedure procedure = nullptr;
  void* context = nullptr;
  std::shared_ptr<MessageQueue> queue;
  POINT origin = {};
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels = {};
};

struct State {
  Window* find(HWND handle) {
    const auto found = windows.find(handle);
    return found == windows.end() ? nullptr : &found->second;
  }

  std::unordered_map<HWND, Window> windows;
  uintptr_t lastHandle = 0;
  HWND activeWindow = nullptr;
  DesktopHooks hooks = {};
};

// Holds the one lock over the state and all queues. Never call host code while it lives: the host calls back.
class LockedState {
 public:
  LockedState();
  State* operator->() const { return &state_; }

 private:
  State& state_;
  std::unique_lock<std::mutex> lock_;
};

const std::shared_ptr<MessageQueue>& queueOfThisThread();

}  // namespace desktop
