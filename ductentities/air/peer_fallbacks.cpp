// Definitions that the project document and the chain diffuser give. Their own take precedence; these let this part of
// the module be built, and tested, without them: a drawing then has no HVACR project data and no chain diffusers, so
// none of these is ever reached with an object.
#include <ductentities/catalogue/project_document.h>
#include <ductentities/ducts/chain_diffuser_entity.h>

[[gnu::weak]] const KyHVACRSysAppObjDocument* KyHVACRSysAppObjDocument::of(const KyDbDatabase*) { return nullptr; }

[[gnu::weak]] const KyHVACRSysAirDuctChainDiffuserEntity::Slot& KyHVACRSysAirDuctChainDiffuserEntity::slotOrBlank(
    std::uint64_t) const {
  static const Slot blank;
  return blank;
}

[[gnu::weak]] double KyHVACRSysAirDuctChainDiffuserEntity::diffuserFlowRate(std::uint64_t) const { return 0.0; }

[[gnu::weak]] KyHVACRAirDiffuserAppObj* KyHVACRSysAirDuctChainDiffuserEntity::appComponent(std::uint64_t) const {
  return nullptr;
}
