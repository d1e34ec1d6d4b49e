#pragma once

#include <cadhost/api/host_types.h>
#include <coreentities/records/list.h>

#include <deque>
#include <set>

/// The notices of a document on their way to the host, which may call back into the document from any of them.
class KyDocumentNotices {
 public:
  /// The notices that are merged while they are held, in the order in which a resume sends them.
  enum class Kind { kLayers, kLevels, kCurrentLevelObject, kCurrentLevel, kUndoRedo, kSettings };

  explicit KyDocumentNotices(KyDocument& document) : document_(document) {}

  const KyDocumentCallbacks& callbacks() const { return callbacks_; }
  void setCallbacks(const KyDocumentCallbacks& callbacks) { callbacks_ = callbacks; }

  void suspend() { ++suspensions_; }
  void resume(bool fire);

  void raise(Kind kind);
  void appObjDocumentCreated(KyZAMModuleType module);
  void appObjChanged(KyRecordPtr<> record);

 private:
  bool isHolding() const { return suspensions_ > 0; }
  void send(Kind kind);
  void sendHeldRecords();

  KyDocument& document_;
  KyDocumentCallbacks callbacks_;
  int suspensions_ = 0;
  std::set<Kind> heldKinds_;
  std::set<KyZAMModuleType> heldModules_;
  std::deque<KyRecordPtr<>> heldRecords_;
};
