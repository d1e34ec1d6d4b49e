/*
 * Stores objects by key; `putAt` with null erases the key instead of storing null, so `getAt`
 * returns null for a removed key just as for one never put.
 */
#include <drawkit/runtime/dictionary.h>

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdRxDictionary);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdRxVariant);

bool OdRxDictionary::has(const OdString& key) const { return entries_.contains(key); }

OdRxObjectPtr OdRxDictionary::getAt(const OdString& key) const {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return nullptr;
  return found->second;
}

void OdRxDictionary::putAt(const OdString& key, OdRxObjectPtr object) {
  if (object) {
    entries_[key] = std::move(object);
  } else {
    entries_.erase(key);
  }
}
