/*
 * Describes the tables of the FTG records, which hold fittings and their ducts, with results in
 * tables of their own. The keys nest: a fitting is found by network and ID, a duct by network,
 * fitting and ID. The input tables also refer to NSLNodes and NSLLinks, whose ids they reuse.
 */
#include <calcstore/fitting_records.h>

#include "calcstore/schema/describe.h"

namespace calcstore {

template <>
Table describe<FTGFittingTypesInput>() {
  using Record = FTGFittingTypesInput;
  // There is no NetworkID column: the network's id is the ID itself, and LoadAllOfNetwork filters
  // on it.
  return {.name = "FTGFittingTypes",
          .columns = {KEY(ID), FIELD(SupplyElbow), FIELD(SupplyTJunctionBranch), FIELD(SupplyTJunctionDivergences),
                      FIELD(SupplyXJunction), FIELD(SupplyReduction), FIELD(SupplyEnlargement), FIELD(ExtractionElbow),
                      FIELD(ExtractionTJunctionBranch), FIELD(ExtractionTJunctionDivergences),
                      FIELD(ExtractionXJunction), FIELD(ExtractionReduction), FIELD(ExtractionEnlargement)}};
}

template <>
Table describe<FTGFittingInput>() {
  using Record = FTGFittingInput;
  // A fitting carries the NetworkID and ID of its node in NSLNodes, so the same pair finds both
  // rows.
  return {.name = "FTGFittings",
          .columns = {KEY(NetworkID), KEY(ID), FIELD(NetworkType), FIELD(SourceType), FIELD(RatioCurvatureRadius),
                      FIELD(TransitionLength), FIELD(PrevFittingType)},
          .foreignKeys = {"(NetworkID, ID) REFERENCES NSLNodes (NetworkID, ID) ON DELETE CASCADE"},
          .nullReal = 0.0};
}

template <>
Table describe<FTGFittingOutput>() {
  using Record = FTGFittingOutput;
  return {.name = "FTGFittingsResults",
          .columns = {KEY(NetworkID), KEY(ID), FIELD(FittingType), FIELD(ElbowAngle), FIELD(Result)},
          .foreignKeys = {"(NetworkID, ID) REFERENCES FTGFittings (NetworkID, ID)"},
          .nullReal = 0.0};
}

template <>
Table describe<FTGDuctInput>() {
  using Record = FTGDuctInput;
  // FlowRate is in the table but has no member behind it, so no value is bound to it or read from
  // it. FittingID is in the key because one link can have a row at more than one fitting: link 7
  // between fittings 1 and 2 can have the rows (1, 7) and (2, 7).
  return {.name = "FTGDucts",
          .columns = {KEY(NetworkID), KEY(FittingID), KEY(ID), unusedColumn("FlowRate", "REAL"), FIELD(DirectionX),
                      FIELD(DirectionY), FIELD(DirectionZ), FIELD(Orientation), FIELD(ShapeReferenceX),
                      FIELD(ShapeReferenceY), FIELD(ShapeReferenceZ), FIELD(PrevDuctFittingType), FIELD(IsEnabled),
                      FIELD(IsManualOverride), FIELD(CValue)},
          .foreignKeys = {"(NetworkID, FittingID) REFERENCES FTGFittings (NetworkID, ID) ON DELETE CASCADE",
                          "(NetworkID, ID) REFERENCES NSLLinks (NetworkID, ID)"},
          .nullReal = 0.0,
          .flags = Flags::kTrueIfOne};
}

template <>
Table describe<FTGDuctOutput>() {
  using Record = FTGDuctOutput;
  // The key repeats all three key columns of FTGDucts. A real member stored as NULL reads as 0.0,
  // so after loading it cannot be told from a true zero.
  return {.name = "FTGDuctsResults",
          .columns = {KEY(NetworkID), KEY(FittingID), KEY(ID), FIELD(DuctFittingType), FIELD(ElbowSide),
                      FIELD(ElbowAngle), FIELD(ASHRAEFamilyID), FIELD(ASHRAEID), FIELD(ASHRAEFittingType),
                      FIELD(ASHRAECode), FIELD(ASHRAEDescription), FIELD(CValue)},
          .foreignKeys = {"(NetworkID, FittingID, ID) REFERENCES FTGDucts (NetworkID, FittingID, ID)"},
          .nullReal = 0.0};
}

}  // namespace calcstore
