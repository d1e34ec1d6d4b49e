#pragma once

#include <cadhost/document/document.h>
#include <drawkit/database/reactors.h>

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
};
