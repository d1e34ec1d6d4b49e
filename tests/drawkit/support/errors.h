#pragma once

#include <drawkit/runtime/error.h>

/// The code of the OdError that `action` throws, or kOk.
template <class Action>
OdResult errorOf(Action&& action) {
  try {
    action();
  } catch (const OdError& error) {
    return error.code();
  }
  return OdResult::kOk;
}
