#pragma once

#include <functional>
#include <stdexcept>

namespace host {

/// A call into the core has failed. `what` is the core's own text where it gave one.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Runs an exported function with an error buffer, and throws what it wrote there when it gives false.
void callOrThrow(const std::function<bool(char16_t* error)>& call);

}  // namespace host
