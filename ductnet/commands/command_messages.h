#pragma once

// What the HVACR command bodies say to the user: texts by resource key, warnings that a point was refused, and the
// answers that end a repeated placement.

#include <cadhost/commands/objects_command.h>

#include "ductnet/module/module_texts.h"

namespace ductnet {

/// The box of a refused point; the command goes on.
inline void warn(const char16_t* key) { showWarning(u"strCommandExecute_Caption", key); }

/// The two answers that end a command which places one element after another.
inline bool endsCommand(const OdString& keyword) {
  return keyword == KyObjectsCommand::CONFIRM_KEYWORD || keyword == KyObjectsCommand::CANCEL_KEYWORD;
}

}  // namespace ductnet
