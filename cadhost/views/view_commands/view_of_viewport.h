#pragma once

// What the view commands share.

#include <drawkit/editor/input_options.h>
#include <drawkit/runtime/string.h>

class OdDbObject;
class OdGsView;

/// The view that shows a viewport record now; null for none. Ask again after every request: the host may destroy
/// the view meanwhile.
OdGsView* kyGsViewOf(const OdDbObject* viewport);
/// Writes the camera of the view into the record, which is open for write. Nothing for a null view.
void kyStoreView(OdDbObject* viewport, const OdGsView* view);

OdString kyLocalized(const OdString& key);

// The option words of the view commands' requests. All take the picked point as it is: not onto the working plane
// (0x2) and not snapped (0x40). The first corner of a window passes empty answers and typed text on, the second
// shows a frame from the first (0x8). The two points of a mouse drag pass empty answers on; 0x10 and 0x20 tell the
// view which of the two it is.
inline constexpr OdEd::Options kyFirstCornerOptions = 0xc0000042;
inline constexpr OdEd::Options kyWindowFirstCornerOptions = 0x42;
inline constexpr OdEd::Options kySecondCornerOptions = 0x4a;
inline constexpr OdEd::Options kyDragBaseOptions = 0x80000052;
inline constexpr OdEd::Options kyDragOptions = 0x80000062;
