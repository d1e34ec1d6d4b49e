/*
 * Describes the tables of the SDR records, which hold names, descriptions, components and
 * settings. Some have no NetworkID and are shared by all networks; the others are read by network.
 * No foreign keys are declared here, so SQLite neither checks the ids that point to other rows nor
 * deletes anything along with them. Where a table sets nullReal or flags, RowReader follows them
 * when it turns cells into members.
 */
#include <calcstore/description_records.h>

#include "calcstore/schema/describe.h"

namespace calcstore {

template <>
Table describe<SDRLevel>() {
  using Record = SDRLevel;
  // Levels belong to no single network, so ClearDatabaseForNetwork empties this table whole,
  // whichever network it is given.
  return {.name = "SDRLevels", .columns = {KEY(ID), FIELD(Name)}};
}

template <>
Table describe<SDRRoom>() {
  using Record = SDRRoom;
  return {.name = "SDRRooms", .columns = {KEY(ID), FIELD(Name)}};
}

template <>
Table describe<SDRNetwork>() {
  using Record = SDRNetwork;
  // Here ID is the network's own id, so clearing one network removes just its row.
  return {.name = "SDRNetworks", .columns = {KEY(ID), FIELD(Name)}};
}

template <>
Table describe<SDRFan>() {
  using Record = SDRFan;
  // Load needs both NetworkID and ID set, since two networks may each have a fan 1.
  return {.name = "SDRFans", .columns = {KEY(NetworkID), KEY(ID), FIELD(Description)}};
}

template <>
Table describe<SDRDuctComponent>() {
  using Record = SDRDuctComponent;
  // Shared by all networks, without a NetworkID. LoadAll is not offered for this record; the
  // LoadAllOfNetwork that takes no id reads the whole table instead.
  return {.name = "SDRDuctComponents",
          .columns = {KEY(ID),
                      FIELD(Number),
                      FIELD(IsUserArchive),
                      FIELD(ArchID),
                      FIELD(BrandSeriesModel),
                      FIELD(Description),
                      FIELD(SectionShape),
                      FIELD(SectionFirstDimensionMinValue),
                      FIELD(SectionFirstDimensionMaxValue),
                      FIELD(SectionSecondDimensionMinValue),
                      FIELD(SectionSecondDimensionMaxValue),
                      FIELD(IsFlexible),
                      FIELD(IsSupportMaterialUserArchive),
                      FIELD(SupportMaterialArchID),
                      FIELD(SupportThickness),
                      FIELD(SupportMaterialName),
                      FIELD(SupportMaterialDensity),
                      FIELD(SupportRoughness),
                      FIELD(IsPreInsulated),
                      FIELD(IsInsulatorUserArchive),
                      FIELD(InsulatorArchID),
                      FIELD(InsulatorThickness),
                      FIELD(InsulatorName),
                      FIELD(InsulatorConductivity)}};
}

template <>
Table describe<SDRDuct>() {
  using Record = SDRDuct;
  // The ids beside the key are plain columns that the store does not check, so ducts can be saved
  // before or after the other records.
  return {.name = "SDRDucts",
          .columns = {KEY(NetworkID), KEY(ID), FIELD(AppComponentID), FIELD(Node0LevelID), FIELD(Node1LevelID),
                      FIELD(IsUserForcedDimensions)}};
}

template <>
Table describe<SDRGraphicalDuctLocalLoss>() {
  using Record = SDRGraphicalDuctLocalLoss;
  // The key is NetworkID, DuctID and ID. ChainID stands among them but is not part of it, so Load
  // ignores the ChainID it is given and fills it from the row. A real member saved as NaN is
  // stored as NULL and reads back as 0.0.
  return {.name = "SDRGraphicalDuctLocalLosses",
          .columns = {KEY(NetworkID), FIELD(ChainID), KEY(DuctID), KEY(ID), FIELD(SourceType), FIELD(DuctFittingType),
                      FIELD(IsEnabled), FIELD(IsManualOverride), FIELD(IsUserArchive), FIELD(FittingFamilyID),
                      FIELD(FittingID), FIELD(FittingType), FIELD(Code), FIELD(Description), FIELD(Value)},
          .nullReal = 0.0,
          .flags = Flags::kTrueIfOne};
}

template <>
Table describe<SDRTabularDuctLocalLoss>() {
  using Record = SDRTabularDuctLocalLoss;
  // Has the same three-part key as the graphical table and reads NULL reals and bools in the same
  // way.
  return {
      .name = "SDRTabularDuctLocalLosses",
      .columns = {KEY(NetworkID), FIELD(ChainID), KEY(DuctID), KEY(ID), FIELD(IsUserArchive), FIELD(FittingFamilyID),
                  FIELD(FittingID), FIELD(FittingType), FIELD(Code), FIELD(Description), FIELD(Value)},
      .nullReal = 0.0,
      .flags = Flags::kTrueIfOne};
}

template <>
Table describe<SDRDiffuserComponent>() {
  using Record = SDRDiffuserComponent;
  return {.name = "SDRDiffuserComponents",
          .columns = {KEY(ID), FIELD(Number), FIELD(IsUserArchive), FIELD(ArchID), FIELD(BrandSeriesModel),
                      FIELD(Description), FIELD(OutletShape), FIELD(OutletFirstDimension), FIELD(OutletSecondDimension),
                      FIELD(ImagePath)}};
}

template <>
Table describe<SDRDiffuser>() {
  using Record = SDRDiffuser;
  // A LevelID or RoomID without a row in SDRLevels or SDRRooms is accepted.
  return {.name = "SDRDiffusers",
          .columns = {KEY(NetworkID), KEY(ID), FIELD(AppComponentID), FIELD(LevelID), FIELD(RoomID)}};
}

template <>
Table describe<SDRPlenum>() {
  using Record = SDRPlenum;
  return {.name = "SDRPlenums",
          .columns = {KEY(NetworkID), KEY(ID), FIELD(Description), FIELD(Side1), FIELD(Side2), FIELD(Depth),
                      FIELD(BranchesCount)}};
}

template <>
Table describe<SDRSettings>() {
  using Record = SDRSettings;
  // The one SDR table that the clear scripts leave alone: settings outlast both ClearDatabase and
  // ClearDatabaseForNetwork.
  return {.name = "SDRSettings",
          .columns = {KEY(NetworkID), KEY(ID), FIELD(BalancingMode), FIELD(ImposedPressureDropFlowRateBalancing),
                      FIELD(RoundingMode), FIELD(ShutterResetOption), FIELD(ComputeResetOption)},
          .nullReal = 0.0};
}

}  // namespace calcstore
