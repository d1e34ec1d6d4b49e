#pragma once

#include <base/export.h>
#include <drawkit/runtime/result.h>
#include <drawkit/runtime/string.h>

#include <exception>
#include <string>

/// The kit's exception: a code, which may be any number, and a text for the user.
class DUCT_API OdError : public std::exception {
 public:
  /// Described by the standard text of the code.
  explicit OdError(OdResult code);
  explicit OdError(int code) : OdError(static_cast<OdResult>(code)) {}
  /// Described by `text`, unchanged.
  explicit OdError(OdString text);
  OdError(OdResult code, OdString text);

  OdResult code() const { return code_; }
  const OdString& description() const { return description_; }
  /// The description in UTF-8.
  const char* what() const noexcept override;

 private:
  OdResult code_;
  OdString description_;
  std::string what_;
};

/// A failed checked cast, or a missing protocol extension.
class DUCT_API OdError_NotThatKindOfClass : public OdError {
 public:
  OdError_NotThatKindOfClass() : OdError(OdResult::kNotThatKindOfClass) {}
};
