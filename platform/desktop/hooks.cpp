#include <base/format.h>
#include <base/text.h>

#include <cstdio>
#include <cstdlib>

#include "platform/desktop/state.h"

using desktop::LockedState;

void DesktopSetHooks(const DesktopHooks* hooks) { LockedState()->hooks = hooks ? *hooks : DesktopHooks{}; }

void MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, uint32_t flags) {
  const DesktopHooks hooks = LockedState()->hooks;
  if (hooks.messageBox) {
    hooks.messageBox(hooks.context, owner, text ? text : u"", caption ? caption : u"", flags);
  } else {
    OutputDebugStringW(base::format(u"%s: %s\n", caption, text).c_str());
  }
}

int32_t TrackPopupMenu(HMENU menu, POINT onScreen, HWND owner) {
  const DesktopHooks hooks = LockedState()->hooks;
  return hooks.trackMenu ? hooks.trackMenu(hooks.context, menu, onScreen, owner) : 0;
}

void DestroyMenu(HMENU menu) {
  const DesktopHooks hooks = LockedState()->hooks;
  if (hooks.destroyMenu) hooks.destroyMenu(hooks.context, menu);
}

void OutputDebugStringW(const char16_t* text) {
  if (!text) return;
  const DesktopHooks hooks = LockedState()->hooks;
  if (hooks.debugOutput) {
    hooks.debugOutput(hooks.context, text);
  } else if (std::getenv("DUCT_DEBUG")) {
    std::fputs(base::ToUtf8String(text).c_str(), stderr);
  }
}
