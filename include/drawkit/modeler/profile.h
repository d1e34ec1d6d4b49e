#pragma once

#include <base/export.h>
#include <drawkit/modeler/contour.h>

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace FacetModeler {

/// A region of the plane, as a value: a list of contours. Usually contour 0 is the outline, counter-clockwise, and the
/// rest are holes, clockwise. It is the nesting that decides, though: a contour within an odd number of others is a
/// hole.
class DUCT_API Profile2D {
 public:
  Profile2D() = default;
  explicit Profile2D(Contour2D outline) { append(std::move(outline)); }
  Profile2D(std::initializer_list<Contour2D> contours) : contours_(contours) {}

  std::size_t size() const { return contours_.size(); }
  bool empty() const { return contours_.empty(); }
  /// Throw std::out_of_range for a bad index.
  const Contour2D& operator[](std::size_t index) const { return contours_.at(index); }
  Contour2D& operator[](std::size_t index) { return contours_.at(index); }
  auto begin() const { return contours_.begin(); }
  auto end() const { return contours_.end(); }
  auto begin() { return contours_.begin(); }
  auto end() { return contours_.end(); }

  void append(Contour2D contour) { contours_.push_back(std::move(contour)); }
  /// False for a bad index.
  bool erase(std::size_t index);
  void clear() { contours_.clear(); }

  /// Without the holes.
  double area() const;
  /// The border, a hole's too, counts as inside.
  bool contains(const OdGePoint2d& point, bool* onBoundary = nullptr, const OdGeTol& tol = FMGeGbl::gTol) const;
  /// True when there are contours, each is closed around some area, and none meets itself or another.
  bool isValidRegion(const OdGeTol& tol = FMGeGbl::gTol) const;
  /// Splits a valid region into its connected parts: each an outline, counter-clockwise, followed by its holes,
  /// clockwise. Anything else gives false and no faces.
  bool getFaces(std::vector<Profile2D>& faces, const OdGeTol& tol = FMGeGbl::gTol) const;

  bool operator==(const Profile2D&) const = default;

 private:
  std::vector<Contour2D> contours_;
};

}  // namespace FacetModeler
