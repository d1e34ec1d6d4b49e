#pragma once

// How a request for input ends when the answer is not the value asked for.

#include <base/export.h>
#include <drawkit/runtime/error.h>

#include <utility>

class DUCT_API OdEdCancel : public OdError {
 public:
  OdEdCancel() : OdError(OdResult::kCancelled) {}
};

class DUCT_API OdEdEmptyInput : public OdEdCancel {};

/// Typed text that the request cannot use. A command that does not catch it ends as if cancelled.
class DUCT_API OdEdOtherInput : public OdEdCancel {
 public:
  explicit OdEdOtherInput(OdString text) : text_(std::move(text)) {}

  const OdString& string() const { return text_; }

 private:
  OdString text_;
};

/// One of the request's keywords. This is no cancel: a command that offers keywords must catch it.
class DUCT_API OdEdKeyword : public OdError {
 public:
  OdEdKeyword(int index, OdString globalName)
      : OdError(OdResult::kKeywordGiven), index_(index), keyword_(std::move(globalName)) {}

  int keywordIndex() const { return index_; }
  const OdString& keyword() const { return keyword_; }

 private:
  int index_;
  OdString keyword_;
};
