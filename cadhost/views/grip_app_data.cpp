/*
 * Builds the grips of entities and supplies the callbacks that draw them, carry out their click
 * action and free their data. The factories go through createGripPoint, which ties a KyGripAppData
 * to a grip and installs static callbacks; these receive only the grip and find the data again
 * through of(). Drawing takes the grip's position to eye coordinates, converts its pixel size to a
 * length there, and chooses the colour by state and action and the outline by shape. The data is
 * freed when the grip reports an end or abort, or when the grip itself goes.
 */
#include <cadhost/modules/logic_module.h>
#include <cadhost/views/grip_app_data.h>
#include <coreentities/entities/base_entity.h>
#include <coreentities/viewports/viewport_helpers.h>
#include <drawkit/database/entity.h>
#include <drawkit/graphics/draw_context.h>

#include <array>
#include <cmath>
#include <numbers>

DRAWKIT_DEFINE_CLASS(KyGripAppData);

namespace {

// Colour indices of the drawing's palette.
constexpr int kRed = 1;
constexpr int kGreen = 3;
constexpr int kCyan = 4;
constexpr int kBlue = 5;
constexpr int kMagenta = 6;

// Round grips are drawn as octagons.
constexpr int kCircleSamples = 8;

// Stretchable, selectable and driven stretchable grips fall to the default blue.
int warmColorOf(KyGripActionType action) {
  switch (action) {
    case KyGripActionType::Movable:
    case KyGripActionType::LeftClickable:
    case KyGripActionType::DrivenMovable: return kCyan;
    case KyGripActionType::Rotatable: return kGreen;
    default: return kBlue;
  }
}

// The action matters only while a grip is warm; hover and hot look the same for every action.
int colorOf(KyGripActionType action, OdDbGripData::DrawType type) {
  switch (type) {
    case OdDbGripData::kWarmGrip: return warmColorOf(action);
    case OdDbGripData::kHoverGrip: return kRed;
    case OdDbGripData::kHotGrip: return kMagenta;
    default: return kBlue;
  }
}

// The grip size, which is in pixels, as a length in eye coordinates at an eye point.
double eyeSizeOf(OdGiViewportDraw* draw, const OdGePoint3d& eyePoint, int gripSize) {
  const OdGiViewport& viewport = draw->viewport();
  const OdGeVector2d pixels = viewport.pixelsPerUnit(viewport.eyeToWorld() * eyePoint);
  // Written as a negation so that NaN is refused as well as zero and negative values. A size of 0
  // shrinks the outline to a single point.
  if (!(pixels.x > 0.0) || !std::isfinite(pixels.x)) return 0.0;
  // At 2 pixels per unit a grip size of 10 is 5 world units; measuring the vector after
  // worldToEye() takes in any scale of that transform.
  return (viewport.worldToEye() * OdGeVector3d(gripSize / pixels.x, 0.0, 0.0)).length();
}

OdGeVector3d eyeDirectionOf(OdGiViewportDraw* draw, const OdGeVector3d& worldDirection) {
  return draw->viewport().worldToEye() * worldDirection;
}

// The direction scaled to the grip's size, in the eye's xy plane; the x axis when it has no length.
OdGeVector3d reachOf(const OdGeVector3d& direction, double size) {
  // Dropping z before measuring gives the full size however far the direction tilts towards the
  // viewer: (3, 4, 12) at size 10 has a flat length of 5 and becomes (6, 8, 0).
  const OdGeVector3d flat(direction.x, direction.y, 0.0);
  const double length = flat.length();
  return length > 0.0 ? flat * (size / length) : OdGeVector3d(size, 0.0, 0.0);
}

// Turns counter-clockwise in the xy plane and drops z: (8, 0, 0) by 90 degrees becomes (0, 8, 0).
OdGeVector3d turned(const OdGeVector3d& vector, double degrees) {
  const double angle = degrees * std::numbers::pi / 180.0;
  return {vector.x * std::cos(angle) - vector.y * std::sin(angle),
          vector.x * std::sin(angle) + vector.y * std::cos(angle), 0.0};
}

void releaseAppData(OdDbGripData& grip) {
  // The bare pointer is cleared before its owner frees the object, so the grip never points to
  // freed data.
  grip.appData = nullptr;
  grip.appDataOwner.reset();
}

}  // namespace

// The common path of all factories. The grip owns the data through appDataOwner, while appData is
// only a bare pointer to the same object.
OdDbGripDataPtr KyGripAppData::createGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                               const OdDbObjectId& secondId, int index, KyGripActionType actionType,
                                               KyGripShape shape) {
  OdSmartPtr<KyGripAppData> data = drawkit::create<KyGripAppData>();
  data->entityId_ = entityId;
  data->secondId_ = secondId;
  data->index_ = index;
  data->actionType_ = actionType;
  data->shape_ = shape;
  // Starting values for every kind of grip; the rotatable, clickable and driven factories
  // overwrite those they are given.
  data->direction_ = OdGeVector3d::kXAxis;
  data->center_ = OdGePoint3d::kOrigin;
  data->axis_ = OdGeVector3d::kZAxis;
  data->driveVectors_ = {OdGeVector3d::kXAxis};

  auto grip = std::make_shared<OdDbGripData>();
  grip->gripPoint = point;
  // This tag is what of() compares before it casts the untyped appData pointer.
  grip->appDataClass = desc();
  // Must come before detach() below, which empties the smart pointer.
  grip->appData = data.get();
  // The grip holds the only reference.
  grip->appDataOwner =
      OdSharedPtr<void>(data.detach(), [](void* owned) { static_cast<KyGripAppData*>(owned)->release(); });
  grip->viewportDraw = &subViewportDraw;
  grip->operationStatus = &subGripOpStatus;
  // Only a clickable grip acts on becoming hot; the other kinds keep hotGrip as OdDbGripData sets
  // it.
  if (actionType == KyGripActionType::LeftClickable) grip->hotGrip = &subHotGrip;
  return grip;
}

OdDbGripDataPtr KyGripAppData::createMovableGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                                      const OdDbObjectId& secondId, int index) {
  return createGripPoint(entityId, point, secondId, index, KyGripActionType::Movable, KyGripShape::Square);
}

OdDbGripDataPtr KyGripAppData::createStretchableGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                                          const OdDbObjectId& secondId, int index) {
  return createGripPoint(entityId, point, secondId, index, KyGripActionType::Stretchable, KyGripShape::Circle);
}

OdDbGripDataPtr KyGripAppData::createRotableGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                                      const OdDbObjectId& secondId, int index,
                                                      const OdGeVector3d& direction, const OdGePoint3d& center,
                                                      const OdGeVector3d& axis) {
  OdDbGripDataPtr grip =
      createGripPoint(entityId, point, secondId, index, KyGripActionType::Rotatable, KyGripShape::Triangle);
  // Relies on desc() being set by now, because of() returns null without it.
  KyGripAppData* data = of(grip.get());
  data->direction_ = direction;
  data->center_ = center;
  data->axis_ = axis;
  return grip;
}

OdDbGripDataPtr KyGripAppData::createSelectableGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                                         const OdDbObjectId& secondId, int index) {
  return createGripPoint(entityId, point, secondId, index, KyGripActionType::Selectable, KyGripShape::Circle);
}

OdDbGripDataPtr KyGripAppData::createLeftClickableGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                                            const OdDbObjectId& secondId, int index,
                                                            const OdGeVector3d& direction) {
  OdDbGripDataPtr grip =
      createGripPoint(entityId, point, secondId, index, KyGripActionType::LeftClickable, KyGripShape::Arrow);
  // The direction only turns the arrow that is drawn; subHotGrip does not read it.
  of(grip.get())->direction_ = direction;
  return grip;
}

OdDbGripDataPtr KyGripAppData::createDrivenStretchableGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                                                const OdDbObjectId& secondId, int index,
                                                                const DriveVectors& driveVectors) {
  OdDbGripDataPtr grip =
      createGripPoint(entityId, point, secondId, index, KyGripActionType::DrivenStretchable, KyGripShape::Circle);
  // Replaces the single x axis that createGripPoint put in.
  of(grip.get())->driveVectors_ = driveVectors;
  return grip;
}

OdDbGripDataPtr KyGripAppData::createDrivenMovableGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                                            const OdDbObjectId& secondId, int index,
                                                            const DriveVectors& driveVectors) {
  OdDbGripDataPtr grip =
      createGripPoint(entityId, point, secondId, index, KyGripActionType::DrivenMovable, KyGripShape::Square);
  of(grip.get())->driveVectors_ = driveVectors;
  return grip;
}

KyGripAppData* KyGripAppData::of(const OdDbGripData* grip) {
  // Grips of other owners carry another class and give null, as do grips whose data has been
  // released. Testing desc() itself keeps a null class from matching a null tag.
  if (!grip || !grip->appData || grip->appDataClass != desc() || !desc()) return nullptr;
  return static_cast<KyGripAppData*>(grip->appData);
}

void KyGripAppData::subViewportDraw(OdDbGripData* grip, OdGiViewportDraw* draw, OdDbObjectId,
                                    OdDbGripData::DrawType type, const OdGePoint3d* imagePoint, int gripSize) {
  const KyGripAppData* data = of(grip);
  if (!data || !draw) return;

  OdGePoint3d position = grip->gripPoint;
  // An image point given by the caller wins over the stored position. Otherwise a grip with a
  // second id has its place computed for the viewport being drawn, and any other grip stays at
  // gripPoint.
  if (imagePoint) {
    position = *imagePoint;
  } else if (!data->secondId_.isNull()) {
    position = KyViewportHelpers::computeViewportDependentLocation(OdDbObjectId(draw->viewportObjectId()), position);
  }
  const OdGiViewport& viewport = draw->viewport();
  // Perspective is applied here once, so the draw functions can add plain xy offsets to the eye
  // point.
  const OdGePoint3d eyePoint = viewport.applyPerspective(viewport.worldToEye() * position);

  OdGiTraits& traits = draw->traits();
  traits.setColorIndex(colorOf(data->actionType_, type));
  traits.setFillType(OdGiFillType::kAlways);
  // Without the flag the grips would be bare outlines in a wireframe display.
  if (draw->regenType() == OdGiRegenType::kStandardDisplay) traits.addDrawFlags(OdGiTraits::kFillInWireframe);

  switch (data->shape_) {
    case KyGripShape::Square: drawSquare(draw, eyePoint, gripSize); break;
    case KyGripShape::Triangle: drawTriangle(draw, eyePoint, gripSize, data->direction_); break;
    case KyGripShape::Arrow: drawArrow(draw, eyePoint, gripSize, data->direction_); break;
    case KyGripShape::MenuTriangle: drawMenuTriangle(draw, eyePoint, gripSize); break;
    // Takes the circle and any shape not named above.
    default: drawCircle(draw, eyePoint, gripSize); break;
  }
}

void KyGripAppData::subGripOpStatus(OdDbGripData* grip, OdDbObjectId, OdDbGripData::OperationStatus status) {
  if (!grip || grip->appDataClass != desc()) return;
  // Other statuses leave the data alone, since the grip is still in use. After the release of()
  // returns null, so a later draw does nothing.
  if (status == OdDbGripData::kGripEnd || status == OdDbGripData::kGripAbort) releaseAppData(*grip);
}

OdResult KyGripAppData::subHotGrip(OdDbGripData* grip, OdDbObjectId entityId, int context) {
  // A shared grip is answered with kOk before its data is looked at, and no action runs for it.
  if (context & OdDbGripData::kSharedGrip) return OdResult::kOk;
  const KyGripAppData* data = of(grip);
  if (!data || data->actionType_ != KyGripActionType::LeftClickable) return OdResult::kInvalidInput;

  // Opened for writing because the action may change the entity.
  OdDbObjectPtr object = entityId.openObject(OdDb::kForWrite);
  OdDbEntityPtr entity = OdDbEntity::cast(object);
  if (!entity) return OdResult::kNotApplicable;

  if (KyZAMLogicModule* module = KyZAMLogicModule::kyGetLogicModule(entity.get())) {
    // The logic module is asked first, but only kGripHandled settles the matter; any other result,
    // an error included, passes the click on to the entity itself.
    if (const OdResult result = module->hotGripPointFunc(entity.get(), grip); result == OdResult::kGripHandled) {
      return result;
    }
  }
  // An entity that is not a KyBaseEntity has no action of its own, and the click ends as
  // kInvalidInput.
  KyBaseEntity* own = dynamic_cast<KyBaseEntity*>(entity.get());
  return own ? own->kyHotGripPointFunc(grip) : OdResult::kInvalidInput;
}

void KyGripAppData::drawCircle(OdGiViewportDraw* draw, const OdGePoint3d& eyePoint, int gripSize) {
  const double radius = eyeSizeOf(draw, eyePoint, gripSize);
  std::array<OdGePoint3d, kCircleSamples> outline;
  for (int i = 0; i < kCircleSamples; ++i) {
    // The samples lie 45 degrees apart, starting on the positive x axis; the outline is not given
    // its first point again at the end.
    const double angle = 2.0 * std::numbers::pi * i / kCircleSamples;
    outline[i] = eyePoint + OdGeVector3d(radius * std::cos(angle), radius * std::sin(angle), 0.0);
  }
  draw->geometry().polygonEye(outline);
}

void KyGripAppData::drawSquare(OdGiViewportDraw* draw, const OdGePoint3d& eyePoint, int gripSize) {
  // This is half the side: a grip size of 5 draws a square 10 pixels wide, as wide as the circle
  // of the same size.
  const double d = eyeSizeOf(draw, eyePoint, gripSize);
  const double x = eyePoint.x, y = eyePoint.y, z = eyePoint.z;
  draw->geometry().polygonEye({{x - d, y - d, z}, {x - d, y + d, z}, {x + d, y + d, z}, {x + d, y - d, z}});
}

void KyGripAppData::drawMenuTriangle(OdGiViewportDraw* draw, const OdGePoint3d& eyePoint, int gripSize) {
  // A flat bar with a triangle pointing down below it. With d = 6 the bar runs from y - 1 to y +
  // 1, and the triangle from its base at y - 3 to its tip at y - 12.
  const double d = eyeSizeOf(draw, eyePoint, gripSize);
  const double x = eyePoint.x, y = eyePoint.y, z = eyePoint.z;
  draw->geometry().polygonEye(
      {{x - d, y - d / 6, z}, {x - d, y + d / 6, z}, {x + d, y + d / 6, z}, {x + d, y - d / 6, z}});
  draw->geometry().polygonEye({{x - d, y - d / 2, z}, {x + d, y - d / 2, z}, {x, y - 2 * d, z}});
}

void KyGripAppData::drawTriangle(OdGiViewportDraw* draw, const OdGePoint3d& eyePoint, int gripSize,
                                 const OdGeVector3d& direction) {
  const OdGeVector3d u = reachOf(eyeDirectionOf(draw, direction), eyeSizeOf(draw, eyePoint, gripSize));
  // The tip lies along the direction, and the other corners lie 112.5 degrees to either side of it
  // (247.5 is 360 - 112.5), so the triangle is symmetric and slimmer than an equilateral one.
  draw->geometry().polygonEye({eyePoint + u, eyePoint + turned(u, 112.5), eyePoint + turned(u, 247.5)});
}

void KyGripAppData::drawArrow(OdGiViewportDraw* draw, const OdGePoint3d& eyePoint, int gripSize,
                              const OdGeVector3d& direction) {
  const OdGeVector3d u = reachOf(eyeDirectionOf(draw, direction), eyeSizeOf(draw, eyePoint, gripSize));
  // w is half the width of the head and h half that of the shaft. With u = (8, 0), w is (0, 6) and
  // h is (0, 3).
  const OdGeVector3d w = turned(u, 90.0) * 0.75;
  const OdGeVector3d h = w / 2.0;
  const OdGePoint3d& p = eyePoint;
  // Goes round from the shaft's upper corner over the head to the tip and back along the other
  // side. With the u above, the arrow runs from x = -8 to its tip at x = 8, and the head starts at
  // the grip point.
  draw->geometry().polygonEye({p + h, p + w, p + u, p - w, p - h, p - u - h, p - u + h});
}
