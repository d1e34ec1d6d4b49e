#pragma once

#include <drawkit/geometry/tolerance.h>

/// The lengths, in metres, and the tolerances that the drawing logic compares with.
/// They are constants, so other libraries may read them while their own statics are initialised.
struct KyThresholds {
  static constexpr double zero = 1e-10;
  static constexpr double Micron = 1e-6;
  static constexpr double Mm = 0.001;
  static constexpr double Cm = 0.01;
  static constexpr double Dm = 0.1;

  static constexpr OdGeTol zero_Tol{zero};
  static constexpr OdGeTol zero_MicronTol{Micron};
  static constexpr OdGeTol zero_CmTol{Cm};
  static constexpr OdGeTol zero_DmTol{Dm};
};
