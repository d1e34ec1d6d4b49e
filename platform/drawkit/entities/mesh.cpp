/*
 * Keeps a mesh as a shell, whose face list is a run of loops: a corner count, then that many
 * vertex indices, with a negative count for a hole in the face before it. Drawing edges, mirroring
 * and checking all walk this list through one loop visitor. Shells that are set or loaded from a
 * drawing must pass the consistency check before they replace the stored one, because sketching
 * indexes the vertices and the edge flags without further tests.
 */
#include <drawkit/database/filer.h>
#include <drawkit/entities/mesh.h>
#include <drawkit/graphics/draw_context.h>
#include <drawkit/modeler/body.h>

#include "platform/drawkit/entities/sketch_uses.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

constexpr std::int16_t kVersion = 1;

using Corners = std::span<const std::int32_t>;

/// Calls `visit` with each loop's corners and whether it is a hole. False when the list ends within a loop.
template <class Visit>
bool forEachLoop(Corners faceList, Visit visit) {
  while (!faceList.empty()) {
    // Widened to 64 bits first, since the smallest 32-bit value has no positive counterpart in 32
    // bits.
    const auto count = static_cast<std::size_t>(std::abs(std::int64_t{faceList.front()}));
    // The count takes an entry itself, so {3, 0, 1} fails: three corners need a list of at least
    // four.
    if (count >= faceList.size()) return false;
    visit(faceList.subspan(1, count), faceList.front() < 0);
    faceList = faceList.subspan(count + 1);
  }
  return true;
}

bool isConsistent(const OdGiShell& shell) {
  const auto isVertex = [&](std::int32_t index) { return index >= 0 && std::cmp_less(index, shell.vertices.size()); };
  std::size_t faces = 0;
  std::size_t edges = 0;
  bool sound = true;
  const bool complete = forEachLoop(shell.faceList, [&](Corners corners, bool hole) {
    faces += hole ? 0 : 1;
    edges += corners.size();
    // `faces > 0` refuses a hole that comes before any outline.
    sound = sound && faces > 0 && corners.size() >= 3 && std::ranges::all_of(corners, isVertex);
  });
  // Colors go by face, so holes add none, while visibility goes by edge and includes the edges of
  // holes. Either list may be absent, but not partly filled.
  return complete && sound && (shell.faceColors.empty() || shell.faceColors.size() == faces) &&
         (shell.edgeVisibility.empty() || shell.edgeVisibility.size() == edges);
}

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbPolyFaceMesh);

OdResult OdDbPolyFaceMesh::setShell(const OdGiShell& shell) {
  if (!isConsistent(shell)) return OdResult::kInvalidInput;
  setField(shell_, OdGiShell{shell.vertices, shell.faceList, shell.faceColors, shell.edgeVisibility, {}, {}, {}});
  return OdResult::kOk;
}

void OdDbPolyFaceMesh::setBody(const FacetModeler::Body& body) { setField(shell_, body.toShell()); }

void OdDbPolyFaceMesh::sketch(drawkit::Sketch& sketch) const {
  std::set<std::pair<std::int32_t, std::int32_t>> sketched;
  // Counts edges across all loops, in step with the visibility list. It advances in the loop
  // header so that a skipped edge is counted too.
  std::size_t edge = 0;
  forEachLoop(shell_.faceList, [&](Corners corners, bool /*hole*/) {
    for (std::size_t i = 0; i < corners.size(); ++i, ++edge) {
      if (!shell_.edgeVisibility.empty() && shell_.edgeVisibility[edge] != OdGiEdgeVisibility::kVisible) continue;
      const std::int32_t from = corners[i];
      const std::int32_t to = corners[(i + 1) % corners.size()];
      // The smaller index goes first, so 3-7 and 7-3 are one edge and neighbouring faces draw it
      // once. Hidden edges never get here, so an edge hidden in one face still shows if another
      // face has it visible.
      if (sketched.insert(std::minmax(from, to)).second) sketch.line(shell_.vertices[from], shell_.vertices[to]);
    }
  });
}

void OdDbPolyFaceMesh::drawShape(OdGiCommonDraw& draw) const {
  if (!shell_.faceList.empty()) draw.geometry().shell(shell_);
}

OdResult OdDbPolyFaceMesh::subGetGeomExtents(OdGeExtents3d& extents) const {
  drawkit::ExtentsSketch box;
  box.polyline(shell_.vertices);
  return box.addTo(extents);
}

OdResult OdDbPolyFaceMesh::subTransformBy(const OdGeMatrix3d& matrix) {
  for (OdGePoint3d& vertex : shell_.vertices) vertex.transformBy(matrix);
  if (matrix.det() >= 0.0) return OdResult::kOk;

  // A mirror would turn the faces inward. Reversing all corners but the first reverses the order of the edges.
  auto edges = shell_.edgeVisibility.begin();
  forEachLoop(shell_.faceList, [&](Corners corners, bool /*hole*/) {
    // The visitor sees a read-only view, so its offset in the list leads back to the writable
    // corners. The counts stay in place, which lets the walk go on. Corners a b c d become a d c
    // b, and the edge flags ab, bc, cd, da become da, cd, bc, ab.
    const auto first = shell_.faceList.begin() + (corners.data() - shell_.faceList.data());
    std::reverse(first + 1, first + std::ssize(corners));
    if (shell_.edgeVisibility.empty()) return;
    std::reverse(edges, edges + std::ssize(corners));
    edges += std::ssize(corners);
  });
  return OdResult::kOk;
}

OdResult OdDbPolyFaceMesh::dwgInFields(OdDbDwgFiler* filer) {
  // Read into a local shell, so that a failed or inconsistent read leaves the mesh as it was.
  OdGiShell shell;
  const OdResult result = filer->readFields(OdDbSketchedEntity::dwgInFields(filer), kVersion, shell.vertices,
                                            shell.faceList, shell.faceColors, shell.edgeVisibility);
  if (result != OdResult::kOk) return result;
  if (!isConsistent(shell)) return OdResult::kDamagedFile;
  shell_ = std::move(shell);
  return OdResult::kOk;
}

void OdDbPolyFaceMesh::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSketchedEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, shell_.vertices, shell_.faceList, shell_.faceColors, shell_.edgeVisibility);
}
