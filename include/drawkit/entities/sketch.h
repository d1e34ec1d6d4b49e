#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/geometry/elliptic_arc.h>
#include <drawkit/graphics/color.h>
#include <drawkit/graphics/text.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace drawkit {

/// One line of text without codes. Its baseline starts at `position`; up is normal × direction.
struct DUCT_API TextLine {
  std::u16string text;
  OdGePoint3d position;
  OdGeVector3d direction = OdGeVector3d::kXAxis;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  OdGiTextStyle style = {};
  OdDbObjectId styleId = {};

  /// Nothing when the matrix flattens the letters to a line.
  std::optional<TextLine> transformedBy(const OdGeMatrix3d& matrix) const;
};

/// Takes the parts that an entity is made of. Drawing, extents, snap points and exploding are each one kind of sketch,
/// so an entity describes its shape once and they all agree.
class DUCT_API Sketch {
 public:
  using Points = std::span<const OdGePoint3d>;
  using Loop = std::vector<OdGePoint3d>;

  /// Straight edges. A single point is a dot.
  virtual void polyline(Points points) = 0;
  /// Points along a smooth curve, of which only the ends mean something.
  virtual void curve(Points points) = 0;
  virtual void arc(const EllipticArc& arc) = 0;
  /// A filled plane face: the outline, then its holes.
  virtual void fill(std::span<const Loop> loops) = 0;
  virtual void text(const TextLine& line) = 0;
  /// A point by which the entity is placed. It is not drawn.
  virtual void insertionPoint(const OdGePoint3d& point) = 0;

  void line(const OdGePoint3d& from, const OdGePoint3d& to) { polyline(std::array{from, to}); }
  void fillPolygon(const Loop& outline) { fill({&outline, 1}); }

  /// The colour of the parts that follow. "By block" is the entity's own, and the one to start with.
  OdCmColor color() const { return color_; }
  void setColor(OdCmColor color) { color_ = color; }

 protected:
  ~Sketch() = default;

 private:
  OdCmColor color_ = OdCmColor::byBlock();
};

/// Colours the parts that are sketched within a scope. "By block" leaves the colour as it is.
class SketchColorScope {
 public:
  SketchColorScope(Sketch& sketch, OdCmColor color) : sketch_(sketch), before_(sketch.color()) {
    if (!color.isByBlock()) sketch.setColor(color);
  }
  ~SketchColorScope() { sketch_.setColor(before_); }
  SketchColorScope(const SketchColorScope&) = delete;
  SketchColorScope& operator=(const SketchColorScope&) = delete;

 private:
  Sketch& sketch_;
  OdCmColor before_;
};

}  // namespace drawkit
