#pragma once

#include <drawkit/database/entity.h>
#include <drawkit/entities/splines.h>
#include <drawkit/geometry/matrix.h>

#include <span>
#include <vector>

#include "platform/drawkit/files/dxf/groups.h"
#include "platform/drawkit/files/dxf/resources.h"

namespace drawkit::dxf {

/// An entity in the file: its own groups, and the VERTEX or ATTRIB records that follow it.
struct EntityRecord : Groups {
  std::span<const Groups> children;
  Resources& resources;

  /// A point that the file gives in the coordinates of the entity's plane.
  OdGePoint3d planePoint(int code = kPoint) const {
    return OdGeMatrix3d::planeToWorld(normal()) * point(code, real(kElevation));
  }
};

using Entities = std::vector<OdDbEntityPtr>;

// Each gives the entities that stand for a record, still without the properties that all entities have. It throws
// OdError when the record's values are unusable.
using EntityReader = Entities(const EntityRecord& record);

EntityReader readPoint, readLine, readCircle, readArc, readEllipse, readFace, readSolid, readLightPolyline,
    readPolyline, readSpline, readHelix, readImage, readHatch;
EntityReader readText, readAttributeDefinition, readMText, readInsert, readDimension, readLeader, readMultiLeader,
    readTable;

/// Also for the edge of a hatch, which has other codes for its degree and weights.
OdDbSplinePtr makeSpline(Groups groups, int degreeCode, int weightCode);

/// Throws OdError for anything but success.
inline void require(OdResult result) {
  if (result != OdResult::kOk) throw OdError(result);
}

}  // namespace drawkit::dxf
