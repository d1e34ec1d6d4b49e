#pragma once

#include <cadhost/api/host_types.h>
#include <cadhost/modules/logic_module.h>

#include <optional>

/// Collects objects that are to be erased together, and what the logic modules have to say against it.
class KyDeletionChecks {
 public:
  /// An object that does not open is left out. One that the drawing cannot do without (its stores and settings, a
  /// layer that something names, ...) is left out too, and refuses the whole lot without a word: the
  /// modules are not asked about it.
  void add(KyDocument& document, const OdDbObjectId& id);

  /// Shows the first refusal and gives false; gives false, quietly, after such an object. Without either, asks the
  /// first question, and only a Yes, or a host that shows no boxes, gives true.
  /// A run of deletions and the erasing of the selection show their boxes with icons of their own.
  bool confirm(MessageBoxIcon refusalIcon, MessageBoxIcon questionIcon) const;

  const OdDbObjectIdArray& ids() const { return ids_; }

 private:
  OdDbObjectIdArray ids_;
  std::optional<DeleteObjectCheckResultData> refusal_;
  std::optional<DeleteObjectCheckResultData> question_;
  bool isForbidden_ = false;
};
