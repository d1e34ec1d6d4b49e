#pragma once

// A fitting is a node at which ducts meet. Lengths are in metres, angles in radians. A result keeps its value until a
// calculation produces another.

#include <base/numbers.h>
#include <calcstore/codes.h>

#include <cstdint>
#include <numbers>
#include <string>

#include "ductnet/engine/fittings/vector3.h"
#include "ductnet/engine/network/element_store.h"

namespace engine {

// These codes are stored in results and drawings. "Larger" and "smaller" compare the other duct with the common one,
// which is the duct towards the fan. "Twisted" is a pair of rectangular sections whose sides are not parallel.
enum FittingType : std::uint8_t {
  kUnclassifiedFitting = 0,
  kSingleDuct = 1,
  kStraight = 2,
  kStraightReshaped = 3,
  kStraightTwisted = 4,
  kStraightOtherShape = 5,
  kEnlargement = 6,
  kEnlargementTwisted = 7,
  kEnlargementOtherShape = 8,
  kReduction = 9,
  kReductionTwisted = 10,
  kReductionOtherShape = 11,
  kElbow = 12,
  kElbowReshaped = 13,
  kElbowTwisted = 14,
  kElbowOtherShape = 15,
  kEnlargingElbow = 16,
  kEnlargingElbowTwisted = 17,
  kEnlargingElbowOtherShape = 18,
  kReducingElbow = 19,
  kReducingElbowTwisted = 20,
  kReducingElbowOtherShape = 21,
  kIrregularThreeWay = 22,
  kTeeWithBranch = 23,
  kDividingTee = 24,
  kIrregularFourWay = 25,
  kCross = 26,
  kManifold = 27,
};

enum DuctRole : std::uint8_t {
  kNoRole = 0,
  kCommonDuct = 1,
  kStraightPassage = 2,
  kBranch = 3,      // Beside a straight passage, or the outlet of an elbow.
  kForkBranch = 4,  // Of a junction without a straight passage.
};

// How a rectangular elbow lies to its section's reference vector.
enum ElbowSide : std::int32_t {
  kSideUnknown = 0,
  kReferenceInPlane = 1,
  kReferenceAlongAxis = 2,
  kNoSide = 3,
};

}  // namespace engine

class FTGFitting;

class FTGBaseElem : public engine::Element {
 public:
  using Element::Element;
};

// The end of a link at a fitting. It has the link's id.
class FTGDuct : public FTGBaseElem {
 public:
  FTGDuct(std::uint64_t id, FTGFitting* fitting) : FTGBaseElem(id), Fitting(fitting) {}

  FTGFitting* const Fitting;
  engine::Vector3 Direction;       // A unit vector, in link direction.
  bool Orientation = true;         // The link ends at the fitting.
  engine::Vector3 ShapeReference;  // A unit vector that fixes a rectangular section about the duct's axis.

  // Copied from the link before each calculation.
  std::uint8_t Shape = KY_LINK_SHAPE_UNKNOWN;
  double Dimension1 = 0;
  double Dimension2 = 0;
  double FlowRate = 0;  // kg/s in link direction.

  std::uint8_t DuctFittingType = engine::kNoRole;
  double ElbowAngle = 0;  // The deflection from the common duct.
  std::int32_t ElbowSide = engine::kSideUnknown;

  // The row of the fitting database that was used.
  std::int64_t ASHRAEID = 0;
  std::uint8_t ASHRAEFittingType = 0;
  std::int64_t ASHRAEFamilyID = 0;
  double CValue = 0;
  std::u16string ASHRAECode;
  std::u16string ASHRAEDescription;
};

// The fitting families chosen for a network. It has the network's id.
class FTGFittingTypes : public FTGBaseElem {
 public:
  using FTGBaseElem::FTGBaseElem;

  std::int64_t SupplyElbow = 0;
  std::int64_t ExtractionElbow = 0;
  std::int64_t SupplyTJunctionBranch = 0;
  std::int64_t ExtractionTJunctionBranch = 0;
  std::int64_t SupplyTJunctionDivergences = 0;
  std::int64_t ExtractionTJunctionDivergences = 0;
  std::int64_t SupplyXJunction = 0;
  std::int64_t ExtractionXJunction = 0;
  std::int64_t SupplyReduction = 0;
  std::int64_t ExtractionReduction = 0;
  std::int64_t SupplyEnlargement = 0;
  std::int64_t ExtractionEnlargement = 0;
};

// It has the node's id.
class FTGFitting : public FTGBaseElem {
 public:
  using FTGBaseElem::FTGBaseElem;

  // Null when the id is taken.
  FTGDuct* AddDuct(std::uint64_t id) { return Ducts.add(id, this); }
  static FTGDuct* GetDuct(std::uint64_t id, const FTGFitting* fitting) {
    return fitting ? fitting->Ducts.find(id) : nullptr;
  }

  // Looks up a coefficient for each duct of a classified fitting but the common one. Throws std::invalid_argument when
  // the type has a family and the network type is unknown, and SQLite::Exception for a faulty database.
  void ComputeLossCoefficients(const FTGFittingTypes& types);

  engine::ElementList<FTGDuct> Ducts;
  std::uint8_t FittingType = engine::kUnclassifiedFitting;
  double ElbowAngle = 0;
  std::int8_t NetworkType = KY_DUCT_FITTING_NETWORK_TYPE_NONE;
  std::int64_t FamilyID = 0;  // 0 for none.
  double RatioCurvatureRadius = base::kNotSet;
  double TransitionLength = base::kNotSet;
  double TransitionAngle = base::kNotSet;  // The included angle of a reduction or enlargement.
};

// The order to classify one fitting and find its losses. Every tolerance is strict and taken without its sign.
class FTGCalculator : public FTGBaseElem {
 public:
  enum Result : std::uint8_t { kDone = 1, kFailed = 2 };

  using FTGBaseElem::FTGBaseElem;

  // Never throws. What was written before a failure stays. Without a database the fitting is only classified.
  static Result Calculate(const FTGCalculator* calculator);

  std::uint64_t FittingID = 0;
  std::uint64_t FittingTypesID = 0;
  double CollinearityTolerance = std::numbers::pi / 36;
  double SectionAlignmentTolerance = std::numbers::pi / 12;
  double CoplanarityTolerance = std::numbers::pi / 12;
  double DimensionTolerance = 0.001;
  double AreaTolerance = 1e6;  // m²; takes all areas for equal until the caller sets it.
};
