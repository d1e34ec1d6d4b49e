/*
 * Judges single elements by reading them, and answers with one mistake type or None. An unlinked
 * element is mapped to the mistake that fits its kind. An element that names catalogue components
 * has their keys looked up, diffusers in the HVACR project and ducts in the base project. The key
 * that stands for no component is a mistake even when the project document is missing.
 */
#include "ductnet/mistakes/element_checks.h"

#include <coreentities/app_objects/document.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/catalogue/project_document.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>

namespace ductnet::mistakes {
namespace {

constexpr std::int64_t kNoComponentKey = -1;
constexpr std::uint64_t kDiffuserSlots = 2;

}  // namespace

NetworkMistakeType classifyUnlinkedElement(const OdDbObjectId& elementId) {
  const OdDbObjectPtr element = elementId.openObject();
  // An id that no longer opens is still reported, under the general type, rather than dropped.
  if (!element) return NetworkMistakeType::IsolatedElement;
  if (element->isKindOf(KyHVACRSysNetworkStartNodeEntity::desc())) return NetworkMistakeType::IsolatedStartNode;
  if (element->isKindOf(KyHVACRSysAirDiffuserEntity::desc())) return NetworkMistakeType::IsolatedDiffuser;
  if (element->isKindOf(KyHVACRSysNetworkFanEntity::desc()) ||
      element->isKindOf(KyHVACRSysNetworkPlenumEntity::desc()) ||
      element->isKindOf(KyHVACRSysAirDuctChainJunctionEntity::desc())) {
    return NetworkMistakeType::IsolatedNode;
  }
  if (element->isKindOf(KyHVACRSysAirDuctChainDiffuserEntity::desc())) return NetworkMistakeType::IsolatedDiffuser;
  if (element->isKindOf(KyHVACRSysAirDuctChainEntity::desc())) return NetworkMistakeType::IsolatedDuctChain;
  if (element->isKindOf(KyHVACRSysAirDuctChainToolEntity::desc())) return NetworkMistakeType::None;
  return NetworkMistakeType::IsolatedElement;
}

NetworkMistakeType ComponentCheck::checkElementComponent(const OdDbObject* element) const {
  if (const auto diffuser = KyHVACRSysAirDiffuserEntity::cast(element)) {
    const std::int64_t key = diffuser->appComponentKey();
    return key == kNoComponentKey || !hasDiffuserComponent(key) ? NetworkMistakeType::MissingComponent
                                                                : NetworkMistakeType::None;
  }
  if (const auto onDuct = KyHVACRSysAirDuctChainDiffuserEntity::cast(element)) {
    for (std::uint64_t slot = 0; slot < kDiffuserSlots; ++slot) {
      // A slot that is switched off is skipped whatever its key. With a known key in slot 0 and -1
      // in slot 1, the diffuser passes while slot 1 is off and fails once it is on.
      if (!onDuct->diffuserEnabled(slot)) continue;
      const std::int64_t key = onDuct->diffuserAppComponentKey(slot);
      if (key == kNoComponentKey || !hasDiffuserComponent(key)) return NetworkMistakeType::MissingComponent;
    }
    return NetworkMistakeType::None;
  }
  if (const auto duct = KyHVACRSysAirDuctChainEntity::cast(element)) {
    const std::int64_t key = duct->appComponentKey();
    // The order matters: the key is ruled out first, then a missing document accepts the rest, and
    // only then is the storage read through the pointer.
    const bool found =
        key != kNoComponentKey && (!baseProject_ || baseProject_->kyPipeComponentStorage().kyGetPipeComponent(key));
    return found ? NetworkMistakeType::None : NetworkMistakeType::MissingComponent;
  }
  return NetworkMistakeType::None;
}

// Without a project this accepts even -1, so callers must compare with kNoComponentKey first.
bool ComponentCheck::hasDiffuserComponent(std::int64_t key) const {
  return !hvacrProject_ || hvacrProject_->AirDiffuserComponentStorage().kyGetAirDiffuserComponent(key);
}

}  // namespace ductnet::mistakes
