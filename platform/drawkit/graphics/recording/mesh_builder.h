#pragma once

#include <drawkit/graphics/recording.h>

#include <cstdlib>
#include <span>

namespace drawkit::graphics {

/// The shell under a transform, its faces still turned the same way when that mirrors. Faces without a colour get
/// "by layer". Throws OdError for a shell whose lists do not fit together.
recorded::Mesh buildMesh(const OdGiShell& shell, const OdGeMatrix3d& modelToWorld);

/// Calls `visit` with the vertex indices of each loop of a face, the outline first.
template <class Visit>
void forEachLoop(const recorded::Mesh& mesh, const recorded::Mesh::Face& face, Visit visit) {
  for (std::int32_t at = face.listBegin; at < face.listEnd;) {
    const std::int32_t count = std::abs(mesh.faceList[at]);
    visit(std::span(mesh.faceList).subspan(at + 1, count));
    at += count + 1;
  }
}

}  // namespace drawkit::graphics
