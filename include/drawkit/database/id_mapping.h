#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>

#include <map>

/// An original and what stands for it among the copies.
struct OdDbIdPair {
  OdDbObjectId key;
  OdDbObjectId value{};
  bool isCloned = false;
  /// The object was asked for, rather than taken along by its owner.
  bool isPrimary = false;
  bool isOwnerXlated = false;
};

/// Steers a deep clone and tells its outcome. A pair entered beforehand is honoured: copies refer to its value, which
/// may be null, in place of its key.
class DUCT_API OdDbIdMapping {
 public:
  void setDestDb(OdDbDatabase* database) { destination_ = database; }
  OdDbDatabase* destDb() const { return destination_; }

  /// Enters the pair, in place of any with its key.
  void assign(const OdDbIdPair& pair) { pairs_.insert_or_assign(pair.key, pair); }
  /// Fills in the pair that has `pair.key`; false when there is none.
  bool compute(OdDbIdPair& pair) const;
  /// By the handle of the key.
  const std::map<OdDbObjectId, OdDbIdPair>& pairs() const { return pairs_; }

 private:
  OdDbDatabase* destination_ = nullptr;
  std::map<OdDbObjectId, OdDbIdPair> pairs_;
};
