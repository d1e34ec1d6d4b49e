#pragma once

#include <base/export.h>
#include <cadhost/commands/objects_command.h>
#include <coreentities/entities/pipe_chain_entity.h>

#include <cstdint>

class KyBaseNetworkManager;

/// The base of the object commands that edit duct networks: the pipe-chain command bodies, given the module's network
/// manager. A module supplies its type and its dispatcher, and calls the bodies from there.
class DUCT_API KyBaseNetworkElementsCommands : public KyObjectsCommand {
 public:
  static constexpr std::uint16_t ROTATE90_PIPE_ACTION_ID = 100;
  static constexpr std::uint16_t ENDCHAIN_PIPE_ACTION_ID = 101;
  static constexpr std::uint16_t DEL_LASTSEGMENT_PIPE_ACTION_ID = 102;
  static constexpr std::uint16_t GO_TO_LEVEL_PIPE_GROUPID = 103;
  static constexpr std::uint16_t PIPE_ACTION_GROUPID = 0xFFFC;

  static constexpr char16_t ROTATE90_PIPE_KEYWORD[] = u"KYROTATE90PIPE";
  static constexpr char16_t ENDCHAIN_PIPE_KEYWORD[] = u"KYENDCHAINPIPE";
  static constexpr char16_t DEL_LASTSEGMENT_PIPE_KEYWORD[] = u"KYDELLASTSEGMENTPIPE";
  static constexpr char16_t GOTOLEVEL_KEYWORD[] = u"KYGOTOLEVEL";

  KyBaseNetworkElementsCommands() = default;
  ~KyBaseNetworkElementsCommands() override;

 protected:
  /// Draws chains until the user ends it, each finished chain appended with an undo step of its own. The parameters
  /// must be a pipe-chain record and the options a create-pipe-chain record. Answers to its prompts are handled here;
  /// anything else that is thrown leaves with the chains appended so far in the drawing.
  void createPipeChainsCommand(KyBaseNetworkManager& manager);

  // The edits of one chain. The target is `objectId` when it is not null, else the handle in the parameter record;
  // an OdError names the failure when it is no chain. Cancels end them quietly.

  /// Asks for the point of the cut, or its distance from the nearer end of the segment under the cursor, until a cut
  /// is made. Each cut is an undo step of its own.
  void splitPipeChainCommand(KyBaseNetworkManager& manager, const OdDbObjectId& objectId);
  /// Asks for a second chain in the working selection's stead until one can be joined to the target, in one
  /// transaction that is rolled back when the join fails.
  void mergePipeChainCommand(KyBaseNetworkManager& manager, const OdDbObjectId& objectId);
  /// Turns the section about the location line, `angle` in radians, as one undo step.
  void rotatePipeChainCommand(KyBaseNetworkManager& manager, const OdDbObjectId& objectId, double angle);
  /// Brings the point placements of the chain back into a consistent state, as one undo step.
  void repairPipeChainCommand(KyBaseNetworkManager& manager, const OdDbObjectId& objectId);

  /// What a command on one element works on: `objectId` when it is not null, else the object whose handle the host
  /// has put into the parameter record. Null when neither names one.
  OdDbObjectId targetObjectId(const OdDbObjectId& objectId) const;

 private:
  class PipeChainsDrawing;

  /// The chain that the command edits, open for write; throws an OdError with the text of `missingKey` when none.
  KyBasePipeChainEntityPtr targetPipeChain(const OdDbObjectId& objectId, const OdString& missingKey) const;

  /// Drops the trailing point and appends the chain. False, and nothing appended, without a fixed segment.
  bool addPipeChainToModel(KyBaseNetworkManager& manager, KyBasePipeChainEntity* chain, bool markUndo);
  /// Appends the chain up to its last fixed point, and gives a new chain from there towards `point`. Null when the
  /// new one cannot be started; the first part is in the drawing all the same.
  KyBasePipeChainEntityPtr finalizeCurrPipeChainAndMakeNewOne(KyBaseNetworkManager& manager,
                                                              KyBasePipeChainEntity* chain, const OdGePoint3d& point);
};
