#include "host/texts.h"

#include <unordered_map>

namespace host {

std::optional<std::u16string_view> englishText(std::u16string_view key) {
  // One line for each key.
  // clang-format off
  static const std::unordered_map<std::u16string_view, std::u16string_view> kTexts = {
      // Start and drawing set-up
      {u"strKyCadErrCantLoadModule", u"The module %ls cannot be loaded."},
      {u"strDefault3DViewName", u"3D view"},

      // Commands and views
      {u"strCmdInsertSection", u"Insert section"},
      {u"strCmdInsertBlockRef", u"Insert background drawing"},
      {u"strCmdInsertRasterImg", u"Insert background image"},
      {u"strCmdCalibrateRasterImg", u"Calibrate background image"},

      // Views
      {u"strDefaultSectionName", u"Section"},

      // Networks
      {u"strCmdDeleteLevel_Caption", u"Delete level"},
      {u"strCmdDeleteLevel_AskConfirmation", u"Delete the level and everything on it?"},
      {u"strCmdDeleteLevel_MultiLevelPipeChainDetect", u"The level cannot be deleted: a duct runs from it to another level."},
      {u"strJoinPipeChain_InconsistentPointPlacement", u"The ducts cannot be joined without twisting them."},

      // Rooms
      {u"strInvalidRoomLabel", u"Invalid room"},
      {u"strNotAssignedRoomLabel", u"Not assigned"},
      {u"strInvalidFootprintLabel", u"Invalid footprint"},
  };
  // clang-format on
  const auto entry = kTexts.find(key);
  return entry == kTexts.end() ? std::nullopt : std::optional(entry->second);
}

}  // namespace host
