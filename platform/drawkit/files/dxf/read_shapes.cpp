/*
 * Turns the records of points, lines, curves, polylines, meshes, splines and images into database
 * entities. Old-style polylines branch by their flags into polyface meshes, grids, 3D polylines
 * and planar ones. The planar ones end in the same code as light polylines, and both kinds of mesh
 * are gathered in a shell first. Splines and helices share one builder, which hatch edges use too.
 * Values that an entity refuses, or a grid that does not add up, end in OdError.
 */
#include <drawkit/entities/conics.h>
#include <drawkit/entities/lines.h>
#include <drawkit/entities/mesh.h>
#include <drawkit/entities/polylines.h>
#include <drawkit/entities/raster_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/drawkit/files/dxf/read_entities.h"

namespace drawkit::dxf {
namespace {

/// `widths` holds what the polyline gives to vertices that have none of their own.
OdDbPolylineVertex readVertex(Groups vertex, const OdDbPolylineVertex& widths) {
  // A width that the vertex states itself wins, even when it is 0. The fallback is for a missing
  // group.
  return {vertex.point2d(), vertex.real(42), vertex.real(40, widths.startWidth), vertex.real(41, widths.endWidth)};
}

Entities planarPolyline(const EntityRecord& record, double elevation, OdArray<OdDbPolylineVertex> vertices) {
  const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->setNormal(record.normal());
  polyline->setElevation(elevation);
  polyline->setVertices(std::move(vertices));
  polyline->setClosed(record.hasFlag(kPolylineClosed));
  return {polyline};
}

Entities meshOf(const OdGiShell& shell) {
  const OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
  require(mesh->setShell(shell));
  return {mesh};
}

// Adds one face, with one visibility per corner and one colour per face. These lists are matched
// by position alone, so whatever adds a face must extend all of them.
void addPolyface(Groups record, OdCmColor meshColor, OdGiShell& shell) {
  // Fewer than three corners make no face. Leaving before anything is added keeps the lists in
  // step.
  if (record.integer(73) == 0) return;
  std::vector<std::int32_t> corners;
  for (int code = 71; code <= (record.integer(74) == 0 ? 73 : 74); ++code) {
    // Vertices count from 1, and a negative number hides the edge that leaves the vertex.
    const std::int64_t number = record.integer(code);
    // A number of -3 means vertex 2 with a hidden edge. The 64 bits matter for the smallest int,
    // whose absolute value does not fit an int but does fit again after subtracting 1.
    corners.push_back(static_cast<std::int32_t>(std::abs(number) - 1));
    shell.edgeVisibility.push_back(number < 0 ? OdGiEdgeVisibility::kInvisible : OdGiEdgeVisibility::kVisible);
  }
  shell.addFace(corners);
  const OdCmColor color = readColor(record, OdCmColor::kIndexByLayer);
  // A face without a colour of its own takes that of the mesh, so that the caller can tell whether
  // all faces agree.
  shell.faceColors.push_back(color.isByLayer() || color.isByBlock() ? meshColor : color);
}

Entities readPolyface(const EntityRecord& record) {
  const OdCmColor meshColor = readColor(record, OdCmColor::kIndexByLayer);
  OdGiShell shell;
  for (const Groups& child : record.children) {
    // Children with this flag are positions, and the others are faces that refer to them by
    // number. Positions must keep the order of the file for those numbers to hold.
    if (child.hasFlag(kVertexOfMesh)) {
      shell.vertices.push_back(child.point());
    } else {
      addPolyface(child, meshColor, shell);
    }
  }
  // When all faces have the mesh's colour the list says nothing new. Left empty, it lets them
  // follow the colour of the entity.
  if (std::ranges::count(shell.faceColors, meshColor) == std::ssize(shell.faceColors)) shell.faceColors.clear();
  return meshOf(shell);
}

/// A fitted polyline lists its control points too, which are not on it.
std::vector<Groups> shownVertices(const EntityRecord& record) {
  std::vector<Groups> shown;
  for (const Groups& child : record.children) {
    if (!child.hasFlag(kVertexSplineFrame)) shown.push_back(child);
  }
  return shown;
}

OdArray<OdGePoint3d> shownPoints(const EntityRecord& record) {
  OdArray<OdGePoint3d> points;
  for (const Groups& vertex : shownVertices(record)) points.push_back(vertex.point());
  return points;
}

// Builds the faces of a grid whose points are listed row by row. 3 rows of 4 points give 2 * 3 = 6
// faces when open, and 3 * 4 = 12 when closed both ways.
Entities readGrid(const EntityRecord& record) {
  OdArray<OdGePoint3d> points = shownPoints(record);
  // If control points were left out, the grid is a fitted one, and its size stands in groups 73
  // and 74 instead of 71 and 72.
  const bool fitted = points.size() != record.children.size();
  const int rows = record.integer(fitted ? 73 : 71);
  const int columns = record.integer(fitted ? 74 : 72);
  // The count must match exactly, or the indices below would run past the points or join the wrong
  // ones. The product is taken in 64 bits, as two large sizes would overflow an int.
  if (rows < 2 || columns < 2 || std::int64_t{rows} * columns != std::ssize(points)) {
    throw OdError(OdResult::kInvalidInput);
  }
  // Wraps round at the far edges, which closes the grid. With 3 rows of 4, row 3 is row 0 again,
  // and column 4 of row 2 gives index 2 * 4 + 0 = 8.
  const auto at = [&](int row, int column) { return row % rows * columns + column % columns; };
  const int faceRows = record.hasFlag(kPolylineClosed) ? rows : rows - 1;
  const int faceColumns = record.hasFlag(kPolylineGridClosedN) ? columns : columns - 1;
  OdGiShell shell;
  shell.vertices = std::move(points);
  for (int row = 0; row < faceRows; ++row) {
    for (int column = 0; column < faceColumns; ++column) {
      shell.addFace({at(row, column), at(row + 1, column), at(row + 1, column + 1), at(row, column + 1)});
    }
  }
  return meshOf(shell);
}

/// Two points are the corners of a rectangle.
OdArray<OdGePoint2d> readClipBoundary(Groups record) {
  OdArray<OdGePoint2d> points;
  for (const OdGePoint3d& point : record.points(14)) points.push_back(point.convert2d() + kPixelMiddle);
  // Corners (0, 0) and (4, 3) become (0, 0), (0, 3), (4, 3), (4, 0), and the next step closes the
  // ring with (0, 0) again.
  if (points.size() == 2) points = {points[0], {points[0].x, points[1].y}, points[1], {points[1].x, points[0].y}};
  // The point is copied first, since a growing array may move the very element that is being
  // added.
  if (!points.empty() && points.front() != points.back()) points.push_back(OdGePoint2d(points.front()));
  return points;
}

}  // namespace

Entities readPoint(const EntityRecord& record) {
  const OdDbPointPtr point = OdDbPoint::createObject();
  // The elevation stands in for a z that the point does not give itself.
  point->setPosition(record.point(kPoint, record.real(kElevation)));
  return {point};
}

Entities readLine(const EntityRecord& record) {
  const OdDbLinePtr line = OdDbLine::createObject();
  const double elevation = record.real(kElevation);
  line->setStartPoint(record.point(kPoint, elevation));
  line->setEndPoint(record.point(kSecondPoint, elevation));
  return {line};
}

Entities readCircle(const EntityRecord& record) {
  const OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setNormal(record.normal());
  circle->setCenter(record.planePoint());
  // A negative radius counts by its size.
  circle->setRadius(std::abs(record.real(40)));
  return {circle};
}

Entities readArc(const EntityRecord& record) {
  const OdDbArcPtr arc = OdDbArc::createObject();
  arc->setNormal(record.normal());
  arc->setCenter(record.planePoint());
  arc->setRadius(std::abs(record.real(40)));
  arc->setStartAngle(record.angle(50));
  arc->setEndAngle(record.angle(51));
  return {arc};
}

Entities readEllipse(const EntityRecord& record) {
  const OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  ellipse->setNormal(record.normal());
  // The centre is taken as it stands, not in the plane of the entity as for circles and arcs. The
  // parameters below are plain reals, and a missing end makes a full turn.
  ellipse->setCenter(record.point());
  ellipse->setMajorAxis(record.vector(kSecondPoint));
  ellipse->setRadiusRatio(record.real(40, 1));
  ellipse->setStartParam(record.real(41));
  ellipse->setEndParam(record.real(42, kTwoPi));
  return {ellipse};
}

Entities readFace(const EntityRecord& record) {
  const OdDbFacePtr face = OdDbFace::createObject();
  // A face without a fourth corner repeats the third, which makes it a triangle.
  face->setCorners({record.point(10), record.point(11), record.point(12), record.point(record.has(13) ? 13 : 12)});
  face->setHiddenEdges(static_cast<std::uint8_t>(record.integer(kFlags)));
  return {face};
}

Entities readSolid(const EntityRecord& record) {
  const OdDbSolidPtr solid = OdDbSolid::createObject();
  // The file lists the corners in zigzag, so the last two change places to go round the outline.
  // Corners (0, 0), (1, 0), (0, 1), (1, 1) become (0, 0), (1, 0), (1, 1), (0, 1). Without group 13
  // the third corner is used twice.
  solid->setCorners({record.planePoint(10), record.planePoint(11), record.planePoint(record.has(13) ? 13 : 12),
                     record.planePoint(12)});
  return {solid};
}

Entities readLightPolyline(const EntityRecord& record) {
  const double width = record.real(43);
  OdArray<OdDbPolylineVertex> vertices;
  // A new vertex starts at every point group, and the constant width of group 43 fills in for
  // widths it lacks.
  for (const Groups& vertex : record.split(kPoint)) vertices.push_back(readVertex(vertex, {{}, 0, width, width}));
  return planarPolyline(record, record.real(kElevation), std::move(vertices));
}

Entities readPolyline(const EntityRecord& record) {
  // The order of these tests decides when several flags are set: polyface first, then grid, then
  // 3D.
  if (record.hasFlag(kPolylinePolyface)) return readPolyface(record);
  if (record.hasFlag(kPolylineGrid)) return readGrid(record);
  if (record.hasFlag(kPolyline3d)) {
    const OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
    polyline->setPoints(shownPoints(record));
    polyline->setClosed(record.hasFlag(kPolylineClosed));
    return {polyline};
  }
  // Of this vertex just the widths are used, as defaults for the vertices that follow.
  const OdDbPolylineVertex widths = readVertex(record, {});
  OdArray<OdDbPolylineVertex> vertices;
  for (const Groups& vertex : shownVertices(record)) vertices.push_back(readVertex(vertex, widths));
  return planarPolyline(record, record.point(kPoint, record.real(kElevation)).z, std::move(vertices));
}

OdDbSplinePtr makeSpline(Groups groups, int degreeCode, int weightCode) {
  const OdDbSplinePtr spline = OdDbSpline::createObject();
  const OdResult result = spline->setNurbsData(groups.integer(degreeCode, 3), groups.points(kPoint), groups.reals(40),
                                               groups.reals(weightCode));
  // Fit points are the second choice, for when the control points, knots and weights are refused.
  // If they fail too, the record is given up with OdError.
  if (result != OdResult::kOk) require(spline->setFitPoints(groups.points(kSecondPoint)));
  return spline;
}

Entities readSpline(const EntityRecord& record) { return {makeSpline(record, 71, 41)}; }

// Limited to the spline's part of the record, as other parts of a helix use the same codes for
// other values.
Entities readHelix(const EntityRecord& record) { return {makeSpline(record.part(kSubclass, "AcDbSpline"), 71, 41)}; }

Entities readImage(const EntityRecord& record) {
  const OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  const OdDbObjectId definition = record.resources.byHandle(record.word(340));
  // Without a definition the image is still returned, so its place and size are kept.
  if (definition.openAs<OdDbRasterImageDef>()) image->setImageDefId(definition);
  const OdGePoint2d pixels = record.point2d(13);
  // Groups 11 and 12 span a single pixel, so they are multiplied by the pixel counts. A pixel 0.5
  // wide in an image of 200 gives a width of 100.
  image->setOrientation(record.point(), record.vector(11) * pixels.x, record.vector(12) * pixels.y);
  for (const auto option : {OdDbRasterImage::kShow, OdDbRasterImage::kShowUnAligned, OdDbRasterImage::kTransparent}) {
    image->setDisplayOpt(option, record.hasFlag(option));
  }
  image->setClipBoundary(readClipBoundary(record));
  // Clipping needs both the switch and a boundary in the record.
  image->setDisplayOpt(OdDbRasterImage::kClip, record.integer(280) == 1 && record.has(14));
  image->setBrightness(record.integer(281, image->brightness()));
  image->setContrast(record.integer(282, image->contrast()));
  image->setFade(record.integer(283));
  return {image};
}

}  // namespace drawkit::dxf
