/*
 * Ends a transaction or a suspension of callbacks when a scope is left, also by an exception. The
 * transaction guard starts nothing itself: the caller must have called StartTransaction with an
 * undo record and suspended callbacks, because the exit undoes and resumes both.
 */
#include <cadhost/document/document.h>
#include <cadhost/document/scope_guards.h>
#include <cadhost/service/service.h>

#include <utility>

TransactionScopeGuard::TransactionScopeGuard(KyDocument* document, const bool& success, std::function<void()> beforeEnd)
    : document_(document), success_(success), beforeEnd_(std::move(beforeEnd)) {}

TransactionScopeGuard::~TransactionScopeGuard() {
  // Runs while the transaction is still open, so its changes share the transaction's fate.
  if (beforeEnd_) beforeEnd_();
  onExit(document_, success_);
}

void TransactionScopeGuard::onExit(KyDocument* document, bool success) noexcept {
  char16_t error[base::kTextCapacity];  // With a buffer, the error is reported as a warning.
  g_KyZAMBaseService.TryOrWriteError(u"EndTransaction", error, [&] { document->EndTransaction(success, true, true); });
}

KyDocumentCallbacksSuspendHelper::KyDocumentCallbacksSuspendHelper(KyDocument* document, bool fire)
    : document_(document), fire_(fire) {
  document_->SuspendCallbacks();
}

KyDocumentCallbacksSuspendHelper::~KyDocumentCallbacksSuspendHelper() { document_->ResumeCallbacks(fire_); }
