#pragma once

// What the HVACR command bodies say to the user: texts by resource key, warnings that a point was refused, and the
// answers that end a repeated placement.

#include <cadhost/commands/objects_command.h>
#include <cadhost/service/service.h>
#include <ductnet/ductnet_module.h>

namespace ductnet {

inline OdString localized(const char16_t* key) { return ductnetModule::Instance()->kyGetLocalizedString(key); }

/// The box of a refused point; the command goes on.
inline void warn(const char16_t* key) {
  g_KyZAMBaseService.kyShowMessageBox(localized(key), localized(u"strCommandExecute_Caption"), MessageBoxButtons::Ok,
                                      MessageBoxIcon::Warning);
}

/// The two answers that end a command which places one element after another.
inline bool endsCommand(const OdString& keyword) {
  return keyword == KyObjectsCommand::CONFIRM_KEYWORD || keyword == KyObjectsCommand::CANCEL_KEYWORD;
}

}  // namespace ductnet
