#pragma once

#include <base/export.h>
#include <cadhost/pipe_commands/network_elements_commands.h>
#include <drawkit/modeler/profile.h>
#include <drawkit/runtime/object.h>

#include <cstdint>

class Axis2Placement3D;
class KyBaseEntity;
class KyHVACRSysNetworkManager;
class KyView;

/// The one object command of the HVACR module: it runs the body of each HVACR command type and reports what goes
/// wrong in it. A failure is shown to the user and takes back the run's last undo step; a keyword that no body wants
/// and a cancel end the command quietly.
class DUCT_API KyHVACRSysObjectsCommands : public KyBaseNetworkElementsCommands {
 public:
  KyHVACRSysObjectsCommands() = default;
  ~KyHVACRSysObjectsCommands() override;

  KyZAMModuleType moduleType() const override { return KyZAMModuleType::HVACRLogic; }

 protected:
  /// A type without a body does nothing.
  void executeCommandType(std::uint16_t commandType, const OdDbObjectId& objectId) override;

 private:
  void runBody(std::uint16_t commandType, const OdDbObjectId& objectId);
  /// That of the run's drawing; throws OdError when the drawing has no HVACR logic.
  KyHVACRSysNetworkManager& networkManager() const;

  // The edits of one chain, which cadhost runs: the host names the chain in an empty duct record.

  void prepareChainEditRecords(std::uint16_t commandType);

  // Drawing ducts (duct_chain_command.cpp)

  void createAirDuctChainEntity();

  // Placing nodes (node_commands.cpp)

  void createNetworkStartNodeEntity();
  void createAirDiffuserEntity();
  void createNetworkFanEntity();
  void createNetworkPlenumEntity();
  void createAirDuctChainBlockageEntity();

  /// Clears the selection, and hands the host the defaults of the command type.
  void setUpPlacementRecords(std::uint16_t commandType);
  /// Puts the element on the level of the point and appends it as an undo step of its own.
  void appendElement(KyBaseEntity* element, const Axis2Placement3D& placement, const OdGePoint3d& levelPoint);
  /// Terminal diffusers, or blockages, one after another until the user ends.
  void placeLeafNodesUntilEnded(bool blockages);
  /// Asks which way an element that hooked to nothing faces. Esc keeps the way it faced before.
  template <class Tracker>
  void orientElement(Tracker& tracker, KyBaseEntity* element, const OdGeVector3d& defaultCross,
                     const char16_t* promptKey);
  /// Gives the preview the parameters that the host has just filled in.
  template <class Tracker>
  void refreshPreview(KyBaseEntity* preview, Tracker& tracker) {
    // The preview keeps the place that the cursor gave it, whatever place the record holds.
    const Axis2Placement3D placement = preview->placement();
    preview->kySetItemData(parameters());
    preview->setPlacement(placement);
    tracker.invalidate();
  }

  // Rooms (room_commands.cpp)

  /// Draws rooms on the current level until the user ends the command; each room is an undo step of its own.
  void createRoomEntity();
  /// Edits the footprint of the room given, or else named by the host; the room keeps it unless the result is a
  /// valid region.
  void editRoomEntityFootprint(const OdDbObjectId& objectId);
  /// Shows the host's dialog of the diffuser flows of the room given, or else named by the host.
  void manageRoomAirDiffuserFlowRates(const OdDbObjectId& objectId);
  /// Lets the user draw or edit a footprint in the view. True when the result is a valid region; `profile` is then
  /// that region when it is one face, and is left as it was when it is several. `ended` tells that the user asked to
  /// stop.
  bool roomFootprintTracker(bool editExisting, FacetModeler::Profile2D& profile, const KyView* view,
                            const std::uint32_t& color, bool& ended);

  // Placing on-duct elements (guest_commands.cpp)

  void createAirDuctChainDiffuserEntity();
  void createAirDuctChainToolEntity();
  /// On-duct diffusers, or tools, one after another until the user ends.
  void placeGuestsUntilEnded(bool tools);

  // Editing the bends of a duct (curve_edit_command.cpp)

  /// The duct is `objectId`, or else the one that the host names in an empty duct record.
  void editAirDuctCurveChainEntity(const OdDbObjectId& objectId);
};

/// Holds the HVACR object command on the command stack for as long as it lives.
class DUCT_API KyHVACRSysCommands {
 public:
  KyHVACRSysCommands();
  KyHVACRSysCommands(const KyHVACRSysCommands&) = delete;
  KyHVACRSysCommands& operator=(const KyHVACRSysCommands&) = delete;
  virtual ~KyHVACRSysCommands();

  KyHVACRSysObjectsCommands& objectsCommand() { return command_; }

 private:
  OdStaticRxObject<KyHVACRSysObjectsCommands> command_;
};
