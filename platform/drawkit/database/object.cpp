#include <drawkit/database/dictionary.h>
#include <drawkit/database/object.h>

#include "platform/drawkit/database/database_header.h"
#include "platform/drawkit/database/object_store.h"

namespace {
constexpr std::int16_t kVersion = 1;
}

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbObject);

void OdDbObject::addRef() { references_.fetch_add(1, std::memory_order_relaxed); }

void OdDbObject::release() {
  if (references_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  if (stub_) {
    stub_->store->close(*stub_);
  } else {
    delete this;
  }
}

long OdDbObject::numRefs() const { return references_.load(std::memory_order_relaxed); }

OdDbObjectId OdDbObject::ownerId() const { return stub_ ? stub_->owner : nullptr; }

void OdDbObject::erase(bool erasing) {
  if (!stub_ || stub_->erased == erasing) return;
  drawkit::ObjectStore& store = *stub_->store;
  if (!stub_->owner || store.header().standard.contains(stub_)) {
    throw OdError(OdResult::kNotApplicable, u"The drawing cannot do without this object.");
  }
  assertWriteEnabled();
  store.setErased(*stub_, erasing);
}

bool OdDbObject::isErased() const { return stub_ && stub_->erased; }

bool OdDbObject::isWriteEnabled() const { return !stub_ || stub_->openForWrite || stub_->restoring; }

bool OdDbObject::isNotifyEnabled() const {
  if (!stub_) return false;
  const drawkit::EventQueue& events = stub_->store->events();
  return events.isDelivering(*stub_) ? events.currentIsRedraw() : stub_->openForNotify;
}

bool OdDbObject::isUndoing() const { return stub_ && stub_->store->isUndoing(); }

void OdDbObject::upgradeOpen() {
  if (stub_) stub_->openForWrite = true;
}

void OdDbObject::assertWriteEnabled(bool autoUndo) {
  if (stub_) {
    stub_->store->beforeWrite(*stub_, autoUndo);
  } else {
    ++changeStamp_;
  }
}

void OdDbObject::recordGraphicsModified(bool modified) {
  if (!modified) return;
  ++graphicsModifiedCount_;
  if (stub_) {
    stub_->store->requestRedraw(*stub_);
  } else {
    ++changeStamp_;
  }
}

void OdDbObject::announceDisplayChange(bool highlightOnly) {
  using Change = OdDbChangeObserver::Change;
  if (stub_) {
    stub_->store->noteChange(*stub_, highlightOnly ? Change::kHighlight : Change::kModified);
  } else if (!highlightOnly) {
    ++changeStamp_;
  }
}

void OdDbObject::associateWith(OdDbDatabase* database) {
  if (stub_ && database != database_) throw OdError(OdResult::kWrongDatabase);
  database_ = database;
}

OdDbObjectId OdDbObject::createExtensionDictionary() {
  if (!stub_) throw OdError(OdResult::kNoDatabase);
  if (extensionDictionary_.isValid()) return extensionDictionary_;

  const drawkit::EventQueue::Hold hold(stub_->store->events());
  assertWriteEnabled();
  extensionDictionary_ = database_->addOdDbObject(drawkit::create<OdDbDictionary>(), objectId());
  return extensionDictionary_;
}

void OdDbObject::dwgOutFields(OdDbDwgFiler* filer) const {
  filer->wrInt16(kVersion);
  filer->wrHardOwnershipId(extensionDictionary_);
}

OdResult OdDbObject::dwgInFields(OdDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const auto stop = filer->rdVersion(OdResult::kOk, kVersion)) return *stop;
  const OdDbObjectId dictionary = filer->rdSoftPointerId();
  const bool keepsItsOwn = stub_ && filer->isCopying();
  if (!keepsItsOwn) extensionDictionary_ = dictionary;
  return OdResult::kOk;
}

void OdDbObject::copyFrom(const OdRxObject* source) {
  const auto* original = dynamic_cast<const OdDbObject*>(source);
  if (!original) throw OdError(OdResult::kInvalidInput);
  if (original->isA() != isA()) throw OdError_NotThatKindOfClass();
  if (!stub_) database_ = original->database_;
  drawkit::fillFrom(*this, drawkit::fieldsOf(*original, OdDbDwgFiler::kCopyFiler), OdDbDwgFiler::kCopyFiler);
}
