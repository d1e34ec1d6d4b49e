#pragma once

/// One scale factor for each axis.
struct OdGeScale3d {
  double sx = 1;
  double sy = 1;
  double sz = 1;

  constexpr OdGeScale3d() = default;
  constexpr explicit OdGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  constexpr OdGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

  constexpr bool operator==(const OdGeScale3d&) const = default;
};
