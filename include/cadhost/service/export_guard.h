#pragma once

#include <base/export.h>

#include <type_traits>
#include <utility>

// The exported functions are called by hosts that may not be written in C++, and even a C++ host catches only what
// the interface promises: no exception may leave one. Each runs its body through `guardExport`.

namespace cadhost {

/// Reports the exception being handled as "<operation>: <description>", the operation being the exported function's
/// name without its "Ky", or "<operation>: Undefined Error!" for one without a description: to the host services'
/// warnings, and into `errorBuffer` when that is not null. Only for use inside a catch block.
DUCT_API void reportEscapedError(const char* exportName, char16_t* errorBuffer) noexcept;

/// Gives what `body` gives. When it throws instead, the error is reported (above) and the function gives `failed`, its
/// documented failure result.
template <class Body, class Result = std::invoke_result_t<Body&>>
Result guardExport(const char* exportName, std::type_identity_t<Result> failed, char16_t* errorBuffer,
                   Body body) noexcept {
  try {
    return body();
  } catch (...) {
    reportEscapedError(exportName, errorBuffer);
    return failed;
  }
}

/// The same for a function without an error buffer.
template <class Body, class Result = std::invoke_result_t<Body&>>
Result guardExport(const char* exportName, std::type_identity_t<Result> failed, Body body) noexcept {
  return guardExport<Body, Result>(exportName, failed, nullptr, std::move(body));
}

/// The same for a function without a result.
template <class Body>
void guardExport(const char* exportName, Body body) noexcept {
  try {
    body();
  } catch (...) {
    reportEscapedError(exportName, nullptr);
  }
}

}  // namespace cadhost
