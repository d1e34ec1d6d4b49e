#pragma once

#include <base/export.h>
#include <drawkit/database/grip_data.h>
#include <drawkit/runtime/object.h>

#include <cstdint>

enum class KyGripActionType : std::int32_t {
  Movable = 0,
  Stretchable = 1,
  Rotatable = 2,
  Selectable = 3,
  LeftClickable = 4,
  DrivenStretchable = 5,  ///< A driven grip is offered its drive vectors to snap to.
  DrivenMovable = 6,
};

enum class KyGripShape : std::int32_t { Circle = 0, Square = 1, Triangle = 2, Arrow = 3, MenuTriangle = 4 };

/// What a grip stands for, what it does and how it looks. The factories give complete grips, which own their data
/// until the end of a grip operation.
///
/// `index` is the maker's number for the grip. A grip with a `secondId`, which is usually its level, is shown raised
/// with the levels in a view that pulls them apart.
class DUCT_API KyGripAppData : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(KyGripAppData, OdRxObject);

  using DriveVectors = OdArray<OdGeVector3d>;

  static OdDbGripDataPtr createMovableGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                                const OdDbObjectId& secondId, int index);
  static OdDbGripDataPtr createStretchableGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                                    const OdDbObjectId& secondId, int index);
  static OdDbGripDataPtr createRotableGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                                const OdDbObjectId& secondId, int index, const OdGeVector3d& direction,
                                                const OdGePoint3d& center, const OdGeVector3d& axis);
  static OdDbGripDataPtr createSelectableGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                                   const OdDbObjectId& secondId, int index);
  static OdDbGripDataPtr createLeftClickableGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                                      const OdDbObjectId& secondId, int index,
                                                      const OdGeVector3d& direction);
  static OdDbGripDataPtr createDrivenStretchableGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                                          const OdDbObjectId& secondId, int index,
                                                          const DriveVectors& driveVectors);
  static OdDbGripDataPtr createDrivenMovableGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                                      const OdDbObjectId& secondId, int index,
                                                      const DriveVectors& driveVectors);

  /// Null for null, for another maker's grip, and once the grip's operation has ended.
  static KyGripAppData* of(const OdDbGripData* grip);
  /// An element of the list that `moveGripPointsAt` is given. Null for null.
  static const KyGripAppData* fromAppData(const void* appData) { return static_cast<const KyGripAppData*>(appData); }

  OdDbObjectId entityId() const { return entityId_; }
  OdDbObjectId secondId() const { return secondId_; }
  int index() const { return index_; }
  KyGripShape shape() const { return shape_; }
  KyGripActionType actionType() const { return actionType_; }
  /// Where a triangle or an arrow points; a rotation is measured from it.
  const OdGeVector3d& direction() const { return direction_; }
  const OdGePoint3d& center() const { return center_; }
  const OdGeVector3d& axis() const { return axis_; }
  const DriveVectors& driveVectors() const { return driveVectors_; }

  // The callbacks of the grips

  static void subViewportDraw(OdDbGripData* grip, OdGiViewportDraw* draw, OdDbObjectId entityId,
                              OdDbGripData::DrawType type, const OdGePoint3d* imagePoint, int gripSize);
  static void subGripOpStatus(OdDbGripData* grip, OdDbObjectId entityId, OdDbGripData::OperationStatus status);
  static OdResult subHotGrip(OdDbGripData* grip, OdDbObjectId entityId, int context);

  // The shapes. They reach `gripSize` pixels from an eye point; directions are the world's.

  static void drawCircle(OdGiViewportDraw* draw, const OdGePoint3d& eyePoint, int gripSize);
  static void drawSquare(OdGiViewportDraw* draw, const OdGePoint3d& eyePoint, int gripSize);
  static void drawMenuTriangle(OdGiViewportDraw* draw, const OdGePoint3d& eyePoint, int gripSize);
  static void drawTriangle(OdGiViewportDraw* draw, const OdGePoint3d& eyePoint, int gripSize,
                           const OdGeVector3d& direction);
  static void drawArrow(OdGiViewportDraw* draw, const OdGePoint3d& eyePoint, int gripSize,
                        const OdGeVector3d& direction);

 private:
  static OdDbGripDataPtr createGripPoint(const OdDbObjectId& entityId, const OdGePoint3d& point,
                                         const OdDbObjectId& secondId, int index, KyGripActionType actionType,
                                         KyGripShape shape);

  OdDbObjectId entityId_;
  OdDbObjectId secondId_;
  int index_ = -1;
  KyGripShape shape_ = KyGripShape::Square;
  KyGripActionType actionType_ = KyGripActionType::Movable;
  OdGeVector3d direction_;
  OdGePoint3d center_;
  OdGeVector3d axis_;
  DriveVectors driveVectors_;
};
using KyGripAppDataPtr = OdSmartPtr<KyGripAppData>;
