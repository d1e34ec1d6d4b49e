#pragma once

// The desktop that the core runs on: windows, messages, key state, message boxes, menus and debug output.
//
// It needs no display. A window is a pixel buffer, and whatever a person would see or do goes through a hook, so a
// host in any language or toolkit can put it on a screen. The interface is plain C. Calls that begin with `Desktop`
// are the host's side; the others are the core's.

#include <base/export.h>

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#else
#include <stdbool.h>
#include <uchar.h>
#endif

// Handles are never reused, and every call takes that of a destroyed window harmlessly.
typedef struct DesktopWindowTag* HWND;
typedef struct DesktopDeviceContextTag* HDC;
typedef struct DesktopMenuTag* HMENU;
typedef void* HINSTANCE;

typedef uint32_t COLORREF;  // 0x00BBGGRR

typedef struct POINT {
  int32_t x, y;
} POINT;

typedef struct MSG {
  HWND hwnd;
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
} MSG;

enum { WM_PAINT = 0x000F, WM_DESKTOP_CALLBACK = 0x0380, WM_USER = 0x0400 };
enum { VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_ESCAPE = 0x1B, VK_DELETE = 0x2E };
enum { MB_ICONERROR = 0x10 };

// Windows

typedef void (*DesktopWindowProcedure)(const MSG* message, void* context);

// The window's messages go to the queue of the calling thread. The procedure may be null.
DUCT_API HWND DesktopCreateWindow(DesktopWindowProcedure procedure, void* context);
DUCT_API void DesktopDestroyWindow(HWND window);
DUCT_API void DesktopSetActiveWindow(HWND window);
DUCT_API void DesktopSetWindowOrigin(HWND window, POINT onScreen);

// Pixels are 0xAARRGGBB, in rows from the top without padding. Gives the size of the last frame, and copies the frame
// when `pixels` has room for it. False when nothing was copied.
DUCT_API bool DesktopCopyPixels(HWND window, uint32_t* pixels, size_t capacity, int32_t* width, int32_t* height);

// For the render device: the window's buffer at this size, valid until the next such call or the window's end. It
// keeps its content while the size stays. Null for a destroyed window or a size outside 1 to 16384.
DUCT_API uint32_t* AcquireWindowPixels(HWND window, int32_t width, int32_t height);

DUCT_API HDC GetDC(HWND window);
DUCT_API bool ReleaseDC(HWND window, HDC context);
DUCT_API HWND GetActiveWindow(void);
DUCT_API bool ClientToScreen(HWND window, POINT* point);

// Messages

// Queues a message. A window has at most one WM_PAINT waiting. False for a destroyed window.
DUCT_API bool PostMessageW(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Queues a call, for the calling thread, that runs when its message is dispatched.
DUCT_API void DesktopPostCallback(void (*callback)(void* context), void* context);

// Takes the calling thread's next message out of the queue. False when there is none.
DUCT_API bool PeekMessageW(MSG* message);
DUCT_API void DispatchMessageW(const MSG* message);

// Returns once there may be something new: a message, or whatever the wait hook did. False means that no input will
// ever come, and the caller must give up waiting.
DUCT_API bool WaitMessage(void);

// Keys

DUCT_API void DesktopSetKeyState(int32_t virtualKey, bool down);

// Negative while the key is held.
DUCT_API int16_t GetKeyState(int32_t virtualKey);

// What reaches a person

// Any hook may be null.
typedef struct DesktopHooks {
  void* context;

  // The core waits for input and the queue is empty. Feed it some, blocking if need be, and return true; or return
  // false to quit the wait, which the core takes as a cancel. Without this hook every wait is quit.
  bool (*wait)(void* context);

  // Without this hook the box goes to the debug output.
  void (*messageBox)(void* context, HWND owner, const char16_t* text, const char16_t* caption, uint32_t flags);

  // Gives the chosen item, or 0. A menu is whatever its maker and the host agree on.
  int32_t (*trackMenu)(void* context, HMENU menu, POINT onScreen, HWND owner);
  void (*destroyMenu)(void* context, HMENU menu);

  // Called on any thread. Without this hook the text goes to standard error if DUCT_DEBUG is set in the environment.
  void (*debugOutput)(void* context, const char16_t* text);
} DesktopHooks;

// The table is copied. Null removes all hooks.
DUCT_API void DesktopSetHooks(const DesktopHooks* hooks);

DUCT_API void MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, uint32_t flags);
DUCT_API int32_t TrackPopupMenu(HMENU menu, POINT onScreen, HWND owner);
DUCT_API void DestroyMenu(HMENU menu);

// Adds no line end.
DUCT_API void OutputDebugStringW(const char16_t* text);

#ifdef __cplusplus
}
#endif
