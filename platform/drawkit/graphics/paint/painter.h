#pragma once

#include <span>

#include "platform/drawkit/graphics/paint/canvas.h"
#include "platform/drawkit/graphics/tracing/tracer.h"

namespace drawkit::graphics {

struct PaintStyle {
  OdGsRenderMode mode = OdGsRenderMode::k2DOptimized;
  OdPalette palette{};
  OdRgb background = 0;
  bool lineWeights = true;

  bool operator==(const PaintStyle&) const = default;
};

/// Paints recordings over what the canvas holds. In a wireframe mode they are painted in order; in the others their
/// faces hide each other, and their lines and text.
void paint(Canvas& canvas, std::span<const OdGiRecording* const> recordings, const OdGsProjection& projection,
           const ClipVolume& clip, const PaintStyle& style);

}  // namespace drawkit::graphics
