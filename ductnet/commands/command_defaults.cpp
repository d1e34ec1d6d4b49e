// What each HVACR command type starts from, the first time it runs in a drawing.

#include <base/format.h>
#include <cadhost/api/command_records.h>
#include <desktop/desktop.h>
#include <ductentities/records/item_types.h>
#include <ductnet/command_types.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/network_manager.h>
#include <ductnet/records.h>
#include <ductnet/rooms_manager.h>

namespace {

// One row of the table below. The element type and the kind of options are chosen separately, so a
// command may have options without parameters, as EditRoomFootprint does with element type 0 and
// room options.
struct CommandDefaults {
  std::uint16_t commandType;
  // A resource key, not the text itself; it is passed on unresolved in the result.
  const char16_t* textKey;
  std::uint16_t elementType;  ///< The item type of the parameter record; 0 for none.
  // Selects the branch in optionsOf. Plain stands for the basic options record, not for having no
  // options.
  enum class Options { Plain, AirDuctChain, Room } options;
};

using Options = CommandDefaults::Options;
using namespace KyHVACRCommandType;

// clang-format off
constexpr CommandDefaults kDefaults[] = {
    {NetworkStartNode,      u"strCmdInsertNetworkStartNodeEntity",     KyHVACRItemType::StartNode,     Options::Plain},
    {AirDuctChain,          u"strCmdInsertAirDuctEntity",              KyHVACRItemType::DuctChain,     Options::AirDuctChain},
    {AirDiffuser,           u"strCmdInsertDiffuserEntity",             KyHVACRItemType::AirDiffuser,   Options::Plain},
    {NetworkFan,            u"strCmdInsertNetworkFanEntity",           KyHVACRItemType::Fan,           Options::Plain},
    {NetworkPlenum,         u"strCmdInsertNetworkPlenumEntity",        KyHVACRItemType::Plenum,        Options::Plain},
    {AirDuctChainDiffuser,  u"strCmdInsertAirDuctDiffuserEntity",      KyHVACRItemType::ChainDiffuser, Options::Plain},
    {AirDuctChainTool,      u"strCmdInsertAirDuctToolEntity",          KyHVACRItemType::Tool,          Options::Plain},
    {Room,                  u"strCmdInsertRoomEntity",                 KyHVACRItemType::Room,          Options::Room},
    {AirDuctChainBlockage,  u"strCmdInsertAirDuctChainBlockageEntity", KyHVACRItemType::Blockage,      Options::Plain},
    {SplitAirDuctChain,     u"strCmdSplitAirDuctChainEntity",          0,                              Options::Plain},
    {EditAirDuctCurveChain, u"strCmdEditAirDuctCurveChainEntity",      0,                              Options::Plain},
    {MergeAirDuctChain,     u"strCmdMergeAirDuctChainEntity",          0,                              Options::Plain},
    {RotateAirDuctChain,    u"strCmdRotateAirDuctChainEntity",         0,                              Options::Plain},
    {RepairAirDuctChain,    u"strCmdRepairAirDuctChainEntity",         0,                              Options::Plain},
    {EditRoomFootprint,     u"strCmdEditRoomEntityFootprint",          0,                              Options::Room},
};
// clang-format on

KyRecordPtr<> parametersOf(const CommandDefaults& defaults, const KyDbDatabase* database) {
  // Commands that work on existing elements, such as splitting or merging chains, create nothing
  // and so get a null parameter record. Whoever uses the result must allow for that.
  if (defaults.elementType == 0) return nullptr;
  // Room defaults come from the rooms manager and those of the other element types from the
  // network manager, so a new element kept by another manager needs its own branch here.
  if (defaults.elementType == KyHVACRItemType::Room) {
    return KyRecordPtr<>(KyHVACRSysRoomsManager::getDefaultEntityData(defaults.elementType, database));
  }
  return KyRecordPtr<>(KyHVACRSysNetworkManager::getDefaultEntityData(defaults.elementType, database));
}

KyRecordPtr<> optionsOf(const CommandDefaults& defaults, const KyDbDatabase* database) {
  switch (defaults.options) {
    case Options::AirDuctChain:
      return KyRecordPtr<>(KyHVACRSysNetworkManager::getDefaultOptions(KyHVACRItemType::DuctChain, database));
    case Options::Room:
      return KyRecordPtr<>(KyHVACRSysRoomsManager::getDefaultOptions(KyHVACRItemType::Room, database));
    // Leaves the switch for the basic record below. The other two cases return directly, and they
    // name their item type themselves because a row's element type may be 0.
    case Options::Plain: break;
  }
  return makeRecord<KyBaseCommandOptionsDataList>();
}

}  // namespace

// Looks the command type up in the table and builds fresh parameter and options records for this
// database. The first matching row wins, so a second row for the same command would never be
// reached.
DefaultEntityCmdParams ductnetModule::initDefaultEntityCmdParams(KyDbDatabase* database,
                                                                 std::uint16_t commandType) const {
  for (const CommandDefaults& defaults : kDefaults) {
    if (defaults.commandType != commandType) continue;
    DefaultEntityCmdParams result{commandType, defaults.textKey};
    result.parameters = parametersOf(defaults, database);
    result.options = optionsOf(defaults, database);
    return result;
  }
  // An unknown command is not an error for the caller: it is noted in the debug output, and the
  // result then carries nothing but the command type.
  OutputDebugStringW(
      base::format(u"INFO: %ls: commandType %d FAILED!!!\n", u"kyInitDefaultEntityCmdParams", commandType).c_str());
  return {commandType};
}
