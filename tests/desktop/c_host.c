// Compiled as C, to keep the interface usable from other languages.

#include <desktop/desktop.h>

static void countMessage(const MSG* message, void* count) { *(int*)count += message->message == WM_PAINT; }

HWND createPaintCountingWindow(int* count) { return DesktopCreateWindow(countMessage, count); }
