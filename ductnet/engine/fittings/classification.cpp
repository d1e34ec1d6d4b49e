#include "ductnet/engine/fittings/classification.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "ductnet/engine/fittings/elements.h"
#include "ductnet/engine/network/section.h"

namespace engine {
namespace {

bool isWithin(double tolerance, double x, double y) { return std::abs(tolerance) > std::abs(x - y); }

bool isParallel(double tolerance, double angle) {
  return isWithin(tolerance, angle, 0) || isWithin(tolerance, angle, std::numbers::pi);
}

bool isSquare(double tolerance, double angle) { return isWithin(tolerance, angle, std::numbers::pi / 2); }

// The common duct brings the air in supply and takes it away in extraction.
bool canBeCommon(const FTGDuct& duct) {
  const bool flowsIn = duct.Orientation ? duct.FlowRate > 0 : duct.FlowRate < 0;
  return flowsIn != (duct.Fitting->NetworkType == KY_DUCT_FITTING_NETWORK_TYPE_EXHAUSTION_RETUN);
}

// The one duct that the flows make a candidate. Without flow, as in a blocked or idle branch, both are candidates in
// extraction and neither is in supply: then the wider duct, which is the one towards the fan in a network sized the
// usual way, so that the type stays when the air comes. Of two of one area, the first when it is a candidate, else
// the second, taken in the order of their ids, which the order of the list cannot change.
std::size_t commonOfPair(const FTGFitting& fitting) {
  const FTGDuct& first = fitting.Ducts[0];
  const FTGDuct& second = fitting.Ducts[1];
  const bool firstIsCandidate = canBeCommon(first);
  if (firstIsCandidate != canBeCommon(second)) return firstIsCandidate ? 0 : 1;
  if (sectionArea(first) > sectionArea(second)) return 0;
  if (sectionArea(first) < sectionArea(second)) return 1;
  const std::size_t firstById = first.ID < second.ID ? 0 : 1;
  return firstIsCandidate ? firstById : 1 - firstById;
}

Vector3 inward(const FTGDuct& duct) { return duct.Orientation ? duct.Direction : -duct.Direction; }

Vector3 outward(const FTGDuct& duct) { return -inward(duct); }

// The types of a two-duct fitting whose sections differ, by the other duct's area.
struct TypesByArea {
  FittingType same;
  FittingType larger;
  FittingType smaller;
};

struct PairTypes {
  FittingType sameSection;
  TypesByArea aligned;
  TypesByArea twisted;
  TypesByArea otherShape;
};

constexpr PairTypes kStraightTypes = {kStraight,
                                      {kStraightReshaped, kEnlargement, kReduction},
                                      {kStraightTwisted, kEnlargementTwisted, kReductionTwisted},
                                      {kStraightOtherShape, kEnlargementOtherShape, kReductionOtherShape}};

constexpr PairTypes kElbowTypes = {kElbow,
                                   {kElbowReshaped, kEnlargingElbow, kReducingElbow},
                                   {kElbowTwisted, kEnlargingElbowTwisted, kReducingElbowTwisted},
                                   {kElbowOtherShape, kEnlargingElbowOtherShape, kReducingElbowOtherShape}};

// A straight joint, a transition or an elbow.
class PairClassifier {
 public:
  PairClassifier(FTGFitting& fitting, const FTGCalculator& tolerances)
      : fitting_(fitting),
        tolerances_(tolerances),
        common_(fitting.Ducts[commonOfPair(fitting)]),
        other_(fitting.Ducts[1 - commonOfPair(fitting)]),
        angle_(inward(common_).angleTo(outward(other_))),
        isStraight_(isParallel(tolerances.CollinearityTolerance, angle_)),
        types_(isStraight_ ? kStraightTypes : kElbowTypes) {}

  bool classify() {
    fitting_.ElbowAngle = other_.ElbowAngle = angle_;
    if (!isStraight_) common_.ElbowAngle = 0;
    common_.DuctFittingType = kCommonDuct;
    other_.DuctFittingType = isStraight_ ? kStraightPassage : kBranch;
    setSide(kNoSide);

    if (common_.Shape != other_.Shape) {
      fitting_.FittingType = byArea(types_.otherShape);
    } else if (common_.Shape == KY_LINK_SHAPE_CIRCULAR) {
      fitting_.FittingType = classifyCircles();
    } else if (common_.Shape == KY_LINK_SHAPE_RECTANGULAR) {
      fitting_.FittingType = classifyRectangles();
    } else {
      if (!isStraight_) setSide(kSideUnknown);
      return false;
    }
    return true;
  }

 private:
  void setSide(ElbowSide side) { common_.ElbowSide = other_.ElbowSide = side; }

  bool isSameSize(double a, double b) const { return isWithin(tolerances_.DimensionTolerance, a, b); }

  bool otherIsLarger() const { return sectionArea(other_) > sectionArea(common_); }

  FittingType byArea(const TypesByArea& types) const {
    if (isWithin(tolerances_.AreaTolerance, sectionArea(common_), sectionArea(other_))) return types.same;
    return otherIsLarger() ? types.larger : types.smaller;
  }

  double taper(double from, double to) const {
    return 2 * std::atan2(std::abs(to / 2 - from / 2), fitting_.TransitionLength);
  }

  FittingType classifyCircles() {
    if (isSameSize(common_.Dimension1, other_.Dimension1)) return types_.sameSection;
    if (!otherIsLarger()) return types_.aligned.smaller;
    if (isStraight_ && !std::isnan(fitting_.TransitionLength)) {
      fitting_.TransitionAngle = taper(common_.Dimension1, other_.Dimension1);
    }
    return types_.aligned.larger;
  }

  FittingType classifyRectangles() {
    // Round an elbow, the sections are compared as if the other duct were bent back into line.
    const Vector3 axis = inward(common_).cross(outward(other_)).normalized();
    const Vector3 reference = isStraight_ ? other_.ShapeReference : other_.ShapeReference.rotated(axis, -angle_);
    const double twist = common_.ShapeReference.angleTo(reference);
    const double tolerance = tolerances_.SectionAlignmentTolerance;
    const bool sidesAgree = isParallel(tolerance, twist);
    if (!sidesAgree && !isSquare(tolerance, twist)) return byArea(types_.twisted);

    if (!isStraight_) setSide(sideOfElbow(axis));
    const double side1 = sidesAgree ? other_.Dimension1 : other_.Dimension2;
    const double side2 = sidesAgree ? other_.Dimension2 : other_.Dimension1;
    if (isSameSize(common_.Dimension1, side1) && isSameSize(common_.Dimension2, side2)) return types_.sameSection;
    if (isStraight_) {
      fitting_.TransitionAngle = std::max(taper(common_.Dimension1, side1), taper(common_.Dimension2, side2));
    }
    return byArea(types_.aligned);
  }

  ElbowSide sideOfElbow(const Vector3& axis) const {
    const double angle = common_.ShapeReference.angleTo(axis);
    if (isParallel(tolerances_.SectionAlignmentTolerance, angle)) return kReferenceAlongAxis;
    return isSquare(tolerances_.SectionAlignmentTolerance, angle) ? kReferenceInPlane : kSideUnknown;
  }

  FTGFitting& fitting_;
  const FTGCalculator& tolerances_;
  FTGDuct& common_;
  FTGDuct& other_;
  const double angle_;
  const bool isStraight_;
  const PairTypes& types_;
};

// Gives every duct the role of the common duct or of a branch. Null unless exactly one duct is left as the common one.
const FTGDuct* findMainDuct(FTGFitting& fitting) {
  const FTGDuct* main = nullptr;
  for (const FTGDuct& duct : fitting.Ducts) {
    if (canBeCommon(duct) && (!main || std::abs(duct.FlowRate) > std::abs(main->FlowRate))) main = &duct;
  }

  // A trickle the wrong way, as in a blocked branch, does not make a second common duct.
  int commonCount = 0;
  for (FTGDuct& duct : fitting.Ducts) {
    const bool isCommon = canBeCommon(duct) && !(std::abs(duct.FlowRate / main->FlowRate) < 0.5);
    duct.DuctFittingType = isCommon ? kCommonDuct : kForkBranch;
    commonCount += isCommon;
  }
  return commonCount == 1 ? main : nullptr;
}

bool isCoplanar(const FTGDuct& main, const std::vector<FTGDuct*>& branches, double tolerance) {
  const FTGDuct* widest = *std::ranges::max_element(branches, {}, &FTGDuct::ElbowAngle);
  const Vector3 normal = main.Direction.cross(widest->Direction).normalized();
  return std::ranges::all_of(main.Fitting->Ducts,
                             [&](const FTGDuct& duct) { return isSquare(tolerance, duct.Direction.angleTo(normal)); });
}

// Three or four ducts.
FittingType classifyJunction(FTGFitting& fitting, const FTGCalculator& tolerances) {
  const FittingType irregular = fitting.Ducts.size() == 3 ? kIrregularThreeWay : kIrregularFourWay;
  const FTGDuct* main = findMainDuct(fitting);
  if (!main) return irregular;

  std::vector<FTGDuct*> branches;
  int straightCount = 0;
  for (FTGDuct& duct : fitting.Ducts) {
    if (&duct == main) continue;
    duct.ElbowAngle = inward(*main).angleTo(outward(duct));
    if (isParallel(tolerances.CollinearityTolerance, duct.ElbowAngle)) {
      duct.DuctFittingType = kStraightPassage;
      ++straightCount;
    } else {
      branches.push_back(&duct);
    }
  }
  if (straightCount > 0) {
    for (FTGDuct* branch : branches) branch->DuctFittingType = kBranch;
  }

  if (straightCount == 1 && branches.size() == 1) {
    fitting.ElbowAngle = branches[0]->ElbowAngle;
    return kTeeWithBranch;
  }
  if (branches.size() != 2 || !isCoplanar(*main, branches, tolerances.CoplanarityTolerance)) return irregular;
  const double spread = branches[0]->ElbowAngle + branches[1]->ElbowAngle;
  fitting.ElbowAngle = straightCount == 0 ? spread : spread / 2;
  return straightCount == 0 ? kDividingTee : kCross;
}

FittingType classifyManifold(FTGFitting& fitting) {
  for (FTGDuct& duct : fitting.Ducts) duct.DuctFittingType = canBeCommon(duct) ? kCommonDuct : kBranch;
  return std::ranges::count_if(fitting.Ducts, canBeCommon) == 1 ? kManifold : kUnclassifiedFitting;
}

}  // namespace

bool classifyFitting(FTGFitting& fitting, const FTGCalculator& tolerances) {
  switch (fitting.Ducts.size()) {
    case 0: return false;
    case 1: fitting.FittingType = kSingleDuct; return true;
    case 2: return PairClassifier(fitting, tolerances).classify();
    case 3:
    case 4: fitting.FittingType = classifyJunction(fitting, tolerances); return true;
    default: fitting.FittingType = classifyManifold(fitting); return true;
  }
}

}  // namespace engine
