#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/runtime/string.h>
#include <ductentities/records/fitting_records.h>

#include <cstdint>
#include <tuple>

/// An entry of the fitting database, or of the user's own archive, with the loss coefficient found for it.
struct DUCT_API KyAshraeFitting {
  bool isUserArchive = false;
  std::int64_t familyID = 0;
  std::int64_t fittingID = 0;
  std::uint8_t fittingType = 0;
  OdString code;
  OdString description;
  double value = 0.0;

  /// What the calculation found in the fitting database.
  static KyAshraeFitting computed(std::int64_t familyID, std::int64_t fittingID, std::uint8_t fittingType,
                                  const OdString& code, const OdString& description, double value) {
    KyAshraeFitting fitting;
    fitting.familyID = familyID;
    fitting.fittingID = fittingID;
    fitting.fittingType = fittingType;
    fitting.code = code;
    fitting.description = description;
    fitting.value = value;
    return fitting;
  }

  /// Texts are cut to what a record holds.
  void fill(KyFlag& userArchive, KyAshraeFittingFields& fields) const;
  void apply(KyFlag userArchive, const KyAshraeFittingFields& fields);

  bool operator==(const KyAshraeFitting&) const = default;
  static auto filedFields(auto& self) {
    return std::tie(self.isUserArchive, self.familyID, self.fittingID, self.fittingType, self.code, self.description,
                    self.value);
  }
};

/// A fitting that the calculation chooses, unless the user has switched it off or fixed it by hand.
struct DUCT_API KyAshraeFittingSelection : KyAshraeFitting {
  bool isEnabled = true;
  bool isManualOverride = false;

  /// Takes what the calculation found, and never a flag. False, and nothing changed, under a manual override.
  bool update(const KyAshraeFitting& computed);

  void fill(KyAshraeFittingFlags& flags, KyAshraeFittingFields& fields) const;
  void apply(const KyAshraeFittingFlags& flags, const KyAshraeFittingFields& fields);

  bool operator==(const KyAshraeFittingSelection&) const = default;
  static auto filedFields(auto& self) {
    return std::tuple_cat(std::tie(self.isEnabled, self.isManualOverride), KyAshraeFitting::filedFields(self));
  }
};

/// The fitting of one duct among those that meet.
struct KyAshraeDuctFitting : KyAshraeFittingSelection {
  DuctFittingRole role = DuctFittingRole::None;

  /// The role too stays under a manual override.
  void update(DuctFittingRole computedRole, const KyAshraeFitting& computed) {
    if (KyAshraeFittingSelection::update(computed)) role = computedRole;
  }

  bool operator==(const KyAshraeDuctFitting&) const = default;
  static auto filedFields(auto& self) {
    return std::tuple_cat(std::tie(self.role), KyAshraeFittingSelection::filedFields(self));
  }
};

/// The fitting of one chain at a junction.
struct KyHVACRAshraeDuctFittingObj : KyAshraeDuctFitting {
  OdDbObjectId chainId;

  bool operator==(const KyHVACRAshraeDuctFittingObj&) const = default;
  static auto filedFields(auto& self) {
    return std::tuple_cat(std::tie(self.chainId), KyAshraeDuctFitting::filedFields(self));
  }
};

/// The fitting at one vertex of a duct chain.
struct KyHVACRAshraeAirDuctChainInternalJunctionObj : KyAshraeFittingSelection {
  static constexpr double kDefaultRatio = 0.55;

  JunctionFittingType junctionType = JunctionFittingType::None;
  /// The radius of the elbow's axis over the duct's dimension in the plane of the bend.
  double ratioCurvatureRadius = kDefaultRatio;

  bool operator==(const KyHVACRAshraeAirDuctChainInternalJunctionObj&) const = default;
  static auto filedFields(auto& self) {
    return std::tuple_cat(std::tie(self.junctionType, self.ratioCurvatureRadius),
                          KyAshraeFittingSelection::filedFields(self));
  }
};

/// One additional loss of an in-line tool.
struct KyHVACRAshraeAirDuctChainAdditionalLocalLossesObj : KyAshraeFitting {};
