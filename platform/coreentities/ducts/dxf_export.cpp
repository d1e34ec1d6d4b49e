/*
 * Turns a drawing entity into plain DXF entities and adds them to the model space of a target
 * database. The export call asks for the plain form of the entity, drops it when its extents lie
 * outside the height range, and then gives each part a layer, colour, line type and text style
 * that hold in the target. Bodies become polyface meshes in which the smooth seams that show as
 * outlines are made sharp. The id map handed in by the caller carries matched layers from one call
 * to the next.
 */
#include <coreentities/ducts/dxf_export.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/entities/pipe_chain_junction_entity.h>
#include <coreentities/entities/room_entity.h>
#include <coreentities/modules/coreentities_module.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/database.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/entities/mesh.h>
#include <drawkit/entities/mleader.h>
#include <drawkit/entities/table.h>
#include <drawkit/entities/text.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

using FacetModeler::Body;

/// For each edge, from vertex to vertex, the normal of the face that runs along it that way.
using EdgeNormals = std::map<std::pair<std::int32_t, std::int32_t>, OdGeVector3d>;

// In a closed shell two neighbouring faces run along their common edge in opposite ways, so (a, b)
// finds one face and (b, a) the other. Edges that are not smooth are left out, and isOutline then
// answers false for them.
EdgeNormals seamNormalsOf(const Body& body) {
  EdgeNormals normals;
  for (std::size_t face = 0; face < body.faceCount(); ++face) {
    const Body::Loop outline = body.loop(face);
    const OdGeVector3d normal = body.faceNormal(face);
    for (std::size_t i = 0; i < outline.size(); ++i) {
      if (outline[i].smooth) normals[{outline[i].vertex, outline[(i + 1) % outline.size()].vertex}] = normal;
    }
  }
  return normals;
}

// A seam is an outline when, from the chosen view, one of its faces turns to the viewer and the
// other does not. In plan, normals with z of 0.9 and -0.2 make an outline, while 0.9 and 0.2 do
// not. A face seen edge-on has a dot product of 0 and counts as turned away.
bool isOutline(const Body& body, const EdgeNormals& normals, std::int32_t from, std::int32_t to) {
  const auto left = normals.find({from, to});
  const auto right = normals.find({to, from});
  if (left == normals.end() || right == normals.end()) return false;

  const auto isOutlineFrom = [&](const OdGeVector3d& view) {
    return (left->second.dotProduct(view) > KyThresholds::Micron) !=
           (right->second.dotProduct(view) > KyThresholds::Micron);
  };
  const OdGeVector3d edge =
      body.vertices()[static_cast<std::size_t>(to)] - body.vertices()[static_cast<std::size_t>(from)];
  // A vertical edge is a mere point in plan, so it is judged from the two side views along X and
  // Y.
  return edge.isParallelTo(OdGeVector3d::kZAxis, KyThresholds::zero_MicronTol)
             ? isOutlineFrom(OdGeVector3d::kXAxis) || isOutlineFrom(OdGeVector3d::kYAxis)
             : isOutlineFrom(OdGeVector3d::kZAxis);
}

Body withOutlinesAsEdges(Body body) {
  // The normals are gathered before any seam is sharpened, so the answer for one seam does not
  // depend on those already changed.
  const EdgeNormals normals = seamNormalsOf(body);
  body.sharpenSeams([&](std::int32_t from, std::int32_t to) { return isOutline(body, normals, from, to); });
  return body;
}

/// The plain entities that stand for one of ours in a DXF file; nothing for a class that is not exported.
std::optional<std::vector<OdDbEntityPtr>> plainFormOf(const OdDbEntity* entity) {
  if (KyBasePipeChainEntity::cast(entity) || KyBasePipeChainJunctionEntity::cast(entity) ||
      KyBaseRoomEntity::cast(entity)) {
    const OdDbEntityPtr mesh = KyFacetModelerUtilities::createDxfEntity(KyBaseEntity::cast(entity)->kyGetBodyWCS());
    // A null body gives an empty list, not nullopt: the entity then counts as done, with nothing
    // added.
    return mesh ? std::vector{mesh} : std::vector<OdDbEntityPtr>();
  }
  // Label legends and table legends.
  if (OdDbMLeader::cast(entity) || OdDbTable::cast(entity)) {
    return OdDbSketchedEntity::cast(entity)->explode();
  }
  return std::nullopt;
}

/// The layer of the target that stands for one of the source, made if need be.
OdDbObjectId exportedLayerOf(const OdDbObjectId& layerId, OdDbDatabase& target, KyObjectIdMap& ids) {
  if (const auto known = ids.find(layerId); known != ids.end()) return known->second;
  const auto source = layerId.openAs<OdDbLayerTableRecord>();
  // This fallback is not put in the map, so the next entity on the same layer tries to open it
  // again.
  if (!source) return target.getLayerZeroId();

  const OdDbLayerTablePtr layers = target.getLayerTableId().safeOpenObject(OdDb::kForWrite);
  // A layer of that name already in the target is used as it stands; colour and line weight are
  // set only on a new one.
  OdDbObjectId exportedId = layers->getAt(source->getName());
  if (exportedId.isNull()) {
    const OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(source->getName());
    layer->setColor(source->color());
    layer->setLineWeight(source->lineWeight());
    exportedId = layers->add(layer);
  }
  return ids[layerId] = exportedId;
}

}  // namespace

OdDbEntityPtr KyFacetModelerUtilities::createDxfEntity(const Body& body) {
  if (body.isNull()) return nullptr;
  const OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
  mesh->setBody(withOutlinesAsEdges(body));
  return mesh;
}

bool KyDxfExporterHelper::entityLevelClipping(const OdDbEntity* entity, double bottom, double top) {
  OdGeExtents3d extents;
  // An entity without extents counts as outside. One that just touches a limit stays: with a top
  // of 3000, a lowest point at 3000 is kept and one at 3001 is clipped.
  if (!entity || entity->getGeomExtents(extents) != OdResult::kOk) return true;
  return extents.maxPoint().z < bottom || extents.minPoint().z > top;
}

KyDxfExportResult coreentitiesModule::kyExportEntityToDxf(const OdDbEntity* entity, OdDbDatabase* target,
                                                          KyObjectIdMap& ids, double bottom, double top) const {
  const auto parts = target ? plainFormOf(entity) : std::nullopt;
  if (!parts) return KyDxfExportResult::NotHandled;
  if (!parts->empty() && KyDxfExporterHelper::entityLevelClipping(entity, bottom, top)) {
    return KyDxfExportResult::ClippedAway;
  }
  for (const OdDbEntityPtr& part : *parts) kyFinalizeExportEntityToDxf(entity, part, target, ids);
  return KyDxfExportResult::Done;
}

void coreentitiesModule::kyFinalizeExportEntityToDxf(const OdDbEntity* source, OdDbEntity* exported,
                                                     OdDbDatabase* target, KyObjectIdMap& ids) const {
  // The check comes before the first change, so a failed call leaves both the part and the target
  // as they were.
  if (!source || !exported || !target) throw OdError(OdResult::kInvalidInput);
  exported->setLayer(exportedLayerOf(source->layerId(), *target, ids));
  if (exported->color().isByLayer() || exported->color().isByBlock()) exported->setColor(source->color());
  // An exploded part still names the styles of the drawing that it came from.
  exported->setLinetype({});
  if (const OdDbTextPtr text = OdDbText::cast(exported)) text->setTextStyle(target->getTextStyleStandardId());

  const OdDbBlockTableRecordPtr modelSpace = target->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  modelSpace->appendOdDbEntity(exported);
}
