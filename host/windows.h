#pragma once

#include <cadhost/api/views.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "host/drawing.h"

namespace host {

/// The windows in which a drawing is shown: one for each viewport, with the view of that viewport, made when the
/// drawing announces the viewport, as a host must. Messages for the windows are answered by `pumpMessages`.
///
/// Make it before the drawing is opened, so that new viewports get their first look. It destroys its views first, so it
/// must go before its drawing; a view whose viewport is erased is dropped, since the core has destroyed it.
class Windows {
 public:
  /// With `only`, of the viewports that the drawing already has, only the one of that kind is shown.
  explicit Windows(Drawing& drawing, int width = 800, int height = 500, std::optional<ViewType> only = std::nullopt);
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;
  ~Windows();

  /// Makes a window and a view for a viewport that has none, as when the host opens it again.
  void show(Handle viewport);
  /// Destroys the view of a viewport, and its window.
  void destroy(Handle viewport);
  /// Null for a viewport without a view.
  KyView* view(Handle viewport) const;
  KyView* view(ViewType type) const { return view(drawing_.viewport(type)); }
  HWND window(Handle viewport) const;
  std::vector<Handle> viewports() const;
  int width() const { return width_; }
  int height() const { return height_; }

  // Input, as a person gives it. Each event is followed by the messages that it posts.

  void mouseDown(KyView* view, MouseButtons button, int x, int y);
  void mouseUp(KyView* view, MouseButtons button, int x, int y);
  void mouseMove(KyView* view, int x, int y);
  void click(KyView* view, int x, int y);
  void wheel(KyView* view, int x, int y, int delta);
  void doubleClick(KyView* view, MouseButtons button, int x, int y);
  void keyDown(KyView* view, std::uint32_t keyCode, bool modifier1 = false, bool modifier2 = false,
               bool modifier3 = false);
  void keyPress(KyView* view, char16_t character);
  /// Shift and Ctrl, as GetKeyState reports them.
  void holdKey(int virtualKey, bool down);

  /// Answers what is queued: paints and posted calls.
  void pumpMessages();
  /// Paints the view now, and writes what its window shows. Throws Error when it cannot.
  void savePicture(KyView* view, const std::filesystem::path& path);

  /// The cursor types that the views have reported since the last call. The callback tells no view apart, so only the
  /// windows made last hear them.
  std::vector<MouseCursorType> takeCursorTypes();
  /// The world point that a view last reported under the mouse, since the last call. Like the cursor types, only for
  /// the windows made last.
  std::optional<std::array<double, 3>> takeMousePoint();

 private:
  struct Shown {
    HWND window = nullptr;
    KyView* view = nullptr;
  };
  struct Shared;

  void forget(Handle viewport);

  Drawing& drawing_;
  int width_;
  int height_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace host
