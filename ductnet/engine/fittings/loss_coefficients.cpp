/*
 * Finds the loss coefficient of each duct at a fitting other than the common one. Calculate
 * fetches the fitting from the registry and classifies it, which must come first because the duct
 * roles and the elbow angle steer everything after. ComputeLossCoefficients then picks a fitting
 * family by fitting type and network type, and RowFinder turns areas, flows and angles into the
 * arguments of the procedure that the family names. A row that is found is copied into the duct; a
 * duct without one keeps its earlier result.
 */
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "ductnet/engine/fittings/classification.h"
#include "ductnet/engine/fittings/procedures.h"
#include "ductnet/engine/fittings/registry.h"
#include "ductnet/engine/network/section.h"

namespace {

// The values are matched against the ProcedureID column of the fitting database, so they cannot be
// renumbered on their own.
enum Procedure {
  kFixedAngleElbow = 1,
  kRectangularElbow = 2,
  kTeeBranch = 3,
  kTeePassage = 4,
  kDividingTeeBranch = 5,
  kRoundElbow = 6,
  kCrossBranch = 7,
  kCrossPassage = 8,
  kTransition = 9,
};

// Empty for a type of fitting that has no family.
std::optional<std::int64_t> familyIdOf(const FTGFitting& fitting, const FTGFittingTypes& types) {
  // Called only from the cases below that have a family, so an unknown network type throws for an
  // elbow but not for a plain straight joint.
  const auto choose = [&](std::int64_t supply, std::int64_t extraction) {
    if (fitting.NetworkType == KY_DUCT_FITTING_NETWORK_TYPE_SUPPLY) return supply;
    if (fitting.NetworkType == KY_DUCT_FITTING_NETWORK_TYPE_EXHAUSTION_RETUN) return extraction;
    throw std::invalid_argument("Network type is not supported!");
  };
  switch (fitting.FittingType) {
    case engine::kEnlargement: return choose(types.SupplyEnlargement, types.ExtractionEnlargement);
    case engine::kReduction: return choose(types.SupplyReduction, types.ExtractionReduction);
    case engine::kElbow: return choose(types.SupplyElbow, types.ExtractionElbow);
    case engine::kTeeWithBranch: return choose(types.SupplyTJunctionBranch, types.ExtractionTJunctionBranch);
    case engine::kDividingTee: return choose(types.SupplyTJunctionDivergences, types.ExtractionTJunctionDivergences);
    case engine::kCross: return choose(types.SupplyXJunction, types.ExtractionXJunction);
    default: return std::nullopt;
  }
}

std::optional<double> ifSet(double value) { return std::isnan(value) ? std::nullopt : std::optional(value); }

bool hasArea(const FTGDuct* duct) { return duct && engine::sectionArea(*duct) != 0; }

bool hasFlow(const FTGDuct* duct) { return duct && duct->FlowRate != 0; }

// Magnitudes only, because the sign of a flow merely tells its direction along the link: -0.2 kg/s
// against 0.5 kg/s gives 0.4. The divisor must not be 0, which callers check with hasFlow.
double flowRatio(const FTGDuct& duct, const FTGDuct& to) { return std::abs(duct.FlowRate / to.FlowRate); }

// A cross's passage is looked up by the first of its two branches, which the order of the list must not choose: the
// one that carries more air, so that the ratio of the other's flow to its own is at most 1; of two alike, the larger,
// and then the one of lower id.
bool comesFirst(const FTGDuct& branch, const FTGDuct& other) {
  const double flow = std::abs(branch.FlowRate);
  const double otherFlow = std::abs(other.FlowRate);
  // Exact comparisons keep this a strict order; a tolerance could make a result depend on which
  // duct is asked first. The ids settle a full tie, as no two ducts of a fitting share one.
  if (flow != otherFlow) return flow > otherFlow;
  const double area = engine::sectionArea(branch);
  const double otherArea = engine::sectionArea(other);
  if (area != otherArea) return area > otherArea;
  return branch.ID < other.ID;
}

std::optional<double> diameterOf(const FTGDuct& duct) {
  return duct.Shape == KY_LINK_SHAPE_CIRCULAR ? std::optional(duct.Dimension1) : std::nullopt;
}

std::optional<double> heightToWidthOf(const FTGDuct& duct) {
  if (duct.Shape != KY_LINK_SHAPE_RECTANGULAR) return std::nullopt;
  // A 0.4 by 0.2 section gives 2 when the reference vector lies in the plane of the elbow and 0.5
  // otherwise, an unknown side included. Callers check the area first, which keeps a zero side out
  // of the division.
  return duct.ElbowSide == engine::kReferenceInPlane ? duct.Dimension1 / duct.Dimension2
                                                     : duct.Dimension2 / duct.Dimension1;
}

// Turns a classified fitting into the parameters that a family's procedure asks for.
class RowFinder {
 public:
  // Sorts the ducts by role and keeps pointers into the fitting's list, so the finder must not
  // outlive the fitting or a change to that list. Roles that do not occur stay null.
  RowFinder(const FTGFitting& fitting, FittingDatabase& database) : fitting_(fitting), database_(database) {
    for (const FTGDuct& duct : fitting.Ducts) {
      switch (duct.DuctFittingType) {
        case engine::kCommonDuct: common_ = &duct; break;
        case engine::kStraightPassage: straight_ = &duct; break;
        case engine::kBranch:
        case engine::kForkBranch: (firstBranch_ ? secondBranch_ : firstBranch_) = &duct; break;
      }
    }
    // The list order filled the two pointers; the swap makes the result independent of it.
    if (secondBranch_ && comesFirst(*secondBranch_, *firstBranch_)) std::swap(firstBranch_, secondBranch_);
  }

  // Null also when the fitting lacks what the procedure needs.
  const FittingRow* find(const FTGDuct& duct, const FittingFamilyRow& family) const {
    // For a dividing tee this is the sum of both branch deflections, for a cross their mean: two
    // branches at 90 degrees give pi and pi/2.
    const double phi = fitting_.ElbowAngle;
    const std::optional<double> radiusRatio = ifSet(fitting_.RatioCurvatureRadius);
    // Guards the divisors of areaShare and flowShare, which both divide by the common duct.
    const bool isFed = hasFlow(common_) && hasArea(common_);
    // Both branches need flow because each one's flow is a divisor when the cross branches are
    // looked up.
    const bool isCross = isFed && straight_ && hasFlow(firstBranch_) && hasFlow(secondBranch_);

    switch (family.ProcedureID) {
      case kFixedAngleElbow:
        if (!hasArea(&duct)) break;
        return FindFittingProcedure1(database_, family, diameterOf(duct), radiusRatio);
      case kRectangularElbow:
        if (!hasArea(&duct)) break;
        return FindFittingProcedure2(database_, family, phi, heightToWidthOf(duct), radiusRatio);
      case kTeeBranch:
        if (!isFed || !hasArea(straight_) || duct.DuctFittingType != engine::kBranch || !hasArea(&duct)) break;
        return FindFittingProcedure3(database_, family, phi, areaShare(*straight_), areaShare(duct), flowShare(duct));
      case kTeePassage:
        // The passage's loss depends on the branch beside it, so that branch's area is needed too;
        // its flow is not.
        if (!isFed || !hasArea(straight_) || !hasArea(firstBranch_)) break;
        return FindFittingProcedure4(database_, family, phi, areaShare(*straight_), areaShare(*firstBranch_),
                                     flowShare(*straight_));
      case kDividingTeeBranch:
        if (!isFed || !secondBranch_ || duct.DuctFittingType != engine::kForkBranch) break;
        // Unlike a tee's branch, which may be looked up with a flow share of 0, a branch here must
        // carry air.
        if (!hasArea(&duct) || !hasFlow(&duct)) break;
        return FindFittingProcedure5(database_, family, phi, areaShare(duct), flowShare(duct));
      case kRoundElbow:
        if (!hasArea(&duct)) break;
        return FindFittingProcedure6(database_, family, phi, diameterOf(duct), radiusRatio);
      case kCrossBranch: {
        if (!isCross) break;
        const FTGDuct& self = &duct == firstBranch_ ? *firstBranch_ : *secondBranch_;
        const FTGDuct& opposite = &duct == firstBranch_ ? *secondBranch_ : *firstBranch_;
        // The last ratio is the opposite branch's flow over this one's, so it differs by branch:
        // with 0.3 and 0.2 kg/s the first gets 0.67 and the second 1.5.
        return FindFittingProcedure7(database_, family, phi, areaShare(self), flowShare(self),
                                     flowRatio(opposite, self));
      }
      case kCrossPassage:
        if (!isCross) break;
        return FindFittingProcedure8(database_, family, phi, areaShare(*firstBranch_), flowShare(*straight_),
                                     flowRatio(*secondBranch_, *firstBranch_));
      case kTransition:
        if (!common_ || !straight_) break;
        // The area share is the other duct over the common one: 0.04 m² against 0.08 m² gives 0.5,
        // and an enlargement gives more than 1. An angle that was never set is passed as empty
        // rather than as NaN.
        return FindFittingProcedure9(database_, family, areaShare(*straight_), ifSet(fitting_.TransitionAngle));
    }
    return nullptr;
  }

 private:
  double areaShare(const FTGDuct& duct) const { return engine::sectionArea(duct) / engine::sectionArea(*common_); }
  double flowShare(const FTGDuct& duct) const { return flowRatio(duct, *common_); }

  const FTGFitting& fitting_;
  FittingDatabase& database_;
  const FTGDuct* common_ = nullptr;
  const FTGDuct* straight_ = nullptr;
  const FTGDuct* firstBranch_ = nullptr;
  const FTGDuct* secondBranch_ = nullptr;
};

// Writes result fields only, none that RowFinder reads, so ducts can be updated while the finder
// still points at them. The family id comes from the row, so a passage records its secondary
// family while the fitting's FamilyID keeps the main one.
void takeRow(FTGDuct& duct, const FittingFamilyRow& family, const FittingRow& row) {
  duct.ASHRAEID = row.ID;
  duct.ASHRAEFittingType = static_cast<std::uint8_t>(family.FittingType);
  duct.ASHRAEFamilyID = row.FittingFamilyID;
  duct.CValue = row.Value;
  duct.ASHRAECode = row.Code;
  duct.ASHRAEDescription = row.Description;
}

}  // namespace

void FTGFitting::ComputeLossCoefficients(const FTGFittingTypes& types) {
  // Set before the database is checked, so the chosen family is recorded even when no coefficients
  // can be looked up. A type without a family leaves FamilyID as it was.
  FamilyID = familyIdOf(*this, types).value_or(FamilyID);
  FittingDatabase* database = FTGElementRegistry::Instance().database();
  if (!database || FamilyID == 0) return;
  const FittingFamilyRow* mainFamily = database->LoadFittingFamily(static_cast<std::int32_t>(FamilyID));
  if (!mainFamily) return;

  const RowFinder finder(*this, *database);
  for (FTGDuct& duct : Ducts) {
    if (duct.DuctFittingType == engine::kCommonDuct) continue;
    const FittingFamilyRow* family = mainFamily;
    // With two ducts, the other duct of a reduction or enlargement is also a straight passage, but
    // the main family describes it. Only in a tee or cross does the passage have a table of its
    // own, named by the secondary family.
    if (duct.DuctFittingType == engine::kStraightPassage && Ducts.size() > 2) {
      family = database->LoadFittingFamily(static_cast<std::int32_t>(mainFamily->IDSecondaryFittingFamily));
    }
    if (const FittingRow* row = family ? finder.find(duct, *family) : nullptr) takeRow(duct, *family, *row);
  }
}

FTGCalculator::Result FTGCalculator::Calculate(const FTGCalculator* calculator) {
  if (!calculator) return kFailed;
  try {
    FTGFitting* fitting = FTGElementRegistry::GetFitting(calculator->FittingID);
    // Classification comes before the family choice is fetched, so type, angles and roles are
    // updated even if the call then fails for want of fitting types.
    if (!fitting || !engine::classifyFitting(*fitting, *calculator)) return kFailed;
    const FTGFittingTypes* types = FTGElementRegistry::GetFittingTypes(calculator->FittingTypesID);
    if (!types) return kFailed;
    fitting->ComputeLossCoefficients(*types);
    return kDone;
  } catch (...) {
    return kFailed;
  }
}
