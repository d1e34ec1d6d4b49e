#pragma once

// What the grips of the HVACR elements share.

#include <cadhost/views/grip_app_data.h>
#include <drawkit/database/entity.h>

namespace ductnet {

/// The numbers of the grips, which tell a move what to do.
enum GripIndex : int {
  kMoveGrip = 100,            ///< Moves the element; on an on-duct diffuser it stands at diffuser 0.
  kSecondDiffuserGrip = 101,  ///< On an on-duct diffuser, at diffuser 1; it moves the whole element too.
  kOutletGrip = 200,          ///< Moves a plenum by its common outlet.
  kTurnGrip = 300,
};

/// How far the turn grip of a start node and of a fan stands out along its axis, by the element's size.
inline constexpr double kStartNodeTurnArm = 0.5;
inline constexpr double kFanTurnArm = 0.75;

/// The grips of a move request, null entries left out, in order.
template <class Visit>
OdResult forEachGrip(const OdDbVoidPtrArray& appData, Visit visit) {
  for (const void* data : appData) {
    const KyGripAppData* grip = KyGripAppData::fromAppData(data);
    if (!grip) continue;
    if (const OdResult result = visit(*grip); result != OdResult::kOk) return result;
  }
  return OdResult::kOk;
}

}  // namespace ductnet
