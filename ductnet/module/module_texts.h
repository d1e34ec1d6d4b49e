#pragma once

// What the HVACR logic says to the user: its texts by resource key, in the host's language, and its warning boxes.

#include <cadhost/service/service.h>
#include <ductnet/ductnet_module.h>

#include <string_view>

namespace ductnet {

inline OdString localized(std::u16string_view key) {
  return ductnetModule::Instance()->kyGetLocalizedString(OdString(key));
}

/// A box with the warning icon and only an OK button.
inline void showWarning(std::u16string_view captionKey, std::u16string_view textKey) {
  g_KyZAMBaseService.kyShowMessageBox(localized(textKey), localized(captionKey), MessageBoxButtons::Ok,
                                      MessageBoxIcon::Warning);
}

}  // namespace ductnet
