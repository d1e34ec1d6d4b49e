/*
 * Records what an entity sketches so that tests can measure and compare it. The kinds of sketch
 * call that are kept are reduced to chains of points through polyline, which also notes the
 * current colour. The distance functions then compare such traces geometrically, while operator==
 * asks for exact equality.
 */
#pragma once

#include <drawkit/entities/sketch.h>
#include <drawkit/entities/sketched_entity.h>
#include <drawkit/geometry/line.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

/// All that an entity sketches, as chains of points. A text is its baseline's start and its two axes.
struct Trace final : drawkit::Sketch {
  // Chains and colors grow together, so the colour at an index belongs to the chain at that index.
  // A text adds a chain as well as its entry in texts.
  std::vector<Loop> chains;
  std::vector<drawkit::TextLine> texts;
  std::vector<OdCmColor> colors;

  Trace() = default;
  explicit Trace(const OdDbSketchedEntity& entity) { entity.sketch(*this); }

  void polyline(Points points) override {
    chains.emplace_back(points.begin(), points.end());
    colors.push_back(color());
  }
  void curve(Points points) override { polyline(points); }
  void arc(const drawkit::EllipticArc& arc) override {
    Loop points;
    arc.sample(points);
    polyline(points);
  }
  void fill(std::span<const Loop> loops) override {
    // The loop is a copy, so closing it with its first point leaves the caller's data alone. A
    // loop must not be empty.
    for (Loop loop : loops) {
      loop.push_back(loop.front());
      polyline(loop);
    }
  }
  void text(const drawkit::TextLine& line) override {
    const OdGeVector3d right = line.direction * line.style.height;
    // Slanting shifts the up axis along the baseline: height 2 and 45 degrees give (0, 2) + (2, 0)
    // = (2, 2). The width factor stretches only the right axis, so the chain shows size, slant and
    // width.
    const OdGeVector3d up = line.normal.crossProduct(right) + right * std::tan(line.style.oblique);
    polyline(Loop{line.position + up, line.position, line.position + right * line.style.widthFactor});
    texts.push_back(line);
  }
  void insertionPoint(const OdGePoint3d& /*point*/) override {}

  std::vector<std::u16string> words() const {
    std::vector<std::u16string> all;
    for (const drawkit::TextLine& line : texts) all.push_back(line.text);
    return all;
  }

  // Only the chains move; the entries in texts keep their old positions, which words() does not
  // read.
  void transformBy(const OdGeMatrix3d& matrix) {
    for (Loop& chain : chains) {
      for (OdGePoint3d& point : chain) point.transformBy(matrix);
    }
  }

  double distanceTo(const OdGePoint3d& point) const {
    double nearest = HUGE_VAL;
    for (const Loop& chain : chains) {
      for (std::size_t i = 0; i < chain.size(); ++i) {
        // The first step measures a segment from the first point to itself, so a chain of one
        // point still counts. A trace without chains is infinitely far away.
        nearest = std::min(nearest, OdGeLineSeg3d(chain[i > 0 ? i - 1 : 0], chain[i]).distanceTo(point));
      }
    }
    return nearest;
  }

  /// How far this trace strays from another, tried at a few points of each chain.
  double strayFrom(const Trace& other) const {
    double farthest = 0;
    for (const Loop& chain : chains) {
      // Chains of up to seven points are tried in full; one of 100 is tried at every 13th point.
      // The result runs one way, so callers that need both must also ask the other trace.
      for (std::size_t i = 0; i < chain.size(); i += 1 + chain.size() / 8) {
        farthest = std::max(farthest, other.distanceTo(chain[i]));
      }
    }
    return farthest;
  }

  bool operator==(const Trace& other) const {
    // Text positions need no comparison of their own, because they are already in the chains.
    return chains == other.chains && colors == other.colors && words() == other.words();
  }
};
