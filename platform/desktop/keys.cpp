#include <desktop/desktop.h>

#include <array>
#include <atomic>
#include <limits>

namespace {

constexpr int32_t kKeyCount = 256;

std::array<std::atomic<bool>, kKeyCount> held;

bool isKey(int32_t virtualKey) { return virtualKey >= 0 && virtualKey < kKeyCount; }

}  // namespace

void DesktopSetKeyState(int32_t virtualKey, bool down) {
  if (isKey(virtualKey)) held[virtualKey] = down;
}

int16_t GetKeyState(int32_t virtualKey) {
  return isKey(virtualKey) && held[virtualKey] ? std::numeric_limits<int16_t>::min() : 0;
}
