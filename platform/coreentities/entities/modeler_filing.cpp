#include "platform/coreentities/entities/modeler_filing.h"

#include <drawkit/database/filer.h>
#include <drawkit/modeler/body_builder.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace coreentities {
namespace {

using FacetModeler::Body;
using FacetModeler::Contour2D;

void writeFace(OdDbDwgFiler& filer, const Body& body, std::size_t face) {
  filer.wrCount(body.loop(face).size());
  for (const Body::Corner& corner : body.loop(face)) filer.write(corner.vertex, corner.smooth);

  std::vector<std::vector<std::int32_t>> holes(body.loopCount(face) - 1);
  for (std::size_t hole = 0; hole < holes.size(); ++hole) {
    for (const Body::Corner& corner : body.loop(face, hole + 1)) holes[hole].push_back(corner.vertex);
  }
  filer.write(holes);
}

// `outline` is only room, kept from face to face.
void readFace(OdDbDwgFiler& filer, FacetModeler::BodyBuilder& builder, std::vector<Body::Corner>& outline) {
  outline.resize(filer.rdCount());
  for (Body::Corner& corner : outline) filer.read(corner.vertex, corner.smooth);
  builder.addFace(Body::Loop(outline));
  for (const auto& hole : filer.read<std::vector<std::vector<std::int32_t>>>()) builder.addHole(hole);
}

}  // namespace

void writeProfile(OdDbDwgFiler& filer, const FacetModeler::Profile2D& profile) {
  filer.wrCount(profile.size());
  for (const Contour2D& contour : profile) {
    filer.write(contour.isClosed(), contour.vertices());
    for (std::size_t index = 0; index < contour.numVerts(); ++index) filer.write(contour.bulge(index));
  }
}

FacetModeler::Profile2D readProfile(OdDbDwgFiler& filer) {
  FacetModeler::Profile2D profile;
  for (std::size_t left = filer.rdCount(); left > 0; --left) {
    Contour2D contour;
    contour.setClosed(filer.rdBool());
    const auto vertices = filer.read<std::vector<OdGePoint2d>>();
    contour.reserve(vertices.size());
    for (const OdGePoint2d& vertex : vertices) contour.appendVertex(vertex, filer.rdDouble());
    profile.append(std::move(contour));
  }
  return profile;
}

void writeBody(OdDbDwgFiler& filer, const Body& body) {
  filer.write(body.vertices());
  filer.wrCount(body.faceCount());
  for (std::size_t face = 0; face < body.faceCount(); ++face) writeFace(filer, body, face);
}

// Without a list of its own for the vertices or for each face, made and let go between the objects of a drawing.
Body readBody(OdDbDwgFiler& filer) {
  FacetModeler::BodyBuilder builder;
  // No more room than the data left can fill: a vertex takes three numbers, a face two counts at least.
  const std::size_t vertexCount = filer.rdCount();
  builder.reserveVertices(std::min(vertexCount, filer.itemsLeft() / sizeof(OdGePoint3d)));
  for (std::size_t left = vertexCount; left > 0; --left) builder.addVertex(filer.read<OdGePoint3d>());
  const std::size_t faceCount = filer.rdCount();
  builder.reserveFaces(std::min(faceCount, filer.itemsLeft() / (2 * sizeof(std::uint32_t))));
  std::vector<Body::Corner> outline;
  for (std::size_t left = faceCount; left > 0; --left) readFace(filer, builder, outline);
  return builder.build();
}

}  // namespace coreentities
