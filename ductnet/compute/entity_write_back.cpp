/*
 * Carries the results of a compute run over to the drawing's duct entities. Link results set the
 * outer dimensions of whole chains. Fitting results are taken one by one: the entity is opened for
 * writing and its class selects one of three writers, which gather the fitting's ducts through the
 * RunIndex. The index yields positions that are used directly as subscripts into ductOutputs, so
 * it must belong to the same records.
 */
#include "ductnet/compute/entity_write_back.h"

#include <calcstore/database.h>
#include <drawkit/database/database.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <ductentities/ducts/chain_entity.h>
#include <ductentities/ducts/junction_entity.h>

#include "ductnet/compute/write_back_rules.h"

namespace compute {
namespace {

using Store = KyHVACREngineModelDatabase;

// Only the handle part of the id is used, so the id of a chain vertex opens its chain. An invalid
// id gives a null pointer, and the callers act only on a successful cast.
OdDbObjectPtr openForWrite(OdDbDatabase& database, std::uint64_t elementId) {
  const OdDbObjectId id = database.getOdDbObjectId(OdDbHandle(Store::GetObjectId(elementId)));
  return id.isValid() ? id.openObject(OdDb::kForWrite) : OdDbObjectPtr();
}

JunctionFittingType junctionType(std::int8_t type) { return static_cast<JunctionFittingType>(type); }
DuctFittingRole role(std::int8_t type) { return static_cast<DuctFittingRole>(type); }
std::int64_t signedId(std::uint64_t id) { return static_cast<std::int64_t>(id); }

// The reset has to come before the loop, or it would wipe the data just stored. Each duct then
// updates the entry of its own chain, found from the duct's id.
void writeJunction(OdDbDatabase& database, KyHVACRSysAirDuctChainJunctionEntity& junction,
                   const FTGFittingOutput& fitting, const RunRecords& records, const RunIndex& index) {
  if (fitting.FittingTypeChanged) junction.kyResetAshraeFittingData();
  junction.setFittingType(junctionType(fitting.FittingType));
  for (const std::size_t d : index.ductsOfFitting(fitting.ID)) {
    const FTGDuctOutput& duct = records.ductOutputs[d];
    // The index finds ducts by fitting id alone, so those recorded under another network have to
    // be dropped here.
    if (duct.NetworkID != fitting.NetworkID) continue;
    const OdDbObjectId chain = database.getOdDbObjectId(OdDbHandle(Store::GetObjectId(duct.ID)));
    junction.kyUpdateAshraeFittingData(chain, role(duct.DuctFittingType), signedId(duct.ASHRAEFamilyID),
                                       signedId(duct.ASHRAEID), duct.ASHRAEFittingType, duct.ASHRAECode,
                                       duct.ASHRAEDescription, duct.CValue);
  }
}

// A vertex holds one set of fitting data, so the first duct of this network that is a branch or a
// straight passage supplies it and the loop ends. Without such a duct the vertex type is not set
// either, though a reset has already happened.
void writeChainVertex(KyHVACRSysAirDuctChainEntity& chain, const FTGFittingOutput& fitting, const RunRecords& records,
                      const RunIndex& index) {
  const std::size_t inner = Store::GetSubId(fitting.ID);
  if (fitting.FittingTypeChanged) chain.resetInternalJunctionAshraeFittingData(inner);
  for (const std::size_t d : index.ductsOfFitting(fitting.ID)) {
    const FTGDuctOutput& duct = records.ductOutputs[d];
    if (duct.NetworkID != fitting.NetworkID) continue;
    if (duct.DuctFittingType != kBranchDuct && duct.DuctFittingType != kStraightPassageDuct) continue;
    chain.setInternalJunctionAshraeFittingData(inner, junctionType(fitting.FittingType), signedId(duct.ASHRAEFamilyID),
                                               signedId(duct.ASHRAEID), duct.ASHRAEFittingType, duct.ASHRAECode,
                                               duct.ASHRAEDescription, duct.CValue);
    return;
  }
}

// The diffuser stores the straight passage and its branches separately. The fitting type is set
// with the straight passage only; a branch goes to the outlet given by the sub number of its duct
// id.
void writeChainDiffuser(KyHVACRSysAirDuctChainDiffuserEntity& diffuser, const FTGFittingOutput& fitting,
                        const RunRecords& records, const RunIndex& index) {
  if (fitting.FittingTypeChanged) diffuser.resetAshraeFittingData();
  for (const std::size_t d : index.ductsOfFitting(fitting.ID)) {
    const FTGDuctOutput& duct = records.ductOutputs[d];
    if (duct.NetworkID != fitting.NetworkID) continue;
    if (duct.DuctFittingType == kStraightPassageDuct) {
      diffuser.setFittingType(junctionType(fitting.FittingType));
      diffuser.updateStraightAshraeFittingData(role(duct.DuctFittingType), signedId(duct.ASHRAEFamilyID),
                                               signedId(duct.ASHRAEID), duct.ASHRAEFittingType, duct.ASHRAECode,
                                               duct.ASHRAEDescription, duct.CValue);
    } else if (duct.DuctFittingType == kBranchDuct) {
      diffuser.updateBranchAshraeFittingData(
          Store::GetSubId(duct.ID), role(duct.DuctFittingType), signedId(duct.ASHRAEFamilyID), signedId(duct.ASHRAEID),
          duct.ASHRAEFittingType, duct.ASHRAECode, duct.ASHRAEDescription, duct.CValue);
    }
  }
}

}  // namespace

void updateDuctDimensions(OdDbDatabase& database, const RunRecords& records) {
  for (const NSLLinkOutput& output : records.linkOutputs) {
    // Lets only results of whole chains through; those of single links would open the same chain
    // again.
    if (!Store::IsAggregateElement(output.ID)) continue;
    const KyHVACRSysAirDuctChainEntityPtr chain = KyHVACRSysAirDuctChainEntity::cast(openForWrite(database, output.ID));
    if (!chain) continue;
    // Each dimension falls back on its own: if only the second has no usable sized value, the
    // first is updated and the second keeps the chain's present size.
    const double insulation = chain->insulatorThickness();
    const double first =
        outerDimension(output.Dim1Sized, output.MaterialThickness, insulation).value_or(chain->sectionFirstDimension());
    const double second = outerDimension(output.Dim2Sized, output.MaterialThickness, insulation)
                              .value_or(chain->sectionSecondDimension());
    chain->UpdateDimensions(first, second);
  }
}

void writeBackFittingResults(OdDbDatabase& database, const RunRecords& records, const RunIndex& index) {
  for (std::size_t f = 0; f < records.fittingOutputs.size(); ++f) {
    // The test goes by position in fittingOutputs, hence the counted loop.
    if (!writesBackFitting(records, f)) continue;
    const FTGFittingOutput& fitting = records.fittingOutputs[f];
    const OdDbObjectPtr object = openForWrite(database, fitting.ID);
    if (const auto junction = KyHVACRSysAirDuctChainJunctionEntity::cast(object)) {
      writeJunction(database, *junction, fitting, records, index);
    } else if (const auto chain = KyHVACRSysAirDuctChainEntity::cast(object)) {
      writeChainVertex(*chain, fitting, records, index);
    } else if (const auto diffuser = KyHVACRSysAirDuctChainDiffuserEntity::cast(object)) {
      writeChainDiffuser(*diffuser, fitting, records, index);
    }
  }
}

}  // namespace compute
