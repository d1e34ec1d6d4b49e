/*
 * Makes the texts that legends and labels show. Names are looked up in the HVACR module's string
 * table under keys built from numbers, while values are formatted here with their units. An
 * unknown network or section shape gives the shared no-value text.
 */
#include <coreentities/modules/coreentities_module.h>
#include <coreentities/records/legend_records.h>
#include <ductentities/common/legend_texts.h>

#include <utility>
#include <vector>

namespace ductentities {
namespace {

constexpr double kMillimetresPerMetre = 1000.0;

// Item type 3 with property 5 and TableName looks up strLegendComponent[3]Property[5]TableName, so
// the string table must spell its keys exactly this way.
OdString propertyText(std::uint16_t itemType, std::uint16_t property, const char16_t* kind) {
  return localized(OdString::format(u"strLegendComponent[%d]Property[%d]%s", itemType, property, kind));
}

}  // namespace

// Without the module the key itself is returned, so the caller still gets a text.
OdString localized(const OdString& key) {
  const KyZAMModule* module = coreentitiesModule::kyGetModuleById(KyZAMModuleType::HVACRObjects);
  return module ? module->kyGetLocalizedString(key) : key;
}

OdString legendName(std::uint16_t itemType, LegendEntityType type, std::uint16_t property) {
  // Any type other than Label takes the table's name.
  return propertyText(itemType, property, type == LegendEntityType::Label ? u"LabelName" : u"TableName");
}

OdString legendPreview(std::uint16_t itemType, std::uint16_t property) {
  return propertyText(itemType, property, u"LabelPreview");
}

KyBaseComponentPropertyForLegendAppObjDataList* makeLegendProperties(std::uint16_t itemType,
                                                                     std::initializer_list<std::uint16_t> properties) {
  std::vector<std::pair<std::uint16_t, bool>> unflagged;
  // Order is kept, and every property gets false as its flag.
  for (const std::uint16_t property : properties) unflagged.emplace_back(property, false);
  return KyBaseComponentPropertyForLegendAppObjData::AllocDataList(KyZAMModuleType::HVACRObjects, itemType,
                                                                   LegendEntityType::Table, unflagged, false);
}

OdString networkTypeText(NetworkType type) {
  switch (type) {
    case NetworkType::Supply: return localized(u"strNetworkSupply");
    case NetworkType::Return: return localized(u"strNetworkReturn");
    default: return kNoValueText;
  }
}

OdString sectionText(PipeSectionShape shape, double first, double second) {
  switch (shape) {
    case PipeSectionShape::Circular: return OdString::format(u"%.0f mm", first * kMillimetresPerMetre);
    case PipeSectionShape::Rectangular:
      return OdString::format(u"%.0f x %.0f mm", first * kMillimetresPerMetre, second * kMillimetresPerMetre);
    default: return kNoValueText;
  }
}

OdString flowRateText(double cubicMetresPerHour) { return OdString::format(u"%.2f m³/h", cubicMetresPerHour); }

OdString pressureText(double pascals) { return OdString::format(u"%.0f Pa", pascals); }

OdString nodeNumberText(std::int32_t number) { return OdString::format(u"%d", number); }

}  // namespace ductentities
