#pragma once

#include <coreentities/records/record.h>

#include <cstddef>
#include <cstdint>

// The records that commands exchange with the host. The base logic module owns them.

namespace KyBaseLogicItemType {
enum : std::uint16_t { CmdCtxAction = 1, CommandOptions = 2, CreatePipeChainOptions = 16 };
}  // namespace KyBaseLogicItemType

/// An entry of the host's context menu. A group has no keywords.
struct KyBaseCmdCtxActionData {
  KY_BLOCK_HEAD(KyBaseCmdCtxActionData);
  KyZAMModuleType actionModuleId;
  std::uint16_t actionId;
  KyText cmdKeyword;
  KyText textKeyword;  ///< The resource key of the menu text.
  KyFlag visible;
  std::uint8_t order;  ///< Among its siblings, ascending.
  KyFlag enabled;
  KyFlag asResponseToCommand;  ///< `cmdKeyword` answers the waiting command; otherwise it is a command line to run.
  KyItemDataList* subActions;
};
static_assert(sizeof(KyBaseCmdCtxActionData) == 1048 && offsetof(KyBaseCmdCtxActionData, actionModuleId) == 5);
static_assert(offsetof(KyBaseCmdCtxActionData, actionId) == 6 && offsetof(KyBaseCmdCtxActionData, cmdKeyword) == 8);
static_assert(offsetof(KyBaseCmdCtxActionData, textKeyword) == 520);
static_assert(offsetof(KyBaseCmdCtxActionData, visible) == 1032 && offsetof(KyBaseCmdCtxActionData, order) == 1033);
static_assert(offsetof(KyBaseCmdCtxActionData, asResponseToCommand) == 1035);
static_assert(offsetof(KyBaseCmdCtxActionData, subActions) == 1040);

struct KyBaseCmdCtxActionDataList
    : KyRecord<KyBaseCmdCtxActionDataList, KyItemDataList, KyBaseCmdCtxActionData, KyZAMModuleType::BaseLogic,
               KyBaseLogicItemType::CmdCtxAction, &KyBaseCmdCtxActionData::subActions> {};
static_assert(KyBaseCmdCtxActionDataList::SizeOf() == 1088);

struct KyBaseCommandOptionsData {
  KY_BLOCK_HEAD(KyBaseCommandOptionsData);
};

/// The options of a command that has none of its own, and the parent of all other option records.
struct KyBaseCommandOptionsDataList : KyRecord<KyBaseCommandOptionsDataList, KyItemDataList, KyBaseCommandOptionsData,
                                               KyZAMModuleType::BaseLogic, KyBaseLogicItemType::CommandOptions> {};
static_assert(KyBaseCommandOptionsDataList::SizeOf() == 48);

struct KyBaseCreatePipeChainEntityCommandOptionsEntityData {
  KY_BLOCK_HEAD(KyBaseCreatePipeChainEntityCommandOptionsEntityData);
  KyFlag continueAfterFreePoint;  ///< Set by the host: a point that hooks to nothing does not finish the chain.
  KyFlag isDrawingChain;          ///< Set by the command, once a chain has its first point.
};
static_assert(offsetof(KyBaseCreatePipeChainEntityCommandOptionsEntityData, continueAfterFreePoint) == 5);
static_assert(offsetof(KyBaseCreatePipeChainEntityCommandOptionsEntityData, isDrawingChain) == 6);

struct KyBaseCreatePipeChainEntityCommandOptionsEntityDataList
    : KyRecord<KyBaseCreatePipeChainEntityCommandOptionsEntityDataList, KyBaseCommandOptionsDataList,
               KyBaseCreatePipeChainEntityCommandOptionsEntityData, KyZAMModuleType::BaseLogic,
               KyBaseLogicItemType::CreatePipeChainOptions> {};
static_assert(KyBaseCreatePipeChainEntityCommandOptionsEntityDataList::SizeOf() == 56);
