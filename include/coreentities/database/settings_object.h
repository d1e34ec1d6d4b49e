#pragma once

#include <base/export.h>
#include <coreentities/modules/interfaces.h>
#include <coreentities/records/item_types.h>
#include <drawkit/database/object.h>
#include <drawkit/graphics/color.h>

#include <cstdint>
#include <tuple>

/// The values of a drawing's settings, with those of a new drawing.
struct KySettings {
  bool lineWeightDisplay = false;
  bool asSchematicDrawing = false;
  OdDb::LineWeight schematicPipeChainLineWeight = OdDb::kLineWeight030;
  double schematicNodeDimension = 0.5;
  double schematicDiffuserDimension = 0.25;
  bool osnapOn = true;
  bool orthoOn = false;
  std::uint16_t osnapMode =
      1 << OdDb::kOsModeEnd | 1 << OdDb::kOsModeMid | 1 << OdDb::kOsModePerp | 1 << OdDb::kOsModeNear;
  std::uint16_t snapApertureRadius = 10;
  std::uint64_t baseEntityOSnapTypesBitMask = ~std::uint64_t{0};
  std::uint64_t hvacrSystemsEntityOSnapTypesBitMask = ~std::uint64_t{0};

  bool operator==(const KySettings&) const = default;

  static auto filedFields(auto& self) {
    return std::tie(self.lineWeightDisplay, self.asSchematicDrawing, self.schematicPipeChainLineWeight,
                    self.schematicNodeDimension, self.schematicDiffuserDimension, self.osnapOn, self.orthoOn,
                    self.osnapMode, self.snapApertureRadius, self.baseEntityOSnapTypesBitMask,
                    self.hvacrSystemsEntityOSnapTypesBitMask);
  }
};

/// Whether a snap mask of the settings lets entities of that type take part in object snap.
constexpr bool isOSnapTypeOn(std::uint64_t mask, KyOSnapEntityType type) {
  return (mask >> static_cast<unsigned>(type) % 64 & 1) != 0;
}

/// How a drawing is shown and how the cursor snaps in it. Every drawing has one.
class DUCT_API KyBaseSettingsObject : public OdDbObject, public KyItemInterface {
  DRAWKIT_DECLARE_CLASS(KyBaseSettingsObject, OdDbObject);

  const KySettings& values() const { return values_; }
  void setValues(const KySettings& values);

  bool lineWeightDisplay() const { return values_.lineWeightDisplay; }
  /// Symbols and lines in place of bodies.
  bool asSchematicDrawing() const { return values_.asSchematicDrawing; }
  OdDb::LineWeight schematicDrawingPipeChainLineWeight() const { return values_.schematicPipeChainLineWeight; }
  /// The symbol size of start nodes and fans.
  double schematicDrawingSymbolNodeDimension() const { return values_.schematicNodeDimension; }
  /// The symbol size of junctions, diffusers, tools and blockages.
  double schematicDrawingSymbolNodeDimension4DiffuserJunctionPipeChainGuest() const {
    return values_.schematicDiffuserDimension;
  }

  bool osnapOn() const { return values_.osnapOn; }
  bool orthoOn() const { return values_.orthoOn; }
  /// Bit k stands for OdDb::OsnapMode k.
  std::uint16_t osnapMode() const { return values_.osnapMode; }
  /// In pixels.
  std::uint16_t snapApertureRadius() const { return values_.snapApertureRadius; }
  /// See `isOSnapTypeOn`.
  std::uint64_t baseEntityOSnapTypesBitMask() const { return values_.baseEntityOSnapTypesBitMask; }
  std::uint64_t hvacrSystemsEntityOSnapTypesBitMask() const { return values_.hvacrSystemsEntityOSnapTypesBitMask; }

  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::BaseObjects; }
  std::uint16_t kyItemType() const override { return KyBaseItemType::Settings; }
  KyItemDataList* kyGetItemData() const override;
  void kyFillItemData(KyItemDataList* record) const override;
  /// Throws OdError, and changes nothing, for a symbol size that is negative or no number.
  void kySetItemData(const KyItemDataList* record) override;

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 private:
  KySettings values_;
};

using KyBaseSettingsObjectPtr = OdSmartPtr<KyBaseSettingsObject>;
