/*
 * Looks an item type up in a table built at compile time and makes the application object of the
 * matching class.
 */
#include "ductentities/module/app_object_makers.h"

#include <ductentities/air/room_app_object.h>
#include <ductentities/catalogue/diffuser_catalogue.h>
#include <ductentities/catalogue/duct_catalogue.h>

#include <array>
#include <utility>

namespace ductentities {
namespace {

using Maker = std::unique_ptr<KyBaseAppObj> (*)();

template <class AppObj>
constexpr std::pair<std::uint16_t, Maker> maker() {
  // Without captures the lambda converts to a plain function pointer, so the table can be
  // constexpr.
  return {AppObj::KY_ITEMTYPE, [] { return std::unique_ptr<KyBaseAppObj>(std::make_unique<AppObj>()); }};
}

// The first match wins, so two classes must not share a KY_ITEMTYPE.
constexpr std::array kMakers{maker<KyHVACRAirDuctAppObj>(), maker<KyHVACRAirDuctDimensionAppObj>(),
                             maker<KyHVACRAirDiffuserAppObj>(), maker<KyHVACRSysRoomAppObj>()};

}  // namespace

std::unique_ptr<KyBaseAppObj> makeAppObj(std::uint16_t itemType) {
  for (const auto& [type, make] : kMakers) {
    if (type == itemType) return make();
  }
  return nullptr;
}

}  // namespace ductentities
