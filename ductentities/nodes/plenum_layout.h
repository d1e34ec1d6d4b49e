#pragma once

#include <coreentities/placement/placement.h>
#include <ductentities/records/plenum_records.h>

#include <array>
#include <optional>
#include <vector>

namespace ductentities {

/// The box of a plenum in its own frame, centred on the origin: side1 along X, depth along Y and side2 along Z. Each
/// face has a frame whose axis points into the box, and a usable area that the connectors of the faces next to it
/// leave.
struct PlenumBox {
  struct FaceFrame {
    OdGeVector3d axis;  ///< inward
    OdGeVector3d reference;
    OdGeVector3d cross;
    double halfDistance;  ///< from the centre
  };

  /// Along the face's reference and cross directions, and the shift of its centre from the face's middle.
  struct FaceArea {
    double dim1;
    double dim2;
    double halfDistance;
    double offset1;
    double offset2;

    OdGePoint3d centre(const FaceFrame& frame) const {
      return OdGePoint3d::kOrigin - frame.axis * halfDistance - frame.reference * offset1 - frame.cross * offset2;
    }
  };

  /// The diameters of the connectors are 0.9 of these.
  struct Radii {
    double common;
    double branch;
  };

  using Placements = std::array<std::vector<Axis2Placement3D>, kPlenumFaceCount>;

  double side1;
  double side2;
  double depth;
  PlenumFaceUsages faces;

  bool hasSize() const { return side1 > 0 && side2 > 0 && depth > 0; }
  /// How far the connectors stand into the box.
  double connectorDepth() const;
  bool isUsed(std::size_t face) const { return faces[face].usage != PlenumFaceUsage::Unused; }

  /// For a face that does not exist, the axis and reference direction of the box.
  static FaceFrame frameOf(std::size_t face, const PlenumBox& box);
  /// Nothing for a face that does not exist or a box without size.
  std::optional<FaceArea> areaOf(std::size_t face) const;
  /// A common outlet looks into the box; branches look out of it, spread evenly over their face. None without size.
  Placements outletPlacements() const;
  Radii radii() const;
};

}  // namespace ductentities
