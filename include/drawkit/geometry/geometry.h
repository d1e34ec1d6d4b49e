#pragma once

// All of the kit's geometry, for source files that use most of it.
#include <drawkit/geometry/angle.h>
#include <drawkit/geometry/extents.h>
#include <drawkit/geometry/line.h>
#include <drawkit/geometry/matrix.h>
#include <drawkit/geometry/plane.h>
#include <drawkit/geometry/point.h>
#include <drawkit/geometry/scale.h>
#include <drawkit/geometry/tolerance.h>
#include <drawkit/geometry/vector.h>
