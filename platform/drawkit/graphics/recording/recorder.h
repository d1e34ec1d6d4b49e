#pragma once

#include <drawkit/graphics/recording.h>

#include "platform/drawkit/graphics/recording/look_resolver.h"

namespace drawkit::graphics {

/// odgiRecord for a run of drawables, which share what the resolver has looked up.
OdGiRecording record(const OdGiDrawable& drawable, const OdGiRecordingSetup& setup, LookResolver& looks);

}  // namespace drawkit::graphics
