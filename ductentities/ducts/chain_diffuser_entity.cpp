/*
 * Keeps the grids that one diffuser carries on its host duct, each in its own slot with product
 * key, position, size, room link, branch fitting and label, beside one straight fitting shared by
 * the slots. Flow rate and shutter pressure drop come from the user's number when its edit flag is
 * set, and otherwise from the linked room or the stored results. Records carry the slots out
 * together with room data and results, and bring the editable part back. Filing writes the slots
 * first, then the fitting type and the straight fitting, and reading must keep that order.
 */
#include <coreentities/entities/room_entity.h>
#include <ductentities/air/flow_rate_calculation.h>
#include <ductentities/catalogue/project_document.h>
#include <ductentities/ducts/chain_diffuser_entity.h>

#include <algorithm>
#include <numbers>

#include "ductentities/common/entity_class.h"
#include "ductentities/common/stored_results.h"

HVACR_DEFINE_CLASS(KyHVACRSysAirDuctChainDiffuserEntity, u"KYHVACRSYSAIRDUCTHCHAINDIFFUSERENTITY");

namespace {

using ductentities::StoredResults;

// Each coordinate of the point returned for a slot that does not exist.
constexpr double kNoPoint = -1e200;
// Marks a slot without a product, and is also given as the room key when no room is linked.
constexpr std::int64_t kNoComponent = -1;

/// The diffuser's room, told by its module and item type.
const KyBaseRoomEntity* asHvacrRoom(const OdDbObjectPtr& object) {
  // The result points into the object that the caller's smart pointer holds, so it must not be
  // used once that pointer is gone.
  const auto* room = KyBaseRoomEntity::cast(object.get()).get();
  return room && room->kyModuleId() == KyZAMModuleType::HVACRObjects && room->kyItemType() == KyHVACRItemType::Room
             ? room
             : nullptr;
}

/// A fitting as a reset leaves it: enabled, in the role given, and nothing else.
KyAshraeDuctFitting resetFitting(DuctFittingRole role) {
  KyAshraeDuctFitting fitting;
  fitting.role = role;
  return fitting;
}

}  // namespace

KyHVACRSysAirDuctChainDiffuserEntity::KyHVACRSysAirDuctChainDiffuserEntity() {
  straight_.role = DuctFittingRole::Straight;
}

// Slots.

const KyHVACRSysAirDuctChainDiffuserEntity::Slot& KyHVACRSysAirDuctChainDiffuserEntity::slotOrBlank(
    std::uint64_t slot) const {
  // A slot number out of range gets one shared blank, built on first use, so that callers can read
  // fields without a check of their own. The reference stays valid for the life of the program.
  assertReadEnabled();
  static const Slot blank = [] {
    Slot none;
    none.branch.isEnabled = false;
    return none;
  }();
  return slot < slots_.size() ? slots_[slot] : blank;
}

// Gives slot numbers, not grids: with the first slot off and the second on, the result is {1}.
std::vector<std::uint64_t> KyHVACRSysAirDuctChainDiffuserEntity::enabledSlots() const {
  std::vector<std::uint64_t> enabled;
  for (std::uint64_t slot = 0; slot < slots_.size(); ++slot) {
    if (slots_[slot].isEnabled) enabled.push_back(slot);
  }
  return enabled;
}

// The longer side of a rectangular grid runs along the duct: 60 by 20 gives 60 here and 20 across.
// A circular grid has only its first dimension, and a slot that is off takes no length. A slot
// number out of range throws.
double KyHVACRSysAirDuctChainDiffuserEntity::diffuserDimensionAlongPipe(std::uint64_t slot) const {
  assertReadEnabled();
  const Slot& grid = slots_.at(slot);
  if (!grid.isEnabled) return 0.0;
  if (grid.shape == DiffuserGridShape::Circular) return grid.firstDimension;
  return std::max(grid.firstDimension, grid.secondDimension);
}

// Counterpart of diffuserDimensionAlongPipe: the same cases, but with the shorter side.
double KyHVACRSysAirDuctChainDiffuserEntity::diffuserDimensionAcrossPipe(std::uint64_t slot) const {
  assertReadEnabled();
  const Slot& grid = slots_.at(slot);
  if (!grid.isEnabled) return 0.0;
  if (grid.shape == DiffuserGridShape::Circular) return grid.firstDimension;
  return std::min(grid.firstDimension, grid.secondDimension);
}

// Places a grid on the face of the duct, relative to the duct's axis. The rightmost matrix acts
// first, so a side grid is turned about X at the origin and then moved out; in the other order the
// turn would swing the offset away from its side. With a width of 40, Left lands at (0, 20, 0).
OdGeMatrix3d KyHVACRSysAirDuctChainDiffuserEntity::diffuserMatrixTransform(std::uint64_t slot) const {
  assertReadEnabled();
  const Slot& grid = slots_.at(slot);
  const double width = hostPipeFirstDimension();
  // A circular section is as high as it is wide, so its second dimension is not consulted.
  const double height = hostPipeShape() == PipeSectionShape::Circular ? width : hostPipeSecondDimension();
  const double quarterTurn = std::numbers::pi / 2;
  switch (grid.position) {
    case DiffuserGridPosition::Top: return OdGeMatrix3d::translation({0, 0, height / 2});
    case DiffuserGridPosition::Left:
      return OdGeMatrix3d::translation({0, width / 2, 0}) * OdGeMatrix3d::rotation(quarterTurn, OdGeVector3d::kXAxis);
    case DiffuserGridPosition::Bottom: return OdGeMatrix3d::translation({0, 0, -height / 2});
    case DiffuserGridPosition::Right:
      return OdGeMatrix3d::translation({0, -width / 2, 0}) * OdGeMatrix3d::rotation(-quarterTurn, OdGeVector3d::kXAxis);
    default: return OdGeMatrix3d();
  }
}

// Null without a project. The slot number is checked only after that, and one out of range then
// throws.
KyHVACRAirDiffuserAppObj* KyHVACRSysAirDuctChainDiffuserEntity::appComponent(std::uint64_t slot) const {
  assertReadEnabled();
  const KyHVACRSysAppObjDocument* project = KyHVACRSysAppObjDocument::of(kyDatabase());
  if (!project) return nullptr;
  return project->AirDiffuserComponentStorage().kyGetAirDiffuserComponent(slots_.at(slot).componentKey).get();
}

void KyHVACRSysAirDuctChainDiffuserEntity::linkRoomId(std::uint64_t slot, const OdDbObjectId& roomId) {
  // An unknown slot is ignored here, unlike in the methods that use at().
  if (slot < slots_.size()) setField(slots_[slot].roomId, roomId);
}

std::int64_t KyHVACRSysAirDuctChainDiffuserEntity::diffuserLinkedAppRoomKey(std::uint64_t slot) const {
  const KyBaseRoomEntity* room = asHvacrRoom(linkedRoomId(slot).openObject());
  return room ? room->appRoomKey() : kNoComponent;
}

OdGePoint3d KyHVACRSysAirDuctChainDiffuserEntity::diffuserAirOutletLocation(std::uint64_t slot) const {
  // Must come before diffuserMatrixTransform, which would throw for such a slot.
  if (slot >= slots_.size()) return {kNoPoint, kNoPoint, kNoPoint};
  return placement().OCStoWCS() * diffuserMatrixTransform(slot) * OdGePoint3d::kOrigin;
}

// Kept nowhere, so that several threads may ask at once.
double KyHVACRSysAirDuctChainDiffuserEntity::diffuserFlowRate(std::uint64_t slot) const {
  const Slot& grid = slotOrBlank(slot);
  // The range test comes first: the blank slot has no room to compute from, so its own flow rate
  // is returned as it is.
  if (slot >= slots_.size() || grid.editFlowRate) return grid.flowRate;
  return KyFlowRateCalculationUtilities::ComputeRoomDependentAirDiffusersFlowRate(grid.roomId, networkType());
}

void KyHVACRSysAirDuctChainDiffuserEntity::diffuserResetUserShutterPressureDrop(std::uint64_t slot) {
  // Clears only the flag. The user's number stays in the slot, but diffuserShutterPressureDrop now
  // takes the calculated one.
  if (slot < slots_.size()) setField(slots_[slot].editShutterPressureDrop, false);
}

double KyHVACRSysAirDuctChainDiffuserEntity::diffuserShutterPressureDrop(std::uint64_t slot) const {
  const Slot& grid = slotOrBlank(slot);
  if (slot >= slots_.size() || grid.editShutterPressureDrop) return grid.shutterPressureDrop;
  // The slot number doubles as the element number under which the results are stored. Before a
  // calculation there is no node, and the drop reads as 0.
  const auto node = StoredResults(*this).ofElement<NSLNodeOutput>(static_cast<std::uint8_t>(slot));
  return node ? node->ShutterLossPressureDrop : 0.0;
}

// Fittings.

void KyHVACRSysAirDuctChainDiffuserEntity::updateBranchAshraeFittingData(
    std::uint64_t slot, DuctFittingRole role, std::int64_t familyID, std::int64_t fittingID, std::uint8_t fittingType,
    const std::u16string& code, const std::u16string& description, double value) {
  // Unlike the setters that skip an unknown slot, this throws for one.
  assertWriteEnabled();
  slots_.at(slot).branch.update(role,
                                KyAshraeFitting::computed(familyID, fittingID, fittingType, code, description, value));
}

void KyHVACRSysAirDuctChainDiffuserEntity::updateStraightAshraeFittingData(
    DuctFittingRole role, std::int64_t familyID, std::int64_t fittingID, std::uint8_t fittingType,
    const std::u16string& code, const std::u16string& description, double value) {
  assertWriteEnabled();
  straight_.update(role, KyAshraeFitting::computed(familyID, fittingID, fittingType, code, description, value));
}

// Forgets the fittings of all slots, also of those that are off. The roles are set again because a
// fresh fitting does not know which one it plays.
void KyHVACRSysAirDuctChainDiffuserEntity::resetAshraeFittingData() {
  assertWriteEnabled();
  fittingType_ = JunctionFittingType::None;
  straight_ = resetFitting(DuctFittingRole::Straight);
  for (Slot& grid : slots_) grid.branch = resetFitting(DuctFittingRole::Branch);
}

void KyHVACRSysAirDuctChainDiffuserEntity::resetProperties(KyResetPropertyCategory category) {
  KyBasePipeChainGuestEntity::resetProperties(category);
  // The slots' own flag is cleared only when everything is reset; a narrower category ends with
  // what the base class does.
  if (category != KyResetPropertyCategory::All) return;
  assertWriteEnabled();
  for (Slot& grid : slots_) grid.editShutterPressureDrop = false;
}

// Drops product keys that the project no longer knows. Orphans are gathered first, so that the
// entity is opened for writing and marked as modified only if something changes. With keys 12 and
// -1 and product 12 gone, only the first slot is touched.
void KyHVACRSysAirDuctChainDiffuserEntity::kyNotifyAppObjDocumentChanges() {
  const KyHVACRSysAppObjDocument* project = KyHVACRSysAppObjDocument::of(kyDatabase());
  // Without a project no key can be checked, so all are kept.
  if (!project) return;
  std::vector<std::uint64_t> orphans;
  for (std::uint64_t slot = 0; slot < slots_.size(); ++slot) {
    const std::int64_t key = slots_[slot].componentKey;
    if (key != kNoComponent && !project->AirDiffuserComponentStorage().kyGetAirDiffuserComponent(key))
      orphans.push_back(slot);
  }
  if (orphans.empty()) return;
  upgradeOpen();
  for (const std::uint64_t slot : orphans) slots_[slot].componentKey = kNoComponent;
  recordGraphicsModified();
}

// Records.

void KyHVACRSysAirDuctChainDiffuserEntity::Slot::fill(KyChainDiffuserSlotFields& fields) const {
  fields.isEnabled = isEnabled;
  fields.componentKey = componentKey;
  fields.position = position;
  fields.shape = shape;
  fields.firstDimension = firstDimension;
  fields.secondDimension = secondDimension;
  fields.depth = depth;
  fields.referenceElevation = referenceElevation;
  fields.nodeNumber = nodeNumber;
  fields.editFlowRate = editFlowRate;
  fields.flowRate = flowRate;
  fields.editShutterPressureDrop = editShutterPressureDrop;
  fields.shutterPressureDropUser = shutterPressureDrop;
  fields.branchRole = branch.role;
  branch.fill(fields.branchFlags, fields.branchFitting);
}

// Takes back what can be edited. The node number and the branch role go out in fill but are not
// read back here.
void KyHVACRSysAirDuctChainDiffuserEntity::Slot::apply(const KyChainDiffuserSlotFields& fields) {
  isEnabled = fields.isEnabled;
  componentKey = fields.componentKey;
  position = fields.position;
  shape = fields.shape;
  firstDimension = fields.firstDimension;
  secondDimension = fields.secondDimension;
  depth = fields.depth;
  referenceElevation = fields.referenceElevation;
  editFlowRate = fields.editFlowRate;
  flowRate = fields.flowRate;
  editShutterPressureDrop = fields.editShutterPressureDrop;
  shutterPressureDrop = fields.shutterPressureDropUser;
  branch.apply(fields.branchFlags, fields.branchFitting);
}

void KyHVACRSysAirDuctChainDiffuserEntity::fillRecord(Record& record) const {
  KyHVACRSysAirDuctChainDiffuserEntityData& data = record.data;
  // Opened once and asked for every slot.
  const StoredResults stored(*this);
  for (std::uint64_t slot = 0; slot < slots_.size(); ++slot) {
    KyChainDiffuserSlotFields& fields = data.slots[slot];
    const Slot& grid = slots_[slot];
    grid.fill(fields);
    // Kept in a variable so that the room object lives while its key and volume are read below.
    const OdDbObjectPtr roomObject = grid.roomId.openObject();
    const KyBaseRoomEntity* room = asHvacrRoom(roomObject);
    fields.roomHandle = room ? std::uint64_t{grid.roomId.getHandle()} : 0;
    fields.appRoomKey = room ? room->appRoomKey() : kNoComponent;
    fields.roomNetVolume = room ? room->netVolume() : 0.0;
    // Must follow grid.fill, which has put the slot's own number here; the record is to show the
    // rate in effect.
    fields.flowRate = diffuserFlowRate(slot);

    const auto part = static_cast<std::uint8_t>(slot);
    const auto node = stored.ofElement<NSLNodeOutput>(part);
    const auto analysis = stored.ofElement<PSANodeOutput>(part);
    const auto link = stored.ofElement<NSLLinkOutput>(part);
    // Results are taken only when all three outputs exist, so a slot never shows a partial set.
    // One complete slot is enough to set hasResults for the whole diffuser.
    if (!node || !analysis || !link) continue;
    data.hasResults = true;
    fields.pressure = node->Pressure;
    fields.diffuserPressureDrop = node->DiffuserPressureDrop;
    fields.shutterLossPressureDrop = node->ShutterLossPressureDrop;
    fields.adjustedFlowRate = node->AdjustedFlowRateValue;
    fields.averageFluidDensity = node->AverageFluidDensity;
    fields.totalPressureDrop = analysis->TotalPressureDrop;
    fields.branchPressureDrop = link->LocalizedLossesPressureDropFlowDirection;
  }
  data.straightRole = straight_.role;
  straight_.fill(data.straightFlags, data.straightFitting);
}

void KyHVACRSysAirDuctChainDiffuserEntity::applyRecord(const Record& record) {
  for (std::uint64_t slot = 0; slot < slots_.size(); ++slot) slots_[slot].apply(record.data.slots[slot]);
  straight_.role = record.data.straightRole;
  straight_.apply(record.data.straightFlags, record.data.straightFitting);
}

void KyHVACRSysAirDuctChainDiffuserEntity::fillLiteEditRecord(LiteEditRecord& record) const {
  // The no-product key means "leave as it is" when the record is applied, so an untouched record
  // does not change the second slot.
  record.data.componentKey = kNoComponent;
}

void KyHVACRSysAirDuctChainDiffuserEntity::applyLiteEditRecord(const LiteEditRecord& record) {
  // The first slot's product travels in the base class's block and the second slot's in this
  // class's own.
  if (const std::int64_t key = record.block<KyBasePipeChainGuestLiteEditEntityData>().componentKey; key != kNoComponent)
    slots_[0].componentKey = key;
  if (const std::int64_t key = record.data.componentKey; key != kNoComponent) slots_[1].componentKey = key;
}

// Filing.

void KyHVACRSysAirDuctChainDiffuserEntity::writeData(OdDbDwgFiler& filer) const {
  for (const Slot& grid : slots_) {
    // A copy starts without labels, or it would move and erase those of its source.
    Slot filed = grid;
    // Only the local copy loses its label; the entity being written keeps it.
    if (filer.isCopying()) filed.label = {};
    filer.write(filed);
  }
  filer.write(fittingType_, straight_);
}

void KyHVACRSysAirDuctChainDiffuserEntity::readData(OdDbDwgFiler& filer, std::int16_t) {
  // Read whole before it is taken, so that a damaged block changes nothing.
  std::array<Slot, kChainDiffuserSlotCount> slots = slots_;
  JunctionFittingType fittingType{};
  KyAshraeDuctFitting straight;
  for (Slot& grid : slots) filer.read(grid);
  filer.read(fittingType, straight);
  // From here on the members change; a read that throws above never gets this far.
  slots_ = std::move(slots);
  fittingType_ = fittingType;
  straight_ = std::move(straight);
}
