#pragma once

#include <base/export.h>

#include <functional>

class KyDocument;

/// Ends a transaction that was started with `StartTransaction(true, true)`, however the scope is left: commits it when
/// `success` is true by then, and otherwise rolls it back.
///
///     bool success = false;
///     document->StartTransaction(true, true);
///     const TransactionScopeGuard guard(document, success);
///
/// It never throws: an error at the end is reported as a warning. `KyDocument::RunTransaction` passes errors on.
class DUCT_API TransactionScopeGuard {
 public:
  /// `beforeEnd` can close what is still open, so that its events are delivered with the rest.
  TransactionScopeGuard(KyDocument* document, const bool& success, std::function<void()> beforeEnd = {});
  TransactionScopeGuard(KyDocument*, bool&&, std::function<void()> = {}) = delete;
  TransactionScopeGuard(const TransactionScopeGuard&) = delete;
  TransactionScopeGuard& operator=(const TransactionScopeGuard&) = delete;
  ~TransactionScopeGuard();

  static void onExit(KyDocument* document, bool success) noexcept;

 private:
  KyDocument* document_;
  const bool& success_;
  std::function<void()> beforeEnd_;
};

/// Holds a document's notices back for as long as it lives.
class DUCT_API KyDocumentCallbacksSuspendHelper {
 public:
  KyDocumentCallbacksSuspendHelper(KyDocument* document, bool fire);
  KyDocumentCallbacksSuspendHelper(const KyDocumentCallbacksSuspendHelper&) = delete;
  KyDocumentCallbacksSuspendHelper& operator=(const KyDocumentCallbacksSuspendHelper&) = delete;
  virtual ~KyDocumentCallbacksSuspendHelper();

 private:
  KyDocument* document_;
  bool fire_;
};
