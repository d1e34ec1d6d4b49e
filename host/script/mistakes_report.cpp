/*
 * Turns the network mistakes that the core finds in a drawing into lines of English and counts
 * them by weight. The core hands over a list of records, each with a mistake type, a blocking flag
 * and an array of element handles. The type is looked up in a fixed table, and each handle is read
 * back from the document to learn what kind of object it is. Nothing is kept between calls but
 * that table.
 */
#include "host/script/mistakes_report.h"

#include <cadhost/api/objects.h>
#include <coreentities/records/host_api.h>
#include <coreentities/records/list.h>
#include <ductentities/records/item_types.h>
#include <ductnet/exports.h>
#include <ductnet/network_mistake.h>
#include <fmt/format.h>

#include <map>

#include "host/records.h"

namespace script {

namespace {

using Type = NetworkMistakeType;

// Built on the first call and kept until the program ends; its texts are views of literals.
const std::map<Type, std::string_view>& mistakeTexts() {
  static const std::map<Type, std::string_view> kTexts = {
      {Type::Undefined, "a mistake of no known kind"},
      {Type::NetworkLoop, "the ducts form a closed loop"},
      {Type::OpenDuctChainEnd, "a duct ends in nothing"},
      {Type::IsolatedStartNode, "a start node is linked to no duct"},
      {Type::IsolatedDuctChain, "a duct is linked to nothing"},
      {Type::IsolatedDiffuser, "a diffuser is linked to no duct"},
      {Type::IsolatedNode, "a node is linked to no duct"},
      {Type::IsolatedElement, "an element is linked to no duct"},
      {Type::DisabledStartNode, "a start node is of a kind of network that the project does not enable"},
      {Type::MultipleStartNodes, "a network has more than one start node"},
      {Type::NetworkWithoutStartNode, "these elements are reached by no start node"},
      {Type::NetworkWithoutFan, "a network has no fan"},
      {Type::MultipleFans, "a network has more than one fan"},
      {Type::FanNotInLineWithStartNode, "the fan is not on the way from the start node to the diffusers"},
      {Type::FanBadlyLinked, "the fan is not linked on both sides"},
      {Type::FanOutletWithoutSize, "the fan's outlet has no size"},
      {Type::MissingComponent, "an element names a product that the catalogue does not hold"},
      {Type::DiffuserWithoutRoomOrFlow, "a diffuser has neither a room nor a flow of its own"},
      {Type::DiffuserWithoutRoom, "a diffuser blows into no room"},
      {Type::RoomWithoutRoomData, "a room names no room type of the project"},
      {Type::PlenumCommonOutletFlexibleDuct, "a flexible duct is on a plenum's common outlet"},
      {Type::ElementsClash, "elements take the same space without being linked"},
      {Type::DuctChainsOverlap, "ducts overlap"},
  };
  return kTexts;
}

std::string_view kindOf(const KyItemDataList& record) {
  // Item type numbers are compared only for records of the HVACR module; a record of another
  // module is a plain "object" whatever its number.
  if (record.moduleType != KyZAMModuleType::HVACRObjects) return "object";
  switch (record.itemType) {
    case KyHVACRItemType::DuctChain: return "duct chain";
    case KyHVACRItemType::Junction: return "junction";
    case KyHVACRItemType::ChainDiffuser: return "on-duct diffuser";
    case KyHVACRItemType::StartNode: return "start node";
    case KyHVACRItemType::AirDiffuser: return "diffuser";
    case KyHVACRItemType::Fan: return "fan";
    case KyHVACRItemType::Plenum: return "plenum";
    case KyHVACRItemType::Tool: return "tool";
    case KyHVACRItemType::Room: return "room";
    case KyHVACRItemType::Blockage: return "blockage";
    default: return "object";
  }
}

}  // namespace

std::string mistakeText(std::uint8_t type) {
  const auto found = mistakeTexts().find(static_cast<Type>(type));
  // A type without an entry is printed as its number, so a kind that the table lacks still gives a
  // usable line.
  return found == mistakeTexts().end() ? fmt::format("a mistake of kind {}", type) : std::string(found->second);
}

// Upper-case hexadecimal without prefix or padding: 42 becomes "2A".
std::string handleText(std::uint64_t handle) { return fmt::format("{:X}", handle); }

std::string elementName(KyDocument* document, std::uint64_t handle) {
  const host::Record<> record = host::adopt<KyItemDataList>(KyGetItemData1(document, handle));
  // A handle with no record behind it still gets a name, so the list of a mistake's elements keeps
  // its length.
  if (!record) return "erased object " + handleText(handle);
  return fmt::format("{} {}", kindOf(*record), handleText(handle));
}

MistakeCount printMistakes(KyDocument* document, std::ostream& out) {
  const host::Record<> head(KyGetNetworkMistakes(document));
  MistakeCount count;
  for (const auto* record : recordsOf<KyHVACRSysNetworkMistakeDataList>(head.get())) {
    const KyHVACRSysNetworkMistakeData& mistake = record->data;
    // The conditional picks one of the two counters itself, not a copy, so each mistake is counted
    // exactly once.
    ++(mistake.isBlocking ? count.blocking : count.warnings);
    std::string elements;
    for (std::uint64_t i = 0; i < mistake.elementCount; ++i) {
      // Handles 42 and 43 could give "duct chain 2A, junction 2B".
      elements += (i == 0 ? "" : ", ") + elementName(document, mistake.elementHandles[i]);
    }
    out << fmt::format("  {}: {}", mistake.isBlocking ? "blocking" : "warning", mistakeText(mistake.mistakeType));
    if (!elements.empty()) out << ": " << elements;
    // Handle 0 means that no network is named.
    if (mistake.mainObjectHandle != 0) out << " (network of " << elementName(document, mistake.mainObjectHandle) << ")";
    out << "\n";
    // The handle array is given back separately from the record that points to it, and only after
    // its last use above.
    KyFreeItemArray(mistake.elementHandles);
  }
  if (count.blocking + count.warnings == 0) out << "  no mistakes\n";
  return count;
}

}  // namespace script
