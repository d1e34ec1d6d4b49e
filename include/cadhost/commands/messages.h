#pragma once

#include <base/export.h>
#include <drawkit/runtime/string.h>

namespace cadhost {

/// The host's text for a resource key of the base logic module.
DUCT_API OdString localized(const OdString& key);

/// Tells the user, in an error box, why a command cannot go on. The text is shown as it is.
DUCT_API void showCommandError(const OdString& text);

}  // namespace cadhost
