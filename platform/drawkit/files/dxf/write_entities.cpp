/*
 * Writes the entities of a drawing as DXF records. writeEntity() makes an EntityWriter for one
 * entity, whose write() finds the first listed class that fits and calls the overload for it; a
 * sketched entity of no listed class is exploded, and its parts take the same path. begin() opens
 * a record and keeps its handle, which the child records after it name as their owner, so parents
 * must be begun before their children. Several overloads write nothing for an empty shape, and
 * what has no form in the format is noted as omitted.
 */
#include <drawkit/database/block_table.h>
#include <drawkit/entities/block_reference.h>
#include <drawkit/entities/conics.h>
#include <drawkit/entities/hatch.h>
#include <drawkit/entities/lines.h>
#include <drawkit/entities/mesh.h>
#include <drawkit/entities/mtext.h>
#include <drawkit/entities/polylines.h>
#include <drawkit/entities/raster_image.h>
#include <drawkit/entities/splines.h>
#include <drawkit/entities/text.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/drawkit/files/dxf/polyface.h"
#include "platform/drawkit/files/dxf/writer.h"

namespace drawkit::dxf {
namespace {

// The format gives the points of flat entities in the axes of their own plane, so a world point
// must be turned before it is written along with its normal. Lines, faces, splines, ellipses and
// MTEXT are written in world coordinates and do not come through here.
OdGePoint3d inPlane(const OdGePoint3d& point, const OdGeVector3d& normal) {
  return OdGeMatrix3d::worldToPlane(normal) * point;
}

/// Writes one entity, as one record or several.
class EntityWriter {
 public:
  EntityWriter(Writer& out, const OdDbEntity& entity, OdDbObjectId blockId, Handle owner)
      : out_(out), entity_(entity), blockId_(blockId), owner_(owner) {}

  void write() {
    // The order counts: an attribute definition is also an OdDbText, so listed after it, it would
    // be written as a plain TEXT.
    if (writeAs<OdDbLine, OdDbPolyFaceMesh, OdDbAttributeDefinition, OdDbText, OdDbMText, OdDbPolyline, OdDb3dPolyline,
                OdDbCircle, OdDbArc, OdDbEllipse, OdDbSpline, OdDbPoint, OdDbFace, OdDbSolid, OdDbHatch,
                OdDbBlockReference, OdDbRasterImage>()) {
      return;
    }
    if (const auto* sketched = dynamic_cast<const OdDbSketchedEntity*>(&entity_)) {
      // Each part goes through writeEntity() again, with a handle and properties of its own, and
      // may itself be exploded.
      for (const OdDbEntityPtr& part : sketched->explode()) writeEntity(out_, *part, blockId_);
    } else {
      omit();
    }
  }

 private:
  /// Writes the entity as the first of the classes that it is.
  template <class... Classes>
  bool writeAs() {
    const auto tryClass = [this](const auto* entity) {
      if (entity) this->write(*entity);
      return entity != nullptr;
    };
    // The fold stops at the first class that fits. A class counts as fitting even if its overload
    // then omits the entity, so such an entity is not exploded as well.
    return (tryClass(dynamic_cast<const Classes*>(&entity_)) || ...);
  }

  void omit() { out_.omissions.add(entity_.isA()->name()); }

  // What parent and child records share: handle, owner, space and layer. The Reader relies on the
  // paper space flag to sort the entities of the ENTITIES section.
  GroupWriter& beginCommon(std::string_view type, Handle own, Handle owner) {
    out_.beginRecord(type, own, owner).subclass("AcDbEntity");
    if (blockId_ == out_.database.getPaperSpaceId()) out_.integer(kInPaperSpace, 1);
    return out_.text(kLayer, out_.nameOf(entity_.layerId(), u"0"));
  }

  // Properties with their usual value are left out, since a missing group means just that:
  // ByLayer, a scale of 1, visible. Must run before any beginChild(), which takes `handle_` as the
  // owner.
  GroupWriter& begin(std::string_view type, std::string_view subclass) {
    handle_ = out_.newHandle();
    beginCommon(type, handle_, owner_);
    if (entity_.linetypeId().isValid()) out_.text(kLinetype, out_.nameOf(entity_.linetypeId(), u"ByLayer"));
    if (!entity_.color().isByLayer()) out_.color(entity_.color());
    if (entity_.lineWeight() != OdDb::kLineWeightByLayer) out_.lineWeight(entity_.lineWeight());
    if (entity_.linetypeScale() != 1) out_.real(kLinetypeScale, entity_.linetypeScale());
    if (entity_.visibility() == OdDb::kInvisible) out_.integer(kInvisible, 1);
    if (!entity_.transparency().isByLayer()) out_.integer(kTransparency, entity_.transparency().packed());
    return out_.subclass(subclass);
  }

  /// A record that belongs to the one last begun.
  GroupWriter& beginChild(std::string_view type) { return beginCommon(type, out_.newHandle(), handle_); }

  void write(const OdDbPoint& point) { begin("POINT", "AcDbPoint").point(kPoint, point.position()); }

  void write(const OdDbLine& line) {
    begin("LINE", "AcDbLine").point(kPoint, line.startPoint()).point(kSecondPoint, line.endPoint());
  }

  // Also opens an ARC, which is a circle record followed by a subclass with the two angles.
  GroupWriter& beginCircle(std::string_view type, const OdDbConic& conic, double radius) {
    begin(type, "AcDbCircle").point(kPoint, inPlane(conic.center(), conic.normal()));
    return out_.real(40, radius).normal(conic.normal());
  }

  void write(const OdDbCircle& circle) { beginCircle("CIRCLE", circle, circle.radius()); }

  void write(const OdDbArc& arc) {
    // Equal angles are a full turn to the kit, and nothing at all to other programs.
    const double end = arc.startAngle() == arc.endAngle() ? arc.startAngle() + kTwoPi : arc.endAngle();
    beginCircle("ARC", arc, arc.radius()).subclass("AcDbArc").angle(50, arc.startAngle()).angle(51, end);
  }

  void write(const OdDbEllipse& ellipse) {
    constexpr double kThinnest = 1e-6;
    // The format wants the longer axis and a ratio of at most 1, so a shape whose second axis is
    // the longer one is first put on its principal axes.
    const EllipticArc shape = ellipse.radiusRatio() > 1 ? ellipse.shape().withPrincipalAxes() : ellipse.shape();
    // A first axis of no length would make the ratio below a division by zero.
    if (shape.u.isZeroLength()) return omit();
    // A reader finds the second axis from the normal and the first one. With u = (2, 0, 0), v =
    // (0, -1, 0) and the normal (0, 0, 1), the product is -2, so the normal is written as (0, 0,
    // -1); otherwise the arc would run the wrong way round. The ratio is 0.5.
    const bool flipped = shape.u.crossProduct(shape.v).dotProduct(ellipse.normal()) < 0;
    begin("ELLIPSE", "AcDbEllipse").point(kPoint, shape.center).vector(kSecondPoint, shape.u);
    out_.normal(flipped ? -ellipse.normal() : ellipse.normal());
    // A flattened ellipse would have the ratio 0, and rounding can lift a circle's just above 1.
    out_.real(40, std::clamp(shape.v.length() / shape.u.length(), kThinnest, 1.0));
    out_.real(41, shape.start).real(42, shape.start + shape.sweep);
  }

  void write(const OdDbFace& face) {
    begin("3DFACE", "AcDbFace");
    for (int i = 0; i < 4; ++i) out_.point(kPoint + i, face.corners()[i]);
    out_.integer(kFlags, face.hiddenEdges());
  }

  void write(const OdDbSolid& solid) {
    const OdDbSolid::Corners corners = solid.corners();
    // The cross product of the diagonals gives the normal. They are brought to unit length first,
    // so that a tiny solid is not mistaken for one without a plane.
    OdGeVector3d normal = (corners[2] - corners[0]).normal().crossProduct((corners[3] - corners[1]).normal()).normal();
    // Corners in one line have no normal, and take the z axis. A normal that is already parallel
    // to z is set to z itself, which keeps the written x and y those of the world.
    if (normal.isZeroLength() || normal.isParallelTo(OdGeVector3d::kZAxis)) normal = OdGeVector3d::kZAxis;
    begin("SOLID", "AcDbTrace");
    int code = kPoint;
    // The format stores the last two corners crosswise. Written in ring order, a square would come
    // out as a bow tie.
    for (const int corner : {0, 1, 3, 2}) out_.point(code++, inPlane(corners[corner], normal));
    out_.normal(normal);
  }

  void write(const OdDbPolyline& polyline) {
    if (polyline.vertices().empty()) return;
    begin("LWPOLYLINE", "AcDbPolyline").integer(90, std::ssize(polyline.vertices()));
    out_.integer(kFlags, polyline.isClosed() ? kPolylineClosed : 0).real(kElevation, polyline.elevation());
    // The point comes first, as it starts a new vertex; the widths and bulge after it belong to
    // that vertex. Zeros are left out, since they are what a missing group means.
    for (const OdDbPolylineVertex& vertex : polyline.vertices()) {
      out_.point(kPoint, vertex.point);
      if (vertex.startWidth != 0 || vertex.endWidth != 0) out_.real(40, vertex.startWidth).real(41, vertex.endWidth);
      if (vertex.bulge != 0) out_.real(42, vertex.bulge);
    }
    out_.normal(polyline.normal());
  }

  // The record announces that vertices follow, so its callers must close the list with a SEQEND.
  // Its point is only a placeholder, as the real ones are in the VERTEX records.
  GroupWriter& beginPolyline(std::string_view subclass, int flags) {
    return begin("POLYLINE", subclass).integer(kEntitiesFollow, 1).point(kPoint, OdGePoint3d()).integer(kFlags, flags);
  }

  void writeVertices(std::span<const OdGePoint3d> points, std::string_view subclass, int flags) {
    for (const OdGePoint3d& point : points) {
      beginChild("VERTEX").subclass("AcDbVertex").subclass(subclass).point(kPoint, point).integer(kFlags, flags);
    }
  }

  void write(const OdDb3dPolyline& polyline) {
    beginPolyline("AcDb3dPolyline", kPolyline3d | (polyline.isClosed() ? kPolylineClosed : 0));
    writeVertices(polyline.points(), "AcDb3dPolylineVertex", kVertex3d);
    beginChild("SEQEND");
  }

  void write(const OdDbPolyFaceMesh& mesh) {
    // Vertex numbers have 16 bits, so a large mesh becomes several.
    constexpr std::size_t kMostFaces = INT16_MAX / 4;
    const std::vector<Polyface> all = polyfacesOf(mesh.shell());
    for (std::span<const Polyface> rest = all; !rest.empty();) {
      // At four corners a face, 8191 faces use at most 32764 vertices, which stays below 32767. A
      // mesh of 20000 faces is written as three, of 8191, 8191 and 3618 faces.
      const std::span<const Polyface> faces = rest.first(std::min(rest.size(), kMostFaces));
      writePolyface(mesh.shell().vertices, faces);
      rest = rest.subspan(faces.size());
    }
  }

  void writePolyface(const std::vector<OdGePoint3d>& vertices, std::span<const Polyface> faces) {
    std::unordered_map<std::int32_t, std::int64_t> numbers;
    std::vector<OdGePoint3d> used;
    for (const Polyface& face : faces) {
      for (const Polyface::Corner& corner : face.corners) {
        // Vertices are numbered from 1 in the order of first use, and those that these faces do
        // not touch are left out. Corners 7, 9, 7 get the numbers 1, 2, 1, and only two points are
        // stored. Starting at 1 matters, because the sign carries a meaning below and 0 has none.
        if (numbers.try_emplace(corner.vertex, std::ssize(used) + 1).second) used.push_back(vertices[corner.vertex]);
      }
    }
    beginPolyline("AcDbPolyFaceMesh", kPolylinePolyface).integer(71, std::ssize(used)).integer(72, std::ssize(faces));
    // The vertices come before the faces that count on their order. Both are VERTEX records, and
    // the flags tell them apart: a face has the polyface flag alone.
    writeVertices(used, "AcDbPolyFaceMeshVertex", kVertexOfPolyface | kVertexOfMesh);
    for (const Polyface& face : faces) {
      // ByBlock on a face stands for the colour of the mesh.
      const OdCmColor color = face.color.isByBlock() ? entity_.color() : face.color;
      beginChild("VERTEX");
      // The colour belongs to the common part of the record, so it must be written before the next
      // subclass begins.
      if (!color.isByLayer()) out_.color(color);
      out_.subclass("AcDbFaceRecord").point(kPoint, OdGePoint3d()).integer(kFlags, kVertexOfPolyface);
      int code = 71;
      // A hidden edge is marked by a negative number: vertex 5 with its edge hidden is written as
      // -5.
      for (const auto& [vertex, visible] : face.corners) out_.integer(code++, numbers[vertex] * (visible ? 1 : -1));
    }
    beginChild("SEQEND");
  }

  void write(const OdDbSpline& spline) {
    constexpr int kRational = 4;
    if (spline.controlPoints().empty()) return;
    begin("SPLINE", "AcDbSpline")
        .integer(kFlags, spline.weights().empty() ? 0 : kRational)
        .integer(71, spline.degree());
    // These counts tell a reader how many groups follow, so they must match the loops below. There
    // are no fit points, hence the last 0.
    out_.integer(72, std::ssize(spline.knots())).integer(73, std::ssize(spline.controlPoints())).integer(74, 0);
    for (const double knot : spline.knots()) out_.real(40, knot);
    for (const double weight : spline.weights()) out_.real(41, weight);
    for (const OdGePoint3d& point : spline.controlPoints()) out_.point(kPoint, point);
  }

  void write(const OdDbHatch& hatch) {
    if (hatch.loops().empty()) return;
    begin("HATCH", "AcDbHatch").point(kPoint, OdGePoint3d(0, 0, hatch.elevation())).vector(kNormal, hatch.normal());
    out_.text(kName, hatch.isSolidFill() ? OdString(u"SOLID") : hatch.patternName());
    out_.integer(70, hatch.isSolidFill()).integer(71, 0).integer(91, std::ssize(hatch.loops()));
    for (const OdDbHatch::Loop& loop : hatch.loops()) {
      // The first loop is marked as the outer one. It is recognised by its address, so `loop` has
      // to stay a reference.
      out_.integer(92, kPathPolyline | (&loop == &hatch.loops().front() ? kPathExternal : 0));
      out_.integer(72, 1).integer(73, 1).integer(93, std::ssize(loop));
      // Group 72 has just announced bulges, so each vertex gets one, even a 0 that an LWPOLYLINE
      // would leave out.
      for (const OdDbPolylineVertex& vertex : loop) out_.point(kPoint, vertex.point).real(42, vertex.bulge);
      out_.integer(97, 0);
    }
    out_.integer(75, 0).integer(76, 1);
    // The lines below carry their final angles and distances, so the pattern as a whole has the
    // angle 0 and the scale 1.
    if (!hatch.isSolidFill()) out_.real(52, 0).real(41, 1).integer(77, 0).integer(78, std::ssize(hatch.pattern()));
    for (const OdDbHatch::PatternLine& line : hatch.pattern()) {
      out_.angle(53, line.angle).real(43, line.base.x).real(44, line.base.y);
      out_.real(45, line.offset.x).real(46, line.offset.y).integer(79, std::ssize(line.dashes));
      for (const double dash : line.dashes) out_.real(49, dash);
    }
    out_.integer(98, 0);
  }

  // Shared by TEXT, ATTDEF and ATTRIB; the callers add their own subclass, with the vertical mode
  // under a code that differs between text and attributes.
  GroupWriter& beginText(std::string_view type, const OdDbText& text) {
    // Some programs read only the first point, so it must not be left at the origin when the second places the text.
    const bool byAlignment = text.horizontalMode() != OdDb::kTextAlign && text.horizontalMode() != OdDb::kTextFit &&
                             (text.horizontalMode() != OdDb::kTextLeft || text.verticalMode() != OdDb::kTextBase);
    // Centred text with its alignment point at (5, 5) gets that point twice, even if its position
    // is still (0, 0). Aligned and fitted text keeps both points, as it runs between them, and
    // plain left text on the baseline is placed by its position.
    begin(type, "AcDbText")
        .point(kPoint, inPlane(byAlignment ? text.alignmentPoint() : text.position(), text.normal()));
    out_.real(40, text.height()).text(kText, text.textString()).angle(50, text.rotation());
    out_.real(41, text.widthFactor()).angle(51, text.oblique());
    out_.text(kTextStyle, out_.nameOf(text.textStyle(), u"Standard")).integer(72, text.horizontalMode());
    return out_.point(kSecondPoint, inPlane(text.alignmentPoint(), text.normal())).normal(text.normal());
  }

  // The format has the AcDbText mark twice in a TEXT record, and the vertical mode belongs after
  // the second.
  void write(const OdDbText& text) { beginText("TEXT", text).subclass("AcDbText").integer(73, text.verticalMode()); }

  void finishAttribute(const OdDbAttribute& attribute, int flags) {
    // An invisible attribute is thus marked twice, here and in the common properties from begin().
    if (attribute.visibility() == OdDb::kInvisible) flags |= kAttributeInvisible;
    out_.text(kName, attribute.tag()).integer(kFlags, flags).integer(74, attribute.verticalMode());
  }

  void write(const OdDbAttributeDefinition& definition) {
    beginText("ATTDEF", definition).subclass("AcDbAttributeDefinition").text(3, definition.prompt());
    finishAttribute(definition, definition.isConstant() ? kAttributeConstant : 0);
  }

  void write(const OdDbMText& text) {
    constexpr double kTightest = 0.25;
    constexpr double kLoosest = 4;
    OdString contents = text.contents();
    // DXF is made of lines, so a raw line break would end the value early; "\P" is the MTEXT code
    // for it. The search goes on at the same place, where no line break is left to be found again.
    for (std::size_t at = 0; (at = contents.find(u'\n', at)) != OdString::npos;) contents.replace(at, 1, u"\\P");
    begin("MTEXT", "AcDbMText").point(kPoint, text.location()).real(40, text.textHeight()).real(41, text.width());
    out_.integer(71, text.attachment()).longText(kText, 3, contents);
    out_.text(kTextStyle, out_.nameOf(text.textStyle(), u"Standard")).normal(text.normal());
    // The format allows spacing factors from 0.25 to 4 only.
    out_.vector(kSecondPoint, text.direction()).real(44, std::clamp(text.lineSpacingFactor(), kTightest, kLoosest));
  }

  void write(const OdDbBlockReference& reference) {
    const OdString name = out_.nameOf(reference.blockTableRecord());
    if (name.empty()) return omit();
    // The format has no factor 0, which is what flattening a drawing leaves.
    const auto factor = [](double value) { return value == 0 ? 1e-9 : value; };
    const OdGeScale3d scale = reference.scaleFactors();
    begin("INSERT", "AcDbBlockReference");
    // This flag and the SEQEND at the end belong together: both are written if there are
    // attributes, and neither if there are none.
    if (!reference.attributes().empty()) out_.integer(kEntitiesFollow, 1);
    out_.text(kName, name).point(kPoint, inPlane(reference.position(), reference.normal()));
    out_.real(41, factor(scale.sx)).real(42, factor(scale.sy)).real(43, factor(scale.sz));
    out_.angle(50, reference.rotation()).normal(reference.normal());
    for (const OdDbAttribute* attribute : reference.attributes()) {
      // An attribute has a layer, colour and handle of its own, so it gets its own writer, with
      // the INSERT as owner. That also leaves `handle_` here untouched, and the SEQEND still names
      // the INSERT.
      EntityWriter child(out_, *attribute, blockId_, handle_);
      child.beginText("ATTRIB", *attribute).subclass("AcDbAttribute");
      child.finishAttribute(*attribute, 0);
    }
    if (!reference.attributes().empty()) beginChild("SEQEND");
  }

  void write(const OdDbRasterImage& image) {
    enum ClipShape { kRectangle = 1, kPolygon = 2 };
    if (!image.imageDefId().isValid()) return omit();
    int options = 0;
    for (const auto option : {OdDbRasterImage::kShow, OdDbRasterImage::kShowUnAligned, OdDbRasterImage::kClip,
                              OdDbRasterImage::kTransparent}) {
      if (image.isSetDisplayOpt(option)) options |= option;
    }
    const auto [origin, u, v] = image.orientation();
    const OdGePoint2d pixels = OdGePoint2d::kOrigin + image.imageSize();
    begin("IMAGE", "AcDbRasterImage").integer(90, 0).point(kPoint, origin);
    // The kit's vectors span the whole image and the format's a single pixel: a side 8 long over
    // 400 pixels is written with length 0.02.
    out_.vector(11, u / pixels.x)
        .vector(12, v / pixels.y)
        .point(13, pixels)
        .handle(340, out_.handleOf(image.imageDefId()));
    out_.integer(kFlags, options).integer(280, image.isSetDisplayOpt(OdDbRasterImage::kClip));
    out_.integer(281, image.brightness()).integer(282, image.contrast()).integer(283, image.fade());

    const bool whole = image.clipBoundary().empty();
    // Without a clip boundary, the full image is given as a rectangle by two opposite corners. A
    // boundary of the image's own is written as a polygon, point by point.
    const OdArray<OdGePoint2d> boundary = whole ? OdArray<OdGePoint2d>{{}, pixels} : image.clipBoundary();
    out_.integer(71, whole ? kRectangle : kPolygon).integer(91, std::ssize(boundary));
    // The format counts from the middle of the first pixel, not from the corner of the image.
    for (const OdGePoint2d& point : boundary) out_.point(14, point - kPixelMiddle);
  }

  Writer& out_;
  const OdDbEntity& entity_;
  // Decides the paper space flag and goes on to exploded parts. It differs from `owner_` for an
  // attribute, which lies in this block but belongs to its INSERT.
  OdDbObjectId blockId_;
  Handle owner_;
  // 0 until begin() has run. Where an entity becomes several records, as a large mesh does, it
  // holds the handle of the latest.
  Handle handle_ = 0;
};

}  // namespace

// The block is the owner of the record. An entity may produce no record at all, so a caller cannot
// count on one for each call.
void writeEntity(Writer& out, const OdDbEntity& entity, OdDbObjectId blockId) {
  EntityWriter(out, entity, blockId, out.handleOf(blockId)).write();
}

}  // namespace drawkit::dxf
