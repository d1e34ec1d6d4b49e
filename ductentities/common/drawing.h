#pragma once

#include <coreentities/entities/base_entity.h>
#include <coreentities/helpers/scope_guards.h>
#include <drawkit/graphics/draw_context.h>
#include <drawkit/modeler/body.h>

#include <functional>

namespace ductentities {

/// No entity's extents are thinner than this.
inline constexpr double kMinExtentsSide = 5 * KyThresholds::Cm;

/// For the length of its scope an entity draws on its layer, unfilled, in its colour or in the one given.
class EntityTraitsScope {
 public:
  EntityTraitsScope(const KyBaseEntity& entity, OdGiViewportDraw* draw)
      : EntityTraitsScope(entity, draw, entity.kyEntityCOLORREF()) {}
  EntityTraitsScope(const KyBaseEntity& entity, OdGiViewportDraw* draw, KyColor color);

 private:
  KySubEntityTraitsSaver saver_;
};

/// False for an entity without a drawing.
bool isSchematic(const KyBaseEntity& entity);

bool isSound(const FacetModeler::Body& body);

/// What `build` gives, in the entity's colour. When it throws OdError, or its body is not sound, a sphere at the origin
/// stands in, so that an entity with senseless sizes can still be seen and picked.
FacetModeler::Body bodyOrSphere(const KyBaseEntity& entity, const std::function<FacetModeler::Body()>& build);

/// The entity's body as the viewport shows it, if it is sound.
void drawWorldBody(const KyBaseEntity& entity, OdGiViewportDraw* draw);

/// If the entity shows its search extents and the viewport does not pull the levels apart: a blue sphere whose diameter
/// is the diagonal of the entity's extents.
void drawSearchSphere(const KyBaseEntity& entity, OdGiViewportDraw* draw, const OdGePoint3d& center);

/// Adds a world-aligned cube, of kMinExtentsSide at least. Gives what subGetGeomExtents must return.
OdResult addCube(OdGeExtents3d& extents, const OdGePoint3d& center, double side);

}  // namespace ductentities
