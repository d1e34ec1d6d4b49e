#pragma once

// The document's share of a compute run that is the same for every drawing: the one transaction around the run and
// the reset of computed properties. The HVACR module derives from it to read and write its entities.

#include <optional>
#include <string>

#include "ductnet/compute/compute_driver.h"

class KyDocument;

namespace compute {

class DocumentRun : public DrawingSide {
 public:
  // The document must have passed refuseDocument.
  explicit DocumentRun(KyDocument& document) : document_(document) {}

  // Auto-saves, then starts the transaction with an undo record and the host's callbacks held back.
  void beginRun() override;
  // Commits, or aborts and undoes; resumes the callbacks, auto-saves and tells the host the selection may have changed.
  void endRun(bool commit) override;
  // Every entity of the model space that is one of ours, erased ones aside.
  void resetProperties(std::int8_t category) override;

  // Where the drawing keeps its calculation store.
  std::u16string storeDirectory() const;

 protected:
  KyDocument& document() const { return document_; }

 private:
  KyDocument& document_;
};

// Why a document cannot be computed ("Compute: " and the reason), or nothing when it can: it must be there, have a
// drawing and the HVACR logic document.
std::optional<std::u16string> refuseDocument(const KyDocument* document);

}  // namespace compute
