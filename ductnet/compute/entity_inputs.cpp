/*
 * Reads the drawing's networks and turns them into the input records that the engine run works
 * from. One InputBuilder does the work: it makes the nodes first, then the chains with their
 * sub-links and outlets, and last the fittings, which need the finished sub-links. Ids are derived
 * from drawing handles, so records can refer to one another and to entities by number alone. The
 * drawing is read and not changed, except that user shutter values may be reset on the way. A run
 * that can't go on ends through a warning and an exception.
 */
#include "ductnet/compute/entity_inputs.h"

#include <base/numbers.h>
#include <cadhost/network/network_manager.h>
#include <calcstore/database.h>
#include <coreentities/app_objects/document.h>
#include <coreentities/database/database.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/catalogue/diffuser_catalogue.h>
#include <ductentities/catalogue/duct_catalogue.h>
#include <ductentities/catalogue/project_document.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ductnet/compute/chain_layout.h"
#include "ductnet/compute/network_selection.h"
#include "ductnet/compute/run_errors.h"

namespace compute {
namespace {

using Store = KyHVACREngineModelDatabase;

// Stands for "no value given" in the records built here. 0 would be a real value, such as the
// shutter drop of a blockage.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The values the solver assumes for dry air.
constexpr double kAirDensityNTP = 1.293;
constexpr double kAirDensityTFC = 1.2;
constexpr double kDynamicViscosityTFC = 1.8072e-5;
constexpr double kConvergenceError = 0.0001;
constexpr std::int32_t kConvergenceIterations = 1000;
constexpr double kFixedAccelerationRatio = 0.7;

// What the settings' shutter option does to the shutter drop of a diffuser.
enum class ShutterUse : std::uint8_t { None = 0, ResetUserValue = 1, PassStoredValue = 2 };

// Built on the handle, which stays the same when the drawing is saved and opened again, while an
// object id holds for the session.
std::uint64_t idOf(const OdDbObjectId& id) { return Store::GetID(id.getHandle()); }

Vector3 vectorOf(const OdGePoint3d& p) { return {p.x, p.y, p.z}; }

// Makes supply flows positive and others negative: a diffuser rated 100 counts as 100 on supply
// and as -100 on return. A type that is neither also gives -1.
std::int8_t flowSign(NetworkType type) { return type == NetworkType::Supply ? 1 : -1; }

// An end node that blows nothing takes no shutter, as a blockage takes none: a constant loss there would force a
// trickle through a branch that carries no air, which the solver then cannot settle.
double shutterFor(double flowRate, double shutter) { return flowRate == 0 ? 0 : shutter; }

// Passes an enum value through as a code when it lies in 1..last, and gives 0, the unknown code,
// otherwise. With last 3, the value 2 stays 2 while 0 and 4 become 0. It relies on the drawing's
// enum and the store's codes being numbered alike.
std::int8_t codeOrUnknown(std::uint8_t value, std::uint8_t last) {
  return value >= 1 && value <= last ? static_cast<std::int8_t>(value) : 0;
}

// Other shapes become unknown, and a link of unknown shape later gets no cross-section area from
// fillLinkOutput.
std::int8_t shapeCode(PipeSectionShape shape) {
  switch (shape) {
    case PipeSectionShape::Circular: return KY_LINK_SHAPE_CIRCULAR;
    case PipeSectionShape::Rectangular: return KY_LINK_SHAPE_RECTANGULAR;
    default: return KY_LINK_SHAPE_UNKNOWN;
  }
}

std::int8_t shapeCode(DiffuserGridShape shape) {
  switch (shape) {
    case DiffuserGridShape::Circular: return KY_LINK_SHAPE_CIRCULAR;
    case DiffuserGridShape::Rectangular: return KY_LINK_SHAPE_RECTANGULAR;
    default: return KY_LINK_SHAPE_UNKNOWN;
  }
}

std::int8_t constraintCode(PipeSizingConstraints constraint) {
  return codeOrUnknown(static_cast<std::uint8_t>(constraint), KY_LINK_SIZING_CONSTRAINTS_TOPREVIOUS);
}

// A chain of this run with its sub-links, computed once for its links and its fittings.
struct BuiltChain {
  OdDbObjectId id;
  // Moved, together with subLinks, into the chain layouts at the end of build() and not to be read
  // after that.
  ChainDescription description;
  ChainSubLinks subLinks;
};

std::uint8_t fittingNetworkCode(NetworkType type) {
  switch (type) {
    case NetworkType::Supply: return KY_DUCT_FITTING_NETWORK_TYPE_SUPPLY;
    case NetworkType::Return: return KY_DUCT_FITTING_NETWORK_TYPE_EXHAUSTION_RETUN;
    default: return KY_DUCT_FITTING_NETWORK_TYPE_NONE;
  }
}

void setDirection(FTGDuctInput& duct, const OdGeVector3d& direction, const OdGeVector3d& reference) {
  duct.DirectionX = direction.x;
  duct.DirectionY = direction.y;
  duct.DirectionZ = direction.z;
  duct.ShapeReferenceX = reference.x;
  duct.ShapeReferenceY = reference.y;
  duct.ShapeReferenceZ = reference.z;
}

void setSelection(FTGDuctInput& duct, bool enabled, bool manualOverride, double value) {
  duct.IsEnabled = enabled;
  duct.IsManualOverride = manualOverride;
  duct.CValue = value;
}

// Fills the run records from one drawing. chains_ ties the passes together: addChain fills it, the
// fitting methods read it, and the end of build() moves its contents into the records. A builder
// is therefore good for one build() call. It keeps references to its five arguments, which must
// outlive it.
class InputBuilder {
 public:
  InputBuilder(KyDbDatabase& database, const KyBaseNetworkManager& network, const RunSettings& settings,
               RunRecords& records, const ShowWarning& warn)
      : database_(database), network_(network), settings_(settings), records_(records), warn_(warn) {}

  // The order matters. The shutter check needs the count of edited shutters from both the diffuser
  // nodes and the on-duct outlets; the node fittings need chains_ complete; the layouts are moved
  // out last because the fittings still read them.
  void build() {
    addLinkComponents();
    for (const OdDbObjectId& id : idsByHandle(network_.networkAdjacencyListNodes())) addNode(id);
    for (const OdDbObjectId& id : idsByHandle(network_.networkAdjacencyListEdges())) addChain(id);
    checkShutterValues();
    for (const OdDbObjectId& id : idsByHandle(network_.networkAdjacencyListNodes())) addNodeFitting(id);
    for (const BuiltChain& chain : chains_) addChainFittings(chain);
    for (BuiltChain& chain : chains_) {
      records_.chainLayouts.push_back({std::move(chain.description), std::move(chain.subLinks)});
    }
  }

 private:
  // The qualified name is needed: inside the class, the plain name would find this method instead
  // of the free function.
  bool isIncluded(const KyBaseNetworkElementEntity& element) const { return compute::isIncluded(element, settings_); }

  std::uint64_t networkOf(const KyBaseNetworkElementEntity& element) const { return idOf(element.networkId()); }

  // The duct catalogue, whichever networks are computed: the solver sizes from it.
  void addLinkComponents() {
    const auto* base = dynamic_cast<const KyBaseAppObjDocument*>(
        database_.kyGetAppObjDocumentByModuleId(KyZAMModuleType::BaseObjects));
    if (!base || !database_.kyGetAppObjDocumentByModuleId(KyZAMModuleType::HVACRObjects)) return;
    for (const auto& item : base->kyPipeComponentStorage()) {
      const auto* duct = dynamic_cast<const KyHVACRAirDuctAppObj*>(&*item);
      if (!duct) continue;
      const auto key = static_cast<std::uint64_t>(duct->kyKey());
      // Dimension ids count from 1 within their component, so three sizes get 1, 2 and 3. The same
      // number recurs in other components, and a size is identified by the component key and the
      // position together.
      std::uint64_t position = 0;
      for (const auto& size : duct->kyDimensions()) {
        records_.linkComponentDimensionInputs.push_back({key, ++position, size->kyDimension(), size->kyThickness()});
      }
      records_.linkComponentInputs.push_back({key, duct->kyIsPreInsulated()});
    }
  }

  void addNode(const OdDbObjectId& id) {
    const OdDbObjectPtr object = id.openObject();
    const auto* element = dynamic_cast<const KyBaseNetworkElementEntity*>(object.get());
    if (!element || !isIncluded(*element)) return;

    NSLNodeInput node;
    node.NetworkID = networkOf(*element);
    node.ID = idOf(id);
    node.Elevation = element->location().z;
    // The start node stands for its whole network: its id becomes the network's id, and the
    // network, fluid and calculator records are made from it here. The casts are tried until one
    // fits, and a node that fits none gets no record.
    if (const auto start = KyHVACRSysNetworkStartNodeEntity::cast(object)) {
      node.NodeType = KY_NODE_TYPE_START_NODE;
      addNetwork(node.ID, *start);
    } else if (const auto diffuser = KyHVACRSysAirDiffuserEntity::cast(object)) {
      node.NodeType = KY_NODE_TYPE_END_NODE;
      node.FlowRateValue = diffuser->kyFlowRate() * flowSign(diffuser->networkType());
      if (const KyHVACRAirDiffuserAppObj* product = diffuser->appComponent()) {
        node.DiffuserNominalFlowRateValue = product->kyNominalFlowRate();
        node.DiffuserNominalPressureDrop = product->kyNominalPressureDrop();
      }
      // terminalShutterDrop runs before shutterFor sees its result, so a diffuser with zero flow
      // is still counted if edited, and may have its user value reset, even though its own drop
      // ends up 0.
      node.ShutterLossPressureDrop = shutterFor(node.FlowRateValue, terminalShutterDrop(*diffuser));
    } else if (KyHVACRSysAirDuctChainBlockageEntity::cast(object)) {
      node.NodeType = KY_NODE_TYPE_END_NODE;
      node.ShutterLossPressureDrop = 0;
    } else if (KyHVACRSysNetworkFanEntity::cast(object) || KyHVACRSysNetworkPlenumEntity::cast(object) ||
               KyHVACRSysAirDuctChainJunctionEntity::cast(object)) {
      node.NodeType = KY_NODE_TYPE_COMPUTATIONAL_NODE;
    } else {
      return;
    }
    records_.nodeInputs.push_back(node);
  }

  // The balancing mode decides before the user's option does: shutter balancing discards the
  // edited drops, and without balancing the stored ones apply. In the remaining modes the option
  // is cast straight to the enum; a number outside it falls to the default branch in
  // terminalShutterDrop.
  ShutterUse terminalShutterUse() const {
    if (settings_.balancingMode == KY_AIR_DUCT_BALANCING_MODE_SHUTTER) return ShutterUse::ResetUserValue;
    if (settings_.balancingMode == KY_AIR_DUCT_BALANCING_MODE_NONE) return ShutterUse::PassStoredValue;
    return static_cast<ShutterUse>(settings_.shutterResetOption);
  }

  // Returns the shutter drop for the solver, or NaN for none given, and has two side effects: it
  // counts edited shutters for checkShutterValues, and it may change the drawing. Call it once per
  // diffuser, or the count grows too large.
  double terminalShutterDrop(KyHVACRSysAirDiffuserEntity& diffuser) {
    if (diffuser.kyEditShutterPressureDrop()) ++records_.editedShutterCount;
    switch (terminalShutterUse()) {
      case ShutterUse::ResetUserValue:
        if (diffuser.kyEditShutterPressureDrop()) {
          diffuser.upgradeOpen();
          diffuser.kyResetUserShutterPressureDrop();
        }
        return kNaN;
      case ShutterUse::PassStoredValue: return diffuser.kyShutterPressureDrop();
      default: return kNaN;
    }
  }

  // Writes the network, its fluid and its calculator under one shared id.
  // createCalculationElements and the fitting types rely on that: the NetworkID of an element is
  // enough to find the rest.
  void addNetwork(std::uint64_t network, const KyHVACRSysNetworkStartNodeEntity& start) {
    const NetworkType type = start.networkType();
    records_.networkInputs.push_back({network,
                                      type == NetworkType::Supply   ? KY_FLOW_DIRECTION_SUPPLY
                                      : type == NetworkType::Return ? KY_FLOW_DIRECTION_EXTRACTION
                                                                    : KY_FLOW_DIRECTION_UNKNOWN,
                                      start.supplyTemperature()});

    NSLFluidInput fluid;
    fluid.ID = network;
    fluid.Type = KY_FLUID_TYPE_DRY_AIR;
    fluid.AirDensityNTP = kAirDensityNTP;
    fluid.AirDensityTFC = kAirDensityTFC;
    fluid.DynamicViscosityTFC = kDynamicViscosityTFC;
    records_.fluidInputs.push_back(fluid);

    NSLCalculatorInput calculator;
    calculator.NetworkID = calculator.ID = calculator.FluidID = network;
    // Keeping the dimensions overrides the sizing mode chosen on the start node. Otherwise that
    // mode is used when it is a known code, and 0 when not.
    calculator.SizingMode = settings_.keepsDimensions() ? KY_AIR_DUCT_SIZING_MODE_FIXED_DIMENSIONS
                                                        : codeOrUnknown(static_cast<std::uint8_t>(start.sizingMode()),
                                                                        KY_AIR_DUCT_SIZING_MODE_STATIC_RECOVERY);
    calculator.MaximumAllowedFlowVelocity = start.flowVelocityMax();
    calculator.MaximumAllowedFlowVelocityEndLinks = start.flowVelocityMaxEndLinks();
    calculator.ReferenceUnitLinearLossesPressureDrop = start.referenceUnitLinearLossesPressureDrop();
    calculator.RoundingMode = codeOrUnknown(settings_.roundingMode, KY_AIR_DUCT_ROUNDING_MODE_NEAREST);
    calculator.ConvergenceMagnitureError = kConvergenceError;
    calculator.ConvergenceMaxIterationCount = kConvergenceIterations;
    calculator.FixedAccelerationRatio = kFixedAccelerationRatio;
    calculator.BalancingMode = codeOrUnknown(settings_.balancingMode, KY_AIR_DUCT_BALANCING_MODE_NONE);
    // A setting of 0 means that no pressure drop is imposed, which is passed on as NaN; a setting
    // of 50 would be passed on as 50.
    calculator.ImposedPressureDropFlowRateBalancing =
        settings_.imposedPressureDropFlowRateBalancing == 0 ? kNaN : settings_.imposedPressureDropFlowRateBalancing;
    records_.calculatorInputs.push_back(calculator);
  }

  // Makes one chain record, the links it is divided into and the outlets of its on-duct diffusers.
  // A chain that is turned down here never enters chains_, so junctions later find no sub-links
  // for it.
  void addChain(const OdDbObjectId& id) {
    const KyHVACRSysAirDuctChainEntityPtr chain = KyHVACRSysAirDuctChainEntity::cast(id.openObject());
    if (!chain || !isIncluded(*chain)) return;

    // The references into this element hold until the method ends, because nothing below adds to
    // chains_. Growing the vector in between could leave them dangling.
    BuiltChain& built = chains_.emplace_back();
    built.id = id;
    built.description = describeChain(id, *chain);
    built.subLinks = subLinksOf(built.description);
    const ChainDescription& description = built.description;
    const ChainSubLinks& subLinks = built.subLinks;

    NSLLinkChainInput record;
    record.NetworkID = networkOf(*chain);
    record.ID = idOf(id);
    record.Node0ID = idOf(chain->nodeIdOnStartPoint());
    record.Node1ID = idOf(chain->nodeIdOnEndPoint());
    record.PowerlawID = KY_LINK_POWERLAWS_AIRDUCT_COLEBROOK;
    record.LinkComponentID = static_cast<std::uint64_t>(chain->appComponentKey());
    record.Shape = shapeCode(chain->sectionShape());
    record.Dimension1Min = chain->sectionFirstDimensionMin();
    record.Dimension1Max = chain->sectionFirstDimensionMax();
    record.Dimension2Min = chain->sectionSecondDimensionMin();
    record.Dimension2Max = chain->sectionSecondDimensionMax();
    // Has to come before the link template is filled, since that copies the constraint and the
    // dimensions from the record.
    setSizing(*chain, record);
    if (const KyHVACRAirDuctAppObj* product = chain->appComponentHVACR()) {
      record.Roughness = product->kyPipeData().materialRoughness;
      record.InsulationThermalConductivity = product->kyPipeData().insulationConductivity;
    }

    NSLLinkInput link;
    link.NetworkID = record.NetworkID;
    link.ChainID = record.ID;
    link.PowerlawID = record.PowerlawID;
    link.LinkComponentID = record.LinkComponentID;
    link.Shape = record.Shape;
    link.SizingConstraint = record.SizingConstraint;
    link.Dimension1 = record.Dimension1;
    link.Dimension2 = record.Dimension2;
    link.Dimension1Min = record.Dimension1Min;
    link.Dimension1Max = record.Dimension1Max;
    link.Dimension2Min = record.Dimension2Min;
    link.Dimension2Max = record.Dimension2Max;
    link.Roughness = record.Roughness;
    link.InsulationThermalConductivity = record.InsulationThermalConductivity;
    link.OutgoingAirTemperature = chain->outgoingAirTemperature();
    link.InsulationThickness = chain->insulatorThickness();

    appendChainLinks(description, subLinks, link, record, records_.linkInputs, records_.nodeInputs);
    addOutlets(*chain, subLinks, link, record);
    // Moved last, because addOutlets still sets HasAirDuctChainDiffuser on the record.
    records_.linkChainInputs.push_back(std::move(record));
  }

  // Later rules override earlier ones: the computed dimensions or the chain's own come first, and
  // dimensions forced by the user then replace either of them and set the constraint to a given
  // value.
  void setSizing(const KyHVACRSysAirDuctChainEntity& chain, NSLLinkChainInput& record) {
    if (settings_.keepsDimensions()) {
      record.SizingConstraint = KY_LINK_SIZING_CONSTRAINTS_VALUE;
      chain.GetComputedDimensions(record.Dimension1, record.Dimension2);
      // The run stops when neither dimension is known. One known value is enough: a circular duct
      // of 0.25 with NaN as its second dimension goes through.
      if (std::isnan(record.Dimension1) && std::isnan(record.Dimension2)) {
        stop(u"strComputeWarningSkipSizingCaption", u"strComputeWarningSkipSizing");
      }
    } else {
      record.SizingConstraint = constraintCode(chain.pipeSizingConstraints());
      record.Dimension1 = chain.sectionFirstDimension();
      record.Dimension2 = chain.sectionSecondDimension();
    }
    if (chain.isUserForcedDimensions()) {
      record.SizingConstraint = KY_LINK_SIZING_CONSTRAINTS_VALUE;
      record.Dimension1 = chain.userForcedFirstDimension();
      record.Dimension2 = chain.userForcedSecondDimension();
    }
  }

  ChainDescription describeChain(const OdDbObjectId& id, const KyHVACRSysAirDuctChainEntity& chain) const {
    ChainDescription description;
    description.handle = id.getHandle();
    description.startNode = chain.nodeIdOnStartPoint().getHandle();
    description.endNode = chain.nodeIdOnEndPoint().getHandle();
    const std::size_t segments = chain.nr_segments();
    // Takes the start of each segment, then the end of the last: three segments give four points.
    // With no segments the list stays empty, and the test below keeps segments - 1 from wrapping
    // round to a huge index.
    for (std::size_t i = 0; i < segments; ++i)
      description.points.push_back(vectorOf(chain.axisSegmentAt(i).startPoint()));
    if (segments > 0) description.points.push_back(vectorOf(chain.axisSegmentAt(segments - 1).endPoint()));

    for (const OdDbObjectId& guest : chain.guestIdsKindOf(KyHVACRSysAirDuctChainDiffuserEntity::desc())) {
      const auto diffuser = guest.openAs<KyHVACRSysAirDuctChainDiffuserEntity>();
      ChainDiffuser cut;
      cut.segment = diffuser->hostPipeChainSegmentIdx();
      cut.position = vectorOf(diffuser->positionOnPipeChainAxis());
      cut.handle = guest.getHandle();
      description.diffusers.push_back(cut);
    }
    for (const OdDbObjectId& guest : chain.guestIdsKindOf(KyHVACRSysAirDuctChainToolEntity::desc())) {
      const auto tool = guest.openAs<KyHVACRSysAirDuctChainToolEntity>();
      ChainTool extra;
      extra.handle = guest.getHandle();
      extra.segment = tool->hostPipeChainSegmentIdx();
      extra.position = vectorOf(tool->positionOnPipeChainAxis());
      extra.lengthCorrection = tool->lenghtCorrection();
      extra.localLossSum = tool->extraLocalLossSumCoefficient();
      extra.extraLocalLoss = tool->extraLocalLossCoefficient();
      extra.extraKv = tool->extraKv();
      extra.extraLosses = tool->extraLosses();
      description.tools.push_back(extra);
    }
    markPlenumBranchEnds(id, chain, description);
    return description;
  }

  // The branch loss counts at an end on one of the plenum's branch outlets, never at its common outlet.
  static void markPlenumBranchEnds(const OdDbObjectId& id, const KyHVACRSysAirDuctChainEntity& chain,
                                   ChainDescription& description) {
    // isLinkedToPipeChain reports which end of the chain is attached, and the answer counts only
    // if that is the end asked for. A null node id gives a null pointer, on which the cast yields
    // nothing, so an unconnected end gives false.
    const auto branchEndAt = [&](const OdDbObjectId& nodeId, bool first) {
      const auto plenum = KyHVACRSysNetworkPlenumEntity::cast(nodeId.isNull() ? OdDbObjectPtr() : nodeId.openObject());
      if (!plenum) return false;
      bool onFirst = false;
      std::uint64_t outlet = 0;
      std::uint64_t face = 0;
      PlenumFaceUsage usage = PlenumFaceUsage::Unused;
      return plenum->isLinkedToPipeChain(id, onFirst, outlet, face, usage) && onFirst == first &&
             usage == PlenumFaceUsage::Branches;
    };
    description.startsAtPlenumBranch = branchEndAt(chain.nodeIdOnStartPoint(), true);
    description.endsAtPlenumBranch = branchEndAt(chain.nodeIdOnEndPoint(), false);
    if (description.startsAtPlenumBranch || description.endsAtPlenumBranch) {
      description.plenumBranchCoefficient = chain.getPlenumBranchLocalLossCoefficient();
    }
  }

  // Each enabled outlet of an on-duct diffuser is an end node, fed by a branch link of no length from the diffuser.
  // The diffusers come in their order along the chain: those that start a sub-link.
  void addOutlets(const KyHVACRSysAirDuctChainEntity& chain, const ChainSubLinks& subLinks,
                  const NSLLinkInput& chainLink, NSLLinkChainInput& record) {
    for (const std::vector<SubLink>& segment : subLinks) {
      // Starts at 1 because the first sub-link of a segment begins at the segment's start, not at
      // a diffuser. A segment cut by two diffusers has three sub-links, and those at 1 and 2 begin
      // at the diffusers.
      for (std::size_t j = 1; j < segment.size(); ++j) addOutletsOf(chain, segment[j], chainLink, record);
    }
  }

  void addOutletsOf(const KyHVACRSysAirDuctChainEntity& chain, const SubLink& cut, const NSLLinkInput& chainLink,
                    NSLLinkChainInput& record) {
    // The start id of the sub-link holds the diffuser's handle, which is taken out again to open
    // the entity and to form the outlet ids.
    const std::uint64_t handle = Store::GetObjectId(cut.startId);
    const OdDbObjectId id = database_.getOdDbObjectId(OdDbHandle(handle));
    const auto diffuser = id.openAs<KyHVACRSysAirDuctChainDiffuserEntity>();
    // A diffuser has two outlet places, 0 and 1, either of which may be off. A disabled one gets
    // no node and no link, and its shutter is not counted.
    for (std::uint8_t k = 0; k < 2; ++k) {
      if (!diffuser->diffuserEnabled(k)) continue;
      record.HasAirDuctChainDiffuser = true;
      // The outlet number goes into the id, which keeps the two outlets apart. The outlet's node
      // and its link can share this id because they are kept in separate lists.
      const std::uint64_t outletId = Store::GetID(handle, k);

      NSLNodeInput node;
      node.NetworkID = record.NetworkID;
      node.ID = outletId;
      node.NodeType = KY_NODE_TYPE_END_NODE;
      node.Elevation = cut.start.z;
      node.FlowRateValue = diffuser->diffuserFlowRate(k) * flowSign(chain.networkType());
      const KyHVACRAirDiffuserAppObj* product = diffuser->appComponent(k);
      if (product) {
        node.DiffuserNominalFlowRateValue = product->kyNominalFlowRate();
        node.DiffuserNominalPressureDrop = product->kyNominalPressureDrop();
      }
      node.ShutterLossPressureDrop = shutterFor(node.FlowRateValue, outletShutterDrop(*diffuser, k));
      records_.nodeInputs.push_back(node);

      NSLLinkInput link;
      link.NetworkID = record.NetworkID;
      link.ChainID = record.ID;
      link.ID = outletId;
      link.PowerlawID = KY_LINK_POWERLAWS_AIRDUCT_COLEBROOK;
      // The branch is no catalogue duct. Its size comes from the outlet: the constraint is a given
      // value, and minimum and maximum equal the dimension, which leaves nothing to size.
      link.LinkComponentID = KY_LINK_NO_COMPONENT_KEY;
      link.Node0ID = cut.startId;
      link.Node1ID = outletId;
      link.SizingConstraint = KY_LINK_SIZING_CONSTRAINTS_VALUE;
      if (product) {
        link.Shape = shapeCode(product->kyOutletShape());
        link.Dimension1 = link.Dimension1Min = link.Dimension1Max = product->kyOutletFirstDimension();
        link.Dimension2 = link.Dimension2Min = link.Dimension2Max = product->kyOutletSecondDimension();
      }
      link.InsulationThermalConductivity = kNaN;
      link.InsulationThickness = chainLink.InsulationThickness;
      link.OutgoingAirTemperature = chainLink.OutgoingAirTemperature;
      records_.linkInputs.push_back(link);
    }
  }

  // On-duct outlets follow the shutter option alone, whatever the balancing.
  double outletShutterDrop(KyHVACRSysAirDuctChainDiffuserEntity& diffuser, std::uint8_t k) {
    // Returns a drop or NaN, as terminalShutterDrop does, with the same effects on the count and
    // the drawing, but for one outlet. The flag is read once, before the reset can change it.
    const bool edited = diffuser.diffuserEditShutterPressureDrop(k);
    if (edited) ++records_.editedShutterCount;
    switch (static_cast<ShutterUse>(settings_.shutterResetOption)) {
      case ShutterUse::ResetUserValue:
        if (edited) {
          diffuser.upgradeOpen();
          diffuser.diffuserResetUserShutterPressureDrop(k);
        }
        return kNaN;
      case ShutterUse::PassStoredValue: return diffuser.diffuserShutterPressureDrop(k);
      default: return kNaN;
    }
  }

  // Stops the run when flow-rate balancing is to use stored shutter values and no shutter was
  // edited; a single edited one is enough to continue. Must come after the last addNode and
  // addChain, which do the counting.
  void checkShutterValues() {
    if (settings_.balancingMode == KY_AIR_DUCT_BALANCING_MODE_FLOWRATE &&
        settings_.shutterResetOption == static_cast<std::uint8_t>(ShutterUse::PassStoredValue) &&
        records_.editedShutterCount == 0) {
      stop(u"strComputeWarningCaption", u"strComputeWarningShutter");
    }
  }

  void addNodeFitting(const OdDbObjectId& id) {
    const OdDbObjectPtr object = id.openObject();
    const auto* element = dynamic_cast<const KyBaseNetworkElementEntity*>(object.get());
    if (!element || !isIncluded(*element)) return;
    if (KyHVACRSysNetworkStartNodeEntity::cast(object)) {
      addFittingTypes(idOf(id));
    } else if (const auto junction = KyHVACRSysAirDuctChainJunctionEntity::cast(object)) {
      addJunction(id, *junction);
    }
  }

  // The fitting families that the project chooses for the network.
  void addFittingTypes(std::uint64_t network) {
    const auto* project = dynamic_cast<const KyHVACRSysAppObjDocument*>(
        database_.kyGetAppObjDocumentByModuleId(KyZAMModuleType::HVACRObjects));
    if (!project) return;
    const auto id = [](std::int64_t family) { return static_cast<std::uint64_t>(family); };
    FTGFittingTypesInput types;
    // Filed under the network's id, which the fitting calculators later use as FittingTypesID.
    types.ID = network;
    types.SupplyElbow = id(project->kySupplyElbowFittingId());
    types.SupplyTJunctionBranch = id(project->kySupplyTJunctionBranchFittingId());
    types.SupplyTJunctionDivergences = id(project->kySupplyTJunctionDivergencesFittingId());
    types.SupplyXJunction = id(project->kySupplyXJunctionFittingId());
    types.SupplyReduction = id(project->kySupplyReductionFittingId());
    types.SupplyEnlargement = id(project->kySupplyEnlargementFittingId());
    types.ExtractionElbow = id(project->kyExtractionElbowFittingId());
    types.ExtractionTJunctionBranch = id(project->kyExtractionTJunctionBranchFittingId());
    types.ExtractionTJunctionDivergences = id(project->kyExtractionTJunctionDivergencesFittingId());
    types.ExtractionXJunction = id(project->kyExtractionXJunctionFittingId());
    types.ExtractionReduction = id(project->kyExtractionReductionFittingId());
    types.ExtractionEnlargement = id(project->kyExtractionEnlargementFittingId());
    records_.fittingTypesInputs.push_back(types);
  }

  // Sets what junctions, inner vertices and on-duct diffusers have in common; the caller adds the
  // source type, curvature and transition length. A network that is neither supply nor return gets
  // the code for none.
  FTGFittingInput fittingOf(const KyBaseNetworkElementEntity& element, std::uint64_t id) const {
    OdDbObjectId network;
    NetworkType type = NetworkType::None;
    element.getNetworkDetails(network, type);
    FTGFittingInput fitting;
    fitting.NetworkID = idOf(network);
    fitting.ID = id;
    fitting.NetworkType = fittingNetworkCode(type);
    return fitting;
  }

  // Each duct chain that meets the junction is a duct of its fitting, by the sub-link next to the junction.
  void addJunction(const OdDbObjectId& id, const KyHVACRSysAirDuctChainJunctionEntity& junction) {
    FTGFittingInput fitting = fittingOf(junction, idOf(id));
    fitting.SourceType = KY_FITTING_SOURCE_TYPE_DUCT_CHAINS_JUNCTION;
    fitting.RatioCurvatureRadius = junction.ratioCurvatureRadius();
    fitting.TransitionLength = junction.transitionLength();
    fitting.PrevFittingType = static_cast<std::uint8_t>(junction.fittingType());

    const auto linked = network_.networkAdjacencyListNodes().find(id);
    if (linked != network_.networkAdjacencyListNodes().end()) {
      for (const OdDbObjectId& chainId : linked->second) {
        const KyHVACRSysAirDuctChainEntityPtr chain = KyHVACRSysAirDuctChainEntity::cast(chainId.openObject());
        // An edge that is no duct chain, has no segments or was not taken into this run adds no
        // duct to the fitting.
        if (!chain || chain->nr_segments() == 0) continue;
        const bool startsHere = chain->nodeIdOnStartPoint() == id;
        const ChainSubLinks& subLinks = getChainSubLinks(chainId);
        if (subLinks.empty()) continue;
        // The sub-link touching the junction is the very first of the chain or the very last. With
        // three segments, the last of them cut once, a chain that ends here gives segment 2 and
        // sub-link 1.
        const std::size_t segment = startsHere ? 0 : subLinks.size() - 1;
        FTGDuctInput duct;
        duct.NetworkID = fitting.NetworkID;
        duct.FittingID = fitting.ID;
        duct.ID = startsHere ? Store::GetID(chainId.getHandle(), 0, 0)
                             : Store::GetID(chainId.getHandle(), static_cast<std::uint8_t>(segment),
                                            static_cast<std::uint8_t>(subLinks[segment].size() - 1));
        setDirection(duct, chain->getDirectionForSegment(segment), chain->getShapeReferenceForSegment(segment));
        // True when the chain's axis runs into the junction, the same meaning as for the incoming
        // duct in addChainFittings.
        duct.Orientation = chain->nodeIdOnEndPoint() == id;
        if (const KyHVACRAshraeDuctFittingObj* stored = junction.ductFittingObj(chainId)) {
          duct.PrevDuctFittingType = static_cast<std::uint8_t>(stored->role);
          setSelection(duct, stored->isEnabled, stored->isManualOverride, stored->value);
        }
        records_.ductInputs.push_back(duct);
      }
    }
    records_.fittingInputs.push_back(fitting);
  }

  // The sub-links of a chain of this run; none for a chain that the run did not take.
  const ChainSubLinks& getChainSubLinks(const OdDbObjectId& chainId) {
    // The index is built at the first lookup and not updated after that, so chains_ has to be
    // complete by then; build() sees to it by adding the chains before the node fittings. The
    // reference returned holds until chains_ is changed.
    if (chainIndex_.empty()) {
      for (std::size_t c = 0; c < chains_.size(); ++c) chainIndex_.emplace(chains_[c].id, c);
    }
    static const ChainSubLinks none;
    const auto found = chainIndex_.find(chainId);
    return found == chainIndex_.end() ? none : chains_[found->second].subLinks;
  }

  // At every inner vertex and on-duct diffuser: the duct that comes in, the one that goes on, and the outlets.
  void addChainFittings(const BuiltChain& built) {
    const KyHVACRSysAirDuctChainEntityPtr chain = built.id.openAs<KyHVACRSysAirDuctChainEntity>();
    for (const ChainJoint& joint : jointsOf(built.description, built.subLinks)) {
      FTGFittingInput fitting = fittingOf(*chain, joint.pointId);
      FTGDuctInput incoming;
      incoming.NetworkID = fitting.NetworkID;
      incoming.FittingID = fitting.ID;
      incoming.ID = joint.incomingId;
      setDirection(incoming, chain->getDirectionForSegment(joint.incomingSegment),
                   chain->getShapeReferenceForSegment(joint.incomingSegment));
      incoming.Orientation = true;
      // Copied after the shared ids are set, so that the outgoing duct needs just its own id,
      // direction and orientation.
      FTGDuctInput outgoing = incoming;
      outgoing.ID = joint.outgoingId;
      setDirection(outgoing, chain->getDirectionForSegment(joint.segment),
                   chain->getShapeReferenceForSegment(joint.segment));
      outgoing.Orientation = false;

      // The form of the id tells the two kinds of joint apart: a diffuser's is an aggregate id
      // that holds its handle, while an inner vertex's holds the vertex number as its sub-id.
      const bool atDiffuser = Store::IsAggregateElement(joint.pointId);
      if (atDiffuser) {
        const OdDbObjectId id = database_.getOdDbObjectId(OdDbHandle(Store::GetObjectId(joint.pointId)));
        const auto diffuser = id.openAs<KyHVACRSysAirDuctChainDiffuserEntity>();
        fitting.SourceType = KY_FITTING_SOURCE_TYPE_AIR_DUCT_DIFFUSER;
        fitting.RatioCurvatureRadius = kNaN;
        fitting.TransitionLength = 0;
        fitting.PrevFittingType = static_cast<std::uint8_t>(diffuser->fittingType());
        addOutletDucts(*diffuser, fitting);
        // The straight run through a diffuser has one stored choice, which both of its halves get.
        for (FTGDuctInput* duct : {&incoming, &outgoing}) {
          setSelection(*duct, diffuser->straightDuctFittingEnable(), diffuser->straightDuctFittingIsManualOverride(),
                       diffuser->straightDuctFittingValue());
        }
      } else {
        const auto& vertex = chain->getInternalJunction(Store::GetSubId(joint.pointId));
        fitting.SourceType = KY_FITTING_SOURCE_TYPE_DUCT_CHAIN_INTERNAL_JUNCTION;
        fitting.RatioCurvatureRadius = vertex.ratioCurvatureRadius;
        fitting.TransitionLength = 0;
        fitting.PrevFittingType = static_cast<std::uint8_t>(vertex.junctionType);
        for (FTGDuctInput* duct : {&incoming, &outgoing}) {
          setSelection(*duct, vertex.isEnabled, vertex.isManualOverride, vertex.value);
        }
      }
      records_.ductInputs.push_back(incoming);
      records_.ductInputs.push_back(outgoing);
      records_.fittingInputs.push_back(fitting);
    }
  }

  // An outlet leaves the diffuser towards where its grid stands.
  void addOutletDucts(const KyHVACRSysAirDuctChainDiffuserEntity& diffuser, const FTGFittingInput& fitting) {
    const Axis2Placement3D placement = diffuser.placement();
    for (std::uint8_t k = 0; k < 2; ++k) {
      if (!diffuser.diffuserEnabled(k)) continue;
      // Read from right to left: first the outlet's transform within the diffuser, then the
      // diffuser's placement in the drawing.
      const OdGeMatrix3d toWorld = placement.OCStoWCS() * diffuser.diffuserMatrixTransform(k);
      // The grid's origin in the drawing minus the diffuser's location. With the diffuser at (10,
      // 0, 3) and the grid origin at (10, 0, 2.5), the difference (0, 0, -0.5) is scaled to (0, 0,
      // -1).
      const OdGeVector3d direction =
          (OdGePoint3d(OdGePoint3d::kOrigin).transformBy(toWorld) - placement.location()).normalize();
      FTGDuctInput duct;
      duct.NetworkID = fitting.NetworkID;
      duct.FittingID = fitting.ID;
      duct.ID = Store::EditID(fitting.ID, k);
      // A vector takes the rotation of the matrix but not its shift, so no location is subtracted
      // here.
      setDirection(duct, direction, OdGeVector3d(OdGeVector3d::kYAxis).transformBy(toWorld));
      setSelection(duct, diffuser.diffuserDuctFittingEnable(k), diffuser.diffuserDuctFittingIsManualOverride(k),
                   diffuser.diffuserDuctFittingValue(k));
      records_.ductInputs.push_back(duct);
    }
  }

  // Shows the warning before throwing, so the user learns the reason. The exception leaves build()
  // at once: records added so far stay in the lists, and undoing changes to the drawing is up to
  // the caller.
  [[noreturn]] void stop(std::u16string_view caption, std::u16string_view text) {
    warn_(caption, text);
    throw UserAbortException();
  }

  KyDbDatabase& database_;
  const KyBaseNetworkManager& network_;
  const RunSettings& settings_;
  RunRecords& records_;
  const ShowWarning& warn_;
  std::vector<BuiltChain> chains_;
  std::unordered_map<OdDbObjectId, std::size_t> chainIndex_;
};

}  // namespace

// Adds to the records and clears nothing, so the lists and the edited shutter count must be fresh
// when it is called. A UserAbortException from the builder passes through to the caller.
void buildEntityInputs(KyDbDatabase& database, const KyBaseNetworkManager& network, const RunSettings& settings,
                       RunRecords& records, const ShowWarning& warn) {
  InputBuilder(database, network, settings, records, warn).build();
}

}  // namespace compute
