#pragma once

#include <base/export.h>
#include <coreentities/common/enumerations.h>
#include <drawkit/runtime/string.h>

#include <cstdint>
#include <initializer_list>

struct KyBaseComponentPropertyForLegendAppObjDataList;

namespace ductentities {

inline constexpr char16_t kNoValueText[] = u"-";

/// The host's text for a key of this module, or the key when it has none.
OdString localized(const OdString& key);

DUCT_API OdString legendName(std::uint16_t itemType, LegendEntityType type, std::uint16_t property);
DUCT_API OdString legendPreview(std::uint16_t itemType, std::uint16_t property);
/// A new record of the properties that legends can show of an item type, none of them flagged.
KyBaseComponentPropertyForLegendAppObjDataList* makeLegendProperties(std::uint16_t itemType,
                                                                     std::initializer_list<std::uint16_t> properties);

/// "Supply" or "Return" in the host's language.
OdString networkTypeText(NetworkType type);
/// "200 mm" or "400 x 250 mm", from metres.
OdString sectionText(PipeSectionShape shape, double first, double second);
OdString flowRateText(double cubicMetresPerHour);
OdString pressureText(double pascals);
OdString nodeNumberText(std::int32_t number);

}  // namespace ductentities
