// The fitting-loss step that the engine calls between its iterations: the fittings of one network are classified and
// looked up for the current sizes and flows, and their coefficients become the links' local losses.

#include <base/numbers.h>

#include "ductnet/compute/engine_run.h"
#include "ductnet/engine/fittings/registry.h"
#include "ductnet/engine/network/registry.h"

namespace compute {
namespace {

// Finds the engine's own object for a duct record, which holds the computed role and coefficient.
// It can be null, and both callers test for that.
const FTGDuct* ductElement(const FTGDuctInput& duct) {
  return FTGFitting::GetDuct(duct.ID, FTGElementRegistry::GetFitting(duct.FittingID));
}

bool isStraightOrBranch(std::uint8_t ductFittingType) {
  return ductFittingType == engine::kStraightPassage || ductFittingType == engine::kBranch;
}

// What one fitting duct adds to the local loss of its link. The drawing's settings hold while the fitting keeps its
// type; a changed fitting takes the computed value, since the user's choice was made for another fitting.
double lossContribution(const FTGDuctInput& duct, const FTGFittingInput* fitting, const FTGFittingOutput* result) {
  // Say the drawing holds 0.5 and the engine computed 0.8. With the type unchanged, a disabled
  // duct adds 0, a manual override 0.5, any other 0.8. With the type changed, it is 0.8 whatever
  // the settings say.
  const FTGDuct* element = ductElement(duct);
  // At a junction, or with no known fitting record, a duct counts in any role. At other fittings
  // only the straight passage and the branch add a loss.
  const bool junction = !fitting || fitting->SourceType == KY_FITTING_SOURCE_TYPE_DUCT_CHAINS_JUNCTION;
  if (!junction && !(element && isStraightOrBranch(element->DuctFittingType))) return 0;
  const bool changed = result && result->FittingTypeChanged;
  if (!changed && !duct.IsEnabled) return 0;
  if (!changed && duct.IsManualOverride) return duct.CValue;
  // A missing element gives the not-set value instead of 0, so it is not taken for a fitting
  // without loss.
  return element ? element->CValue : base::kNotSet;
}

}  // namespace

// The order matters: the calculators need the current sizes and flows, the change flags need the
// new types, and the sums need the flags to choose between drawing and computed values.
void EngineRun::computeFittingLosses(const NSLNetwork& network) {
  const NetworkRecordIndex& records = index_.network(network.ID);

  for (const std::size_t d : records.ducts) {
    const FTGDuctInput& input = records_.ductInputs[d];
    const NSLLink* link = network.GetLink(input.ID);
    FTGFitting* fitting = link ? FTGElementRegistry::GetFitting(input.FittingID) : nullptr;
    FTGDuct* duct = fitting ? fitting->Ducts.find(input.ID) : nullptr;
    // Ducts whose link, fitting or fitting duct the engine does not have are passed over.
    if (!duct) continue;
    duct->Shape = static_cast<std::uint8_t>(link->Shape);
    duct->Dimension1 = link->Dimension1;
    duct->Dimension2 = link->Dimension2;
    duct->FlowRate = link->MassFlowRateLinkDirection;
  }

  computeFittings(records);
  flagChangedFittings(records);
  sumLinkLosses(network, records);
}

void EngineRun::computeFittings(const NetworkRecordIndex& records) {
  const FTGElementRegistry& registry = FTGElementRegistry::Instance();
  for (const std::size_t f : records.fittings) {
    FTGFittingOutput& output = records_.fittingOutputs[f];
    const FTGCalculator* order = registry.GetCalculator(output.ID);
    // A fitting without a calculator counts as failed.
    output.Result = order ? FTGCalculator::Calculate(order) : FTGCalculator::kFailed;
    // Without a database the losses are missing, which must not pass for success.
    if (!fittingDatabaseOpen_) output.Result = FTGCalculator::kFailed;
    const FTGFitting* fitting = FTGElementRegistry::GetFitting(output.ID);
    output.FittingType = fitting ? static_cast<std::int8_t>(fitting->FittingType) : 0;
    output.ElbowAngle = fitting ? fitting->ElbowAngle : base::kNotSet;
    // Set whatever the Result is, so it marks that the step handled the fitting, not that it
    // succeeded.
    records_.fittingComputed[f] = true;
  }

  for (const std::size_t d : records.ducts) {
    FTGDuctOutput& output = records_.ductOutputs[d];
    const FTGDuct* duct = ductElement(records_.ductInputs[d]);
    // The step runs repeatedly on the same records, so a duct without an element is cleared field
    // by field; otherwise values of an earlier iteration would remain.
    if (!duct) {
      output.DuctFittingType = 0;
      output.ElbowSide = 0;
      output.ElbowAngle = base::kNotSet;
      output.ASHRAEFamilyID = output.ASHRAEID = 0;
      output.ASHRAEFittingType = 0;
      output.ASHRAECode.clear();
      output.ASHRAEDescription.clear();
      output.CValue = base::kNotSet;
      continue;
    }
    output.DuctFittingType = static_cast<std::int8_t>(duct->DuctFittingType);
    output.ElbowSide = static_cast<std::int8_t>(duct->ElbowSide);
    output.ElbowAngle = duct->ElbowAngle;
    // A duct without a family row has its ids at 0.
    output.ASHRAEFamilyID = static_cast<std::uint64_t>(duct->ASHRAEFamilyID);
    output.ASHRAEID = static_cast<std::uint64_t>(duct->ASHRAEID);
    output.ASHRAEFittingType = duct->ASHRAEFittingType;
    output.ASHRAECode = duct->ASHRAECode;
    output.ASHRAEDescription = duct->ASHRAEDescription;
    output.CValue = duct->CValue;
  }
}

// A changed fitting type flags any fitting. A junction is also flagged when its type stays but one
// of its ducts changes role, for example from straight passage to branch, since the stored data
// then belongs to another role.
void EngineRun::flagChangedFittings(const NetworkRecordIndex& records) {
  for (const std::size_t f : records.fittings) {
    const FTGFittingInput& input = records_.fittingInputs[f];
    FTGFittingOutput& output = records_.fittingOutputs[f];
    output.FittingTypeChanged = static_cast<std::uint8_t>(output.FittingType) != input.PrevFittingType;
    if (output.FittingTypeChanged || input.SourceType != KY_FITTING_SOURCE_TYPE_DUCT_CHAINS_JUNCTION) continue;
    for (const std::size_t d : index_.ductsOfFitting(input.ID)) {
      if (static_cast<std::uint8_t>(records_.ductOutputs[d].DuctFittingType) !=
          records_.ductInputs[d].PrevDuctFittingType) {
        output.FittingTypeChanged = true;
        break;
      }
    }
  }
}

void EngineRun::sumLinkLosses(const NSLNetwork& network, const NetworkRecordIndex& records) const {
  for (const std::size_t l : records.links) {
    const NSLLinkInput& input = records_.linkInputs[l];
    NSLLink* link = network.GetLink(input.ID);
    if (!link) continue;
    // Starts from the input value on each call and overwrites the link's coefficient at the end,
    // so repeated iterations do not pile up losses.
    double sum = input.LocalLossCoefficient;
    for (const std::size_t d : index_.ductsOfLink(input.ID)) {
      const FTGDuctInput& duct = records_.ductInputs[d];
      if (duct.NetworkID != input.NetworkID) continue;
      const std::size_t f = index_.fitting(duct.FittingID);
      // A fitting recorded under another network is treated as unknown, and its duct then counts
      // as one at a junction.
      const bool known = f != RunIndex::npos && records_.fittingInputs[f].NetworkID == duct.NetworkID;
      sum += lossContribution(duct, known ? &records_.fittingInputs[f] : nullptr,
                              known ? &records_.fittingOutputs[f] : nullptr);
    }
    link->LocalLossCoefficient = sum;
  }
  // Chains follow the links because they add up the coefficients just stored: members with 0.2 and
  // 0.3 give 0.5. A member the network lacks adds the not-set value rather than 0.
  for (const std::size_t c : records.linkChains) {
    NSLLink* chain = NSLNetwork::GetLinkChain(records_.linkChainInputs[c].ID, &network);
    if (!chain) continue;
    double sum = 0;
    for (const std::uint64_t member : chain->SubLinkIDs) {
      const NSLLink* link = network.GetLink(member);
      sum += link ? link->LocalLossCoefficient : base::kNotSet;
    }
    chain->LocalLossCoefficient = sum;
  }
}

}  // namespace compute
