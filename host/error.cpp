/*
 * Turns a core call's false into an Error, its text converted to UTF-8.
 */
#include "host/error.h"

#include <base/text.h>

namespace host {

void callOrThrow(const std::function<bool(char16_t* error)>& call) {
  char16_t error[base::kTextCapacity] = {};
  if (!call(error)) throw Error(base::ToUtf8String(base::textOf(error)));
}

}  // namespace host
