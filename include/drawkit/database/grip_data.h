#pragma once

#include <drawkit/database/object_id.h>
#include <drawkit/geometry/point.h>
#include <drawkit/runtime/array.h>
#include <drawkit/runtime/result.h>
#include <drawkit/runtime/shared_ptr.h>
#include <drawkit/runtime/string.h>

#include <cstdint>
#include <optional>

class OdGiViewportDraw;
class OdGiWorldDraw;
class OdRxClass;

/// One grip of an entity: where it is, what its maker wants to remember, and how it is drawn and reacts.
/// Every callback may be null.
struct OdDbGripData {
  enum Flag : std::uint32_t {
    kSkipWhenShared = 0x01,
    kDrawAtDragImagePoint = 0x08,
    kTrigger = 0x10,
    kMapHotToRightClick = 0x40,
  };
  enum DrawType { kWarmGrip = 0, kHoverGrip = 1, kHotGrip = 2, kDragImageGrip = 3 };
  /// The bits of the `context` that hotGrip and hover are given.
  enum Context { kSharedGrip = 1, kShiftHeld = 2 };
  enum OperationStatus { kGripStart = 0, kGripEnd = 1, kGripAbort = 2 };
  using MenuCallback = void (*)(unsigned item);

  bool hasFlag(Flag flag) const { return (flags & flag) != 0; }

  OdGePoint3d gripPoint;
  std::optional<OdGePoint3d> alternateBasePoint;
  std::uint32_t flags = 0;

  /// Handed back to moveGripPointsAt.
  void* appData = nullptr;
  OdRxClass* appDataClass = nullptr;
  /// Lets the grip own its application data, if its maker so wishes.
  OdSharedPtr<void> appDataOwner;

  bool (*worldDraw)(OdDbGripData* grip, OdGiWorldDraw* draw, OdDbObjectId entity, DrawType type,
                    const OdGePoint3d* imagePoint, double size) = nullptr;
  void (*viewportDraw)(OdDbGripData* grip, OdGiViewportDraw* draw, OdDbObjectId entity, DrawType type,
                       const OdGePoint3d* imagePoint, int size) = nullptr;
  OdResult (*hotGrip)(OdDbGripData* grip, OdDbObjectId entity, int context) = nullptr;
  OdResult (*hover)(OdDbGripData* grip, OdDbObjectId entity, int context) = nullptr;
  void (*operationStatus)(OdDbGripData* grip, OdDbObjectId entity, OperationStatus status) = nullptr;
  OdResult (*rightClick)(OdArray<OdDbGripData*>& grips, const OdDbObjectIdArray& entities, OdString& menuName,
                         void*& menu, MenuCallback& callback) = nullptr;
};

using OdDbGripDataPtr = OdSharedPtr<OdDbGripData>;
using OdDbGripDataPtrArray = OdArray<OdDbGripDataPtr>;
