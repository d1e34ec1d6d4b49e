/*
 * Lets a test supply the drawing of an object as a function. Scripted overrides the viewport
 * drawing of the base it is given, counts the call and runs the function; ScriptedEntity adds
 * extents chosen by the test. The script builders return functions that own copies of what they
 * draw, and the body builders make solids to feed them.
 */
#pragma once

#include <drawkit/database/entity.h>
#include <drawkit/graphics/draw_context.h>
#include <drawkit/graphics/drawable.h>
#include <drawkit/modeler/body.h>
#include <drawkit/modeler/profile.h>

#include <functional>
#include <utility>

namespace support {

using DrawScript = std::function<void(OdGiViewportDraw&)>;

// Draws whatever a function draws, and counts how often.
template <class Base>
class Scripted : public Base {
 public:
  explicit Scripted(DrawScript script) : script_(std::move(script)) {}

  int timesDrawn() const { return timesDrawn_; }

 protected:
  void subViewportDraw(OdGiViewportDraw* draw) const override {
    // Counted before the script runs, so a draw whose script throws still counts. Drawing is
    // const, hence the mutable counter.
    ++timesDrawn_;
    script_(*draw);
  }

 private:
  DrawScript script_;
  mutable int timesDrawn_ = 0;
};

using ScriptedDrawable = OdStaticRxObject<Scripted<OdGiDrawable>>;

class ScriptedEntity : public Scripted<OdDbEntity> {
 public:
  explicit ScriptedEntity(DrawScript script, const OdGeExtents3d& extents = {})
      : Scripted(std::move(script)), extents_(extents) {}

 protected:
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override {
    extents.addExt(extents_);
    // Extents that are not valid give kInvalidExtents, so an entity without a size can be played
    // too.
    return extents_.isValidExtents() ? OdResult::kOk : OdResult::kInvalidExtents;
  }

 private:
  OdGeExtents3d extents_;
};

inline DrawScript lineScript(const OdGePoint3d& from, const OdGePoint3d& to) {
  return [=](OdGiViewportDraw& draw) { draw.geometry().line(from, to); };
}

inline DrawScript bodyScript(const FacetModeler::Body& body, OdCmEntityColor color) {
  // The shell is made once, here; later changes to the body do not reach the script.
  return [shell = body.toShell(), color](OdGiViewportDraw& draw) {
    draw.traits().setTrueColor(color);
    draw.traits().setSectionable(true);
    draw.geometry().shell(shell);
  };
}

inline FacetModeler::Body boxBody(const OdGePoint3d& min, const OdGePoint3d& max) {
  const FacetModeler::Profile2D base(FacetModeler::Contour2D::rectangle(min.convert2d(), max.convert2d()));
  FacetModeler::Body body = FacetModeler::Body::extrusion(base, {0.0, 0.0, max.z - min.z});
  // The rectangle loses its z and is extruded from zero, so the body is raised afterwards: z from
  // 1 to 3 becomes a height of 2, lifted by 1.
  body.transform(OdGeMatrix3d::translation({0.0, 0.0, min.z}));
  return body;
}

inline FacetModeler::Body tubeBody(const OdGePoint3d& from, const OdGePoint3d& to, double radius) {
  const FacetModeler::Profile2D base(FacetModeler::Contour2D::circle({}, radius));
  FacetModeler::Body body = FacetModeler::Body::extrusion(base, {0.0, 0.0, from.distanceTo(to)});
  // The right-hand matrix acts first: the tube is turned from the z axis to its direction, then
  // moved to its start. The two points must differ, or there is no direction.
  body.transform(OdGeMatrix3d::translation(from.asVector()) * OdGeMatrix3d::planeToWorld((to - from).normal()));
  return body;
}

}  // namespace support
