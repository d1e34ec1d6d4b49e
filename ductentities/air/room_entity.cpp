/*
 * Keeps a room's links to its air diffusers, files them with the drawing and turns the room's
 * values into legend and label text. A link is a pair of diffuser id and slot, and no pair is held
 * twice, whether it comes from a call or from a drawing. Rated flows are not stored here but asked
 * from the room's app object at each call. Records carry the state both ways, while the diffuser
 * list only goes out.
 */
#include <coreentities/database/database.h>
#include <coreentities/legends/legend_layout.h>
#include <coreentities/legends/legend_styles.h>
#include <coreentities/records/legend_records.h>
#include <coreentities/records/list.h>
#include <ductentities/air/flow_rate_calculation.h>
#include <ductentities/air/room_app_object.h>
#include <ductentities/air/room_entity.h>

#include <algorithm>
#include <limits>

#include "ductentities/common/entity_class.h"

HVACR_DEFINE_CLASS(KyHVACRSysRoomEntity, u"KYHVACRSYSROOMENTITY");

namespace {

/// The count is filed in 16 signed bits.
constexpr std::size_t kMaxLinks = std::numeric_limits<std::int16_t>::max();

}  // namespace

bool KyHVACRSysRoomEntity::isLinkedTo(const OdDbObjectId& diffuserId, std::uint64_t slot) const {
  assertReadEnabled();
  return std::ranges::find(links_, LinkedAirDiffuserData{diffuserId, slot}) != links_.end();
}

bool KyHVACRSysRoomEntity::addAirDiffuserRelationship(const OdDbObjectId& diffuserId, std::uint64_t slot) {
  if (isLinkedTo(diffuserId, slot)) return false;
  // The limit of 32767 keeps the count within what writeData can file. One more would be cast to
  // -32768, which readData refuses as damage.
  if (links_.size() >= kMaxLinks) throw OdError(OdResult::kInvalidInput);
  // Asked for after both checks, so a pair that is already linked returns false without requiring
  // write access.
  assertWriteEnabled();
  links_.push_back({diffuserId, slot});
  return true;
}

bool KyHVACRSysRoomEntity::removeAirDiffuserRelationship(const OdDbObjectId& diffuserId, std::uint64_t slot) {
  const auto link = std::ranges::find(links_, LinkedAirDiffuserData{diffuserId, slot});
  if (link == links_.end()) return false;
  // The place is held as an index across assertWriteEnabled, so that the erase does not rest on an
  // iterator taken before that call.
  const std::ptrdiff_t at = link - links_.begin();
  assertWriteEnabled();
  links_.erase(links_.begin() + at);
  return true;
}

void KyHVACRSysRoomEntity::removeAirDiffuserRelationships() {
  assertWriteEnabled();
  links_.clear();
}

OdSharedPtr<KyHVACRSysRoomAppObj> KyHVACRSysRoomEntity::appRoomHVACR() const {
  return std::dynamic_pointer_cast<KyHVACRSysRoomAppObj>(appRoom());
}

double KyHVACRSysRoomEntity::supplyNetworkFlowRate() const {
  const OdSharedPtr<KyHVACRSysRoomAppObj> room = appRoomHVACR();
  // Without an HVACR app object the room counts as having no rated flow, which the flow split and
  // the shares accept as 0.
  return room ? room->kySupplyAirFlowRated() : 0.0;
}

double KyHVACRSysRoomEntity::returnNetworkFlowRate() const {
  const OdSharedPtr<KyHVACRSysRoomAppObj> room = appRoomHVACR();
  return room ? room->kyReturnAirFlowRated() : 0.0;
}

// Records. The list of diffusers is for the host to read; a record never changes the links.

void KyHVACRSysRoomEntity::fillRecord(Record& record) const {
  record.data.state = state_;
  // The record may have been filled before. Its old chain is freed first, as the next line
  // overwrites the only pointer to it that the record holds.
  KyList::Free(record.data.airDiffusers);
  record.data.airDiffusers = KyFlowRateCalculationUtilities::FillAirDiffuserEntityDataListFor(objectId());
}

void KyHVACRSysRoomEntity::applyRecord(const Record& record) { state_ = record.data.state; }

void KyHVACRSysRoomEntity::writeData(OdDbDwgFiler& filer) const {
  // The layout is a 16-bit count, then for each link a soft pointer id and an 8-bit slot. readData
  // must take the same fields in the same order and widths, or what follows is misread.
  filer.wrInt16(static_cast<std::int16_t>(links_.size()));
  for (const LinkedAirDiffuserData& link : links_) {
    filer.wrSoftPointerId(link.diffuserId);
    filer.wrUInt8(static_cast<std::uint8_t>(link.slot));
  }
}

/// A pair that is listed twice is kept once.
void KyHVACRSysRoomEntity::readData(OdDbDwgFiler& filer, std::int16_t) {
  const std::int16_t count = filer.rdInt16();
  if (count < 0) throw OdError(OdResult::kDamagedFile);
  // Links are gathered apart and moved in at the end, so a read that throws halfway leaves the
  // room's present links as they were.
  std::vector<LinkedAirDiffuserData> links;
  for (std::int16_t i = 0; i < count; ++i) {
    LinkedAirDiffuserData link;
    link.diffuserId = filer.rdSoftPointerId();
    link.slot = filer.rdUInt8();
    if (std::ranges::find(links, link) == links.end()) links.push_back(link);
  }
  links_ = std::move(links);
}

// Legend and label.

KyBaseComponentPropertyForLegendAppObjDataList* KyHVACRSysRoomEntity::kyGetPropertiesForLegend() {
  // The first number of each pair is a property that legendValue must know; a number without a
  // case there shows the no-value text.
  return KyBaseComponentPropertyForLegendAppObjData::AllocDataList(
      KY_MODULEID, KY_ITEMTYPE, LegendEntityType::Table,
      {{1, true}, {2, true}, {3, false}, {4, false}, {6, false}, {5, false}, {7, false}}, true);
}

// Without an app object, properties 1 and 2 show the no-value text, but the flows still print, as
// 0.00 m³/h, because their getters then give 0.
OdString KyHVACRSysRoomEntity::legendValue(std::uint16_t property, std::uint16_t) const {
  const OdSharedPtr<KyBaseRoomAppObj> room = appRoom();
  switch (property) {
    case 1: return room ? room->kyDescription() : OdString(ductentities::kNoValueText);
    case 2: return room ? room->kyZoneName() : OdString(ductentities::kNoValueText);
    case 3: return OdString::format(u"%.2f m²", netArea());
    case 4: return OdString::format(u"%.2f m³", netVolume());
    case 5: return ductentities::flowRateText(supplyNetworkFlowRate());
    case 6: return ductentities::flowRateText(returnNetworkFlowRate());
    case 7:
      return links_.empty() ? OdString(ductentities::kNoValueText)
                            : OdString::format(u"%d", static_cast<int>(links_.size()));
    default: return ductentities::kNoValueText;
  }
}

// An invalid key gives one line and nothing else. An unassigned room starts with its notice and
// then goes on with the style's properties. Without a drawing, layout or style the label ends
// there, so an assigned room gets no lines at all.
std::vector<OdString> KyHVACRSysRoomEntity::buildRoomLabel(bool, bool isFootprintValid) const {
  const std::int64_t key = appRoomKey();
  if (key == kInvalidRoomKey) return {invalidRoomLabel()};
  std::vector<OdString> lines;
  if (key == kUnassignedRoomKey) lines.push_back(notAssignedRoomLabel());

  const KyDbDatabase* drawing = kyDatabase();
  const KyBaseLegendLayoutAppObj* layout = drawing ? drawing->kyGetCurrentLegendLayout() : nullptr;
  const KyBaseLegendLabelStyleAppObj* style = layout ? layout->GetLegendStyleFor(KY_MODULEID, KY_ITEMTYPE) : nullptr;
  if (!style) return lines;
  for (const std::uint16_t property : style->Properties()) {
    // Description and zone name come from the app object; for an unassigned room the notice stands
    // in their place.
    if (key == kUnassignedRoomKey && (property == 1 || property == 2)) continue;
    auto [name, value] = kyGetLegendPropertyValue(LegendEntityType::Label, property, ownedLevelId(), 0);
    // Area and volume mean nothing without a valid footprint, so their numbers give way to the
    // notice while their names stay.
    if (!isFootprintValid && (property == 3 || property == 4)) value = invalidFootprintLabel();
    lines.push_back(style->showNames() ? name + u" : " + value : value);
  }
  return lines;
}
