// The report records of the elements of a run's networks and of their ducts' local losses.

#include <cadhost/network/network_manager.h>
#include <calcstore/database.h>
#include <coreentities/database/database.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>

#include <vector>

#include "ductnet/compute/entity_report.h"
#include "ductnet/compute/network_selection.h"
#include "ductnet/compute/report_records.h"

namespace compute {
namespace {

using Store = KyHVACREngineModelDatabase;

// The fitting types from which a fitting has a loss of its own: every type past a plain straight passage.
constexpr std::uint8_t kFirstFittingWithLoss = 3;

// The numbers go into the records' SourceType by a cast, so renumbering a value changes the report
// data. addFittings yields the chain vertex, junction and both diffuser sources; addTools with
// counted set and addPlenumBranches yield the other two. The tables that tools carry have no
// source, since they go to a list of their own.
enum class LossSource : std::uint8_t {
  ChainVertex = 1,
  Junction = 2,
  MaterialTool = 3,
  PlenumBranch = 4,
  DiffuserOutlet = 5,
  DiffuserPassage = 6,
};

std::uint64_t idOf(const OdDbObjectId& id) { return Store::GetID(id.getHandle()); }
// The sub number keeps apart the parts of one entity that get records of their own, such as
// outlets 0 and 1 of an on-duct diffuser or the n-th loss table of a tool.
std::uint64_t idOf(std::uint64_t handle, std::uint8_t sub) { return Store::GetID(handle, sub); }
// Keys are signed in the entities and unsigned in the records. The cast keeps the bits: 7 stays 7,
// while -1 becomes the largest 64-bit number.
std::uint64_t keyOf(std::int64_t key) { return static_cast<std::uint64_t>(key); }
std::u16string textOf(const OdString& text) { return std::u16string(std::u16string_view(text)); }

// A handle that gives no valid id yields a null pointer. The callers cast the result and test only
// the cast, so a missing object and one of another class are skipped in the same way. An error
// thrown while opening is not caught here.
OdDbObjectPtr openHandle(KyDbDatabase& database, std::uint64_t handle) {
  const OdDbObjectId id = database.getOdDbObjectId(OdDbHandle(handle));
  return id.isValid() ? id.openObject() : OdDbObjectPtr();
}
// An element id can name a part of an entity. Only its handle counts here, so the id of a chain
// vertex opens the whole chain.
OdDbObjectPtr openElement(KyDbDatabase& database, std::uint64_t elementId) {
  return openHandle(database, Store::GetObjectId(elementId));
}

// Collects the element records of one run. addDuct has to see all edges before addOnDuctDiffusers
// runs, because that method walks only the chains remembered in chains_. The settings and records
// are held by reference and must outlive the report.
class ElementReport {
 public:
  ElementReport(const RunSettings& settings, RunRecords& records) : settings_(settings), records_(records) {}

  // The class of the node decides which list gets a record; an included node of another class adds
  // none. A network gets its record through its start node alone, so it has none if that node is
  // left out.
  void addNode(const OdDbObjectId& id) {
    const OdDbObjectPtr object = id.openObject();
    const auto* element = dynamic_cast<const KyBaseNetworkElementEntity*>(object.get());
    // The pointer is null both for an object that could not be opened and for one that is not a
    // network element, and either is passed over.
    if (!element || !isIncluded(*element)) return;
    const std::uint64_t network = idOf(element->networkId());
    if (const auto start = KyHVACRSysNetworkStartNodeEntity::cast(object)) {
      // This record is identified by the start node's own id, whereas the other branches name
      // their network by networkId().
      records_.networks.push_back({idOf(id), textOf(start->networkName())});
    } else if (const auto fan = KyHVACRSysNetworkFanEntity::cast(object)) {
      records_.fans.push_back({network, idOf(id), textOf(fan->description())});
    } else if (const auto diffuser = KyHVACRSysAirDiffuserEntity::cast(object)) {
      records_.diffusers.push_back({network, idOf(id), keyOf(diffuser->appComponentKey()),
                                    idOf(diffuser->ownedLevelId()), idOf(diffuser->linkedRoomId())});
    } else if (const auto plenum = KyHVACRSysNetworkPlenumEntity::cast(object)) {
      records_.plenums.push_back({network, idOf(id), textOf(plenum->description()), plenum->side1(), plenum->side2(),
                                  plenum->depth(), static_cast<std::uint16_t>(plenum->branchesCount())});
    }
  }

  // The two level ids are those of the chain's first and last point. A chain without points is
  // skipped, since front() and back() need at least one; with a single point both levels are the
  // same.
  void addDuct(const OdDbObjectId& id) {
    const KyHVACRSysAirDuctChainEntityPtr chain = KyHVACRSysAirDuctChainEntity::cast(id.openObject());
    if (!chain || !isIncluded(*chain) || chain->points().empty()) return;
    const std::uint64_t network = idOf(chain->networkId());
    records_.ducts.push_back({network, idOf(id), chain->isUserForcedDimensions(), keyOf(chain->appComponentKey()),
                              idOf(chain->points().front().ownedLevelId()),
                              idOf(chain->points().back().ownedLevelId())});
    // Reached only by chains that got a record, so the diffusers on an excluded or empty chain
    // stay out of the report as well.
    chains_.push_back(id);
  }

  // After the terminal diffusers: both outlets of each on-duct diffuser, enabled or not.
  void addOnDuctDiffusers() {
    for (const OdDbObjectId& chainId : chains_) {
      const auto chain = chainId.openAs<KyHVACRSysAirDuctChainEntity>();
      const std::uint64_t network = idOf(chain->networkId());
      // A chain can host guests of several kinds; the class descriptor narrows them to diffusers,
      // which is what lets the next line open each id as that class.
      for (const OdDbObjectId& id : chain->guestIdsKindOf(KyHVACRSysAirDuctChainDiffuserEntity::desc())) {
        const auto diffuser = id.openAs<KyHVACRSysAirDuctChainDiffuserEntity>();
        for (std::uint8_t k = 0; k < 2; ++k) {
          // One diffuser gives two records, with ids made from its handle and 0 or 1. Product key
          // and room belong to the outlet, the level is shared, and the network is that of the
          // host chain.
          records_.diffusers.push_back({network, idOf(id.getHandle(), k), keyOf(diffuser->diffuserAppComponentKey(k)),
                                        idOf(diffuser->ownedLevelId()), idOf(diffuser->linkedRoomId(k))});
        }
      }
    }
  }

 private:
  // The qualification is needed: inside the class the plain name finds this member, which hides
  // the function of the namespace.
  bool isIncluded(const KyBaseNetworkElementEntity& element) const { return compute::isIncluded(element, settings_); }

  const RunSettings& settings_;
  RunRecords& records_;
  std::vector<OdDbObjectId> chains_;
};

// Works for any type that has these field names. Tools, plenums and diffusers offer getters
// instead, so their records are filled field by field further down.
template <class Fitting>
void setFitting(SDRGraphicalDuctLocalLoss& record, const Fitting& fitting) {
  record.IsUserArchive = fitting.isUserArchive;
  record.FittingFamilyID = keyOf(fitting.familyID);
  record.FittingID = keyOf(fitting.fittingID);
  record.FittingType = fitting.fittingType;
  record.Code = textOf(fitting.code);
  record.Description = textOf(fitting.description);
  record.Value = fitting.value;
}

// Serves chain vertices and junctions. Fitting and value come from what the entity stores, not
// from the duct results, so what a run computed shows here only once it has been written back to
// the entity.
void setSelection(SDRGraphicalDuctLocalLoss& record, const KyAshraeFittingSelection& fitting) {
  record.IsEnabled = fitting.isEnabled;
  record.IsManualOverride = fitting.isManualOverride;
  setFitting(record, fitting);
}

// Tool tables go straight into records.tabularLocalLosses, all other losses through graphical_,
// which is built on records.graphicalLocalLosses. The database and records are references and must
// outlive this object.
class LossReport {
 public:
  LossReport(KyDbDatabase& database, RunRecords& records)
      : database_(database), records_(records), graphical_(records.graphicalLocalLosses) {}

  // The tools of the chain that are counted in the material, or those that are not, on each sub-link they stand on.
  void addTools(const ChainLayout& chain, bool counted) {
    // The tools name only a segment and a position, so the duct they belong to has to be found by
    // trying the sub-links. Segments and sub-links count from 0: a tool on the second sub-link of
    // the first segment gets the duct id made from the chain's handle, 0 and 1.
    const auto owner = KyHVACRSysAirDuctChainEntity::cast(openHandle(database_, chain.description.handle));
    if (!owner) return;
    const std::uint64_t network = idOf(owner->networkId());
    const std::uint64_t chainId = Store::GetID(chain.description.handle);
    for (std::size_t s = 0; s < chain.subLinks.size(); ++s) {
      for (std::size_t j = 0; j < chain.subLinks[s].size(); ++j) {
        const std::uint64_t ductId =
            Store::GetID(chain.description.handle, static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(j));
        for (const ChainTool& tool : chain.description.tools) {
          // The segment and position are tested before the entity is opened, which spares opening
          // each tool for each sub-link. A tool whose position lies on two sub-links gets its
          // records for both.
          if (tool.segment != s || !liesOn(tool.position, chain.subLinks[s][j])) continue;
          const auto entity = KyHVACRSysAirDuctChainToolEntity::cast(openHandle(database_, tool.handle));
          // One call with counted false and one with true split the tools between them, so no tool
          // is reported both as a table and as a material tool.
          if (!entity || entity->isIncludedInMaterialCount() != counted) continue;
          if (counted) {
            addMaterialTool(*entity, tool.handle, network, chainId, ductId);
          } else {
            addToolTable(*entity, tool.handle, network, chainId, ductId);
          }
        }
      }
    }
  }

  // Only at an end on one of a plenum's branch outlets.
  void addPlenumBranches(const ChainLayout& chain) {
    const ChainDescription& description = chain.description;
    if (chain.subLinks.empty()) return;
    const auto owner = KyHVACRSysAirDuctChainEntity::cast(openHandle(database_, description.handle));
    if (!owner) return;
    const std::uint64_t network = idOf(owner->networkId());
    // The start of a chain is sub-link 0 of segment 0. The two ends are tested separately, so a
    // chain running between two plenum branches gets two records.
    if (description.startsAtPlenumBranch) addPlenumBranch(description.startNode, network, description.handle, 0, 0);
    if (description.endsAtPlenumBranch) {
      // The end lies on the last sub-link of the last segment: with three segments, the last of
      // which has two sub-links, s is 2 and j is 1.
      const std::size_t s = chain.subLinks.size() - 1;
      addPlenumBranch(description.endNode, network, description.handle, s, chain.subLinks[s].size() - 1);
    }
  }

  // Walks the duct results rather than the fittings, so a fitting can give one record for each of
  // its ducts that has a graphical loss. The class of the entity behind FittingID picks the
  // method; other classes add nothing.
  void addFittings() {
    for (const FTGDuctOutput& duct : records_.ductOutputs) {
      if (!hasGraphicalLoss(duct)) continue;
      const OdDbObjectPtr object = openElement(database_, duct.FittingID);
      if (const auto chain = KyHVACRSysAirDuctChainEntity::cast(object)) {
        addChainVertex(*chain, duct);
      } else if (const auto junction = KyHVACRSysAirDuctChainJunctionEntity::cast(object)) {
        addJunction(*junction, duct);
      } else if (const auto diffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(object)) {
        addDiffuser(*diffuser, duct);
      }
    }
  }

 private:
  // Fills only the keys that the three fitting kinds share. The caller adds the fitting data and
  // DuctFittingType, and may replace ID, as addChainVertex does.
  SDRGraphicalDuctLocalLoss lossOf(const FTGDuctOutput& duct, std::uint64_t chainId, LossSource source) const {
    SDRGraphicalDuctLocalLoss record;
    record.NetworkID = duct.NetworkID;
    record.ChainID = chainId;
    record.DuctID = duct.ID;
    record.ID = duct.ID;
    record.SourceType = static_cast<std::uint8_t>(source);
    return record;
  }

  // There is no duct result behind this record: the duct id comes from the sub-link found in
  // addTools, and the record's ID is that of the tool. The enabled and override flags are fixed
  // here, not read from the tool.
  void addMaterialTool(const KyHVACRSysAirDuctChainToolEntity& tool, std::uint64_t handle, std::uint64_t network,
                       std::uint64_t chainId, std::uint64_t ductId) {
    SDRGraphicalDuctLocalLoss record;
    record.NetworkID = network;
    record.ChainID = chainId;
    record.DuctID = ductId;
    record.ID = Store::GetID(handle);
    record.SourceType = static_cast<std::uint8_t>(LossSource::MaterialTool);
    record.IsEnabled = true;
    record.IsManualOverride = true;
    record.IsUserArchive = tool.fittingIsUserArchive();
    record.FittingFamilyID = keyOf(tool.fittingFamilyID());
    record.FittingID = keyOf(tool.fittingID());
    record.FittingType = tool.fittingType();
    record.Code = tool.fittingCode();
    record.Description = tool.fittingDescription();
    record.Value = tool.localLossCoefficient();
    graphical_.add(std::move(record));
  }

  // Each table of the tool becomes a record, numbered through the sub part of its id: three tables
  // get 0, 1 and 2 under the same handle. A tool without tables adds nothing.
  void addToolTable(const KyHVACRSysAirDuctChainToolEntity& tool, std::uint64_t handle, std::uint64_t network,
                    std::uint64_t chainId, std::uint64_t ductId) {
    const auto& losses = tool.extraLocalLosses();
    for (std::size_t n = 0; n < losses.size(); ++n) {
      const auto& loss = losses[n];
      records_.tabularLocalLosses.push_back({network, chainId, ductId, idOf(handle, static_cast<std::uint8_t>(n)),
                                             loss.isUserArchive, keyOf(loss.familyID), keyOf(loss.fittingID),
                                             loss.fittingType, textOf(loss.code), textOf(loss.description),
                                             loss.value});
    }
  }

  // The record's ID is the plenum's, so all chains on branches of one plenum share it; ChainID and
  // DuctID tell their records apart.
  void addPlenumBranch(std::uint64_t plenumHandle, std::uint64_t network, std::uint64_t chain, std::size_t s,
                       std::size_t j) {
    const auto plenum = KyHVACRSysNetworkPlenumEntity::cast(openHandle(database_, plenumHandle));
    if (!plenum) return;
    SDRGraphicalDuctLocalLoss record;
    record.NetworkID = network;
    record.ChainID = Store::GetID(chain);
    record.DuctID = Store::GetID(chain, static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(j));
    record.ID = Store::GetID(plenumHandle);
    record.SourceType = static_cast<std::uint8_t>(LossSource::PlenumBranch);
    record.IsEnabled = true;
    record.IsManualOverride = true;
    record.IsUserArchive = plenum->branchFittingIsUserArchive();
    record.FittingFamilyID = keyOf(plenum->branchFittingFamilyID());
    record.FittingID = keyOf(plenum->branchFittingID());
    record.FittingType = plenum->branchFittingType();
    record.Code = plenum->branchFittingCode();
    record.Description = plenum->branchFittingDescription();
    record.Value = plenum->branchLocalLossCoefficient();
    graphical_.add(std::move(record));
  }

  void addChainVertex(const KyHVACRSysAirDuctChainEntity& chain, const FTGDuctOutput& duct) {
    // Past the chain's vertices this throws, and the run ends with the reason.
    const auto& vertex = chain.getInternalJunction(Store::GetSubId(duct.FittingID));
    // With the limit at 3, a vertex of type 2 gives no record and one of type 3 does.
    if (static_cast<std::uint8_t>(vertex.junctionType) < kFirstFittingWithLoss) return;
    SDRGraphicalDuctLocalLoss record = lossOf(duct, idOf(chain.objectId()), LossSource::ChainVertex);
    // Replaces the duct id set by lossOf, so that the record is identified by the vertex.
    record.ID = duct.FittingID;
    record.DuctFittingType = static_cast<std::uint8_t>(duct.DuctFittingType);
    setSelection(record, vertex);
    graphical_.add(std::move(record));
  }

  void addJunction(const KyHVACRSysAirDuctChainJunctionEntity& junction, const FTGDuctOutput& duct) {
    if (static_cast<std::uint8_t>(junction.fittingType()) < kFirstFittingWithLoss) return;
    // The junction keeps fitting data for each chain that meets there, so the chain is taken from
    // the duct's id and used as the key. If nothing is stored for it, the duct gets no record.
    const OdDbObjectId chainId = database_.getOdDbObjectId(OdDbHandle(Store::GetObjectId(duct.ID)));
    const KyHVACRAshraeDuctFittingObj* stored = junction.ductFittingObj(chainId);
    if (!stored) return;
    SDRGraphicalDuctLocalLoss record = lossOf(duct, idOf(chainId), LossSource::Junction);
    record.DuctFittingType = static_cast<std::uint8_t>(stored->role);
    setSelection(record, *stored);
    graphical_.add(std::move(record));
  }

  void addDiffuser(const KyHVACRSysAirDuctChainDiffuserEntity& diffuser, const FTGDuctOutput& duct) {
    // The handle inside the duct's id tells the two cases apart. If it is the diffuser's own, the
    // duct is an outlet and the sub number says which; otherwise the duct is part of the air path
    // passing the diffuser.
    const bool isOutlet = Store::GetObjectId(duct.ID) == static_cast<std::uint64_t>(diffuser.objectId().getHandle());
    const std::uint64_t outlet = Store::GetSubId(duct.ID);
    SDRGraphicalDuctLocalLoss record = lossOf(duct, idOf(diffuser.hostPipeChainId()),
                                              isOutlet ? LossSource::DiffuserOutlet : LossSource::DiffuserPassage);
    if (isOutlet) {
      // The range is tested first, so the diffuser is asked only about outlets 0 and 1. A disabled
      // outlet has no loss record, although addOnDuctDiffusers does list it.
      if (outlet > 1 || !diffuser.diffuserEnabled(outlet)) return;
      record.DuctFittingType = kBranchFitting;
      record.IsEnabled = diffuser.diffuserDuctFittingEnable(outlet);
      record.IsManualOverride = diffuser.diffuserDuctFittingIsManualOverride(outlet);
      record.IsUserArchive = diffuser.diffuserDuctFittingIsUserArchive(outlet);
      record.FittingFamilyID = keyOf(diffuser.diffuserDuctFittingFamilyID(outlet));
      record.FittingID = keyOf(diffuser.diffuserDuctFittingID(outlet));
      record.FittingType = diffuser.diffuserDuctFittingFittingType(outlet);
      record.Code = diffuser.diffuserDuctFittingCode(outlet);
      record.Description = diffuser.diffuserDuctFittingDescription(outlet);
      record.Value = diffuser.diffuserDuctFittingValue(outlet);
    } else {
      record.DuctFittingType = kStraightFitting;
      record.IsEnabled = diffuser.straightDuctFittingEnable();
      record.IsManualOverride = diffuser.straightDuctFittingIsManualOverride();
      record.IsUserArchive = diffuser.straightDuctFittingIsUserArchive();
      record.FittingFamilyID = keyOf(diffuser.straightDuctFittingFamilyID());
      record.FittingID = keyOf(diffuser.straightDuctFittingID());
      record.FittingType = diffuser.straightDuctFittingFittingType();
      record.Code = diffuser.straightDuctFittingCode();
      record.Description = diffuser.straightDuctFittingDescription();
      record.Value = diffuser.straightDuctFittingValue();
    }
    graphical_.add(std::move(record));
  }

  static constexpr std::uint8_t kStraightFitting = 2;
  static constexpr std::uint8_t kBranchFitting = 3;

  KyDbDatabase& database_;
  RunRecords& records_;
  GraphicalLosses graphical_;
};

}  // namespace

// Nodes come before edges, so the terminal diffusers precede those on ducts in the shared list.
// The on-duct ones come last because they need the chains gathered by addDuct.
void describeNetworkElements(KyDbDatabase&, const KyBaseNetworkManager& network, const RunSettings& settings,
                             RunRecords& records) {
  ElementReport report(settings, records);
  for (const OdDbObjectId& id : idsByHandle(network.networkAdjacencyListNodes())) report.addNode(id);
  for (const OdDbObjectId& id : idsByHandle(network.networkAdjacencyListEdges())) report.addDuct(id);
  report.addOnDuctDiffusers();
}

// The passes set the order in which graphical losses are added: first the fittings, then chain by
// chain the counted tools and the plenum branches. The first pass writes only tool tables, which
// go to the other list.
void describeLocalLosses(KyDbDatabase& database, RunRecords& records) {
  LossReport report(database, records);
  for (const ChainLayout& chain : records.chainLayouts) report.addTools(chain, false);
  report.addFittings();
  for (const ChainLayout& chain : records.chainLayouts) {
    report.addTools(chain, true);
    report.addPlenumBranches(chain);
  }
}

}  // namespace compute
