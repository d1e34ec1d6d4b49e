#include <base/text.h>
#include <cadhost/service/export_guard.h>
#include <cadhost/service/service.h>
#include <coreentities/helpers/utilities.h>
#include <drawkit/runtime/error.h>

#include <exception>
#include <string_view>

namespace cadhost {

namespace {

OdString descriptionOfCurrentException() {
  try {
    throw;
  } catch (const OdError& error) {
    return error.description();
  } catch (const std::exception& error) {
    return OdString(base::ToWideString(error.what()));
  } catch (...) {
  }
  return u"Undefined Error!";
}

}  // namespace

void reportEscapedError(const char* exportName, char16_t* errorBuffer) noexcept {
  try {
    std::string_view operation(exportName);
    if (operation.starts_with("Ky")) operation.remove_prefix(2);
    const OdString text = OdString(base::ToWideString(operation)) + u": " + descriptionOfCurrentException();
    if (errorBuffer) KyUtilities::MapString(text, errorBuffer);
    g_KyZAMBaseService.warning(text);
  } catch (...) {
    // Nothing is left to tell it with; the export still gives its failure result.
  }
}

}  // namespace cadhost
