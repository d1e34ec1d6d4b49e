/*
 * Prints points and vectors for test messages and compares two of them within a tolerance.
 */
#pragma once

#include <drawkit/geometry/point.h>
#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds these functions by argument-dependent lookup, so they must stay in the
// namespace of the types.
inline void PrintTo(const OdGePoint2d& p, std::ostream* out) { *out << '(' << p.x << ", " << p.y << ')'; }

inline void PrintTo(const OdGePoint3d& p, std::ostream* out) {
  *out << '(' << p.x << ", " << p.y << ", " << p.z << ')';
}

// Prints the vector as the point it reaches from the origin.
inline void PrintTo(const OdGeVector3d& v, std::ostream* out) { PrintTo(OdGePoint3d::kOrigin + v, out); }

/// For points and vectors: `EXPECT_TRUE(isNear(line.endPoint(), {1, 2, 3}))`.
template <class Value>
testing::AssertionResult isNear(const Value& actual, const Value& expected, double tolerance = 1e-9) {
  if (actual.isEqualTo(expected, OdGeTol(tolerance))) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << testing::PrintToString(actual) << " is not "
                                     << testing::PrintToString(expected);
}
