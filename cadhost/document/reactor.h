#pragma once

#include <cadhost/document/document.h>
#include <cadhost/states/object_state.h>
#include <drawkit/database/reactors.h>

#include <memory>

/// Keeps the spatial index and the snapshots in step with a document's database, and hands each event to the logic
/// modules: to the object's own first.
class KyDocument::KyDocumentReactor final : public OdStaticRxObject<OdDbDatabaseReactor> {
 public:
  explicit KyDocumentReactor(KyDocument& document) : document_(document) {}

  void objectAppended(const OdDbDatabase*, const OdDbObject* object) override;
  void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object) override;
  void objectModified(const OdDbDatabase*, const OdDbObject* object) override;
  void objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased) override;
  void eventsDrained(const OdDbDatabase*) override;

 private:
  KyDbDatabase* database() const { return document_.Database(); }

  KyDocument& document_;
  const OdDbObject* modified_ = nullptr;         // the object whose modification is being handled
  std::unique_ptr<KyObjectState> nextSnapshot_;  // of that object, if a handler has changed it again
};
