#pragma once

#include <base/export.h>
#include <drawkit/runtime/object.h>
#include <drawkit/runtime/string.h>

#include <cstdint>
#include <map>
#include <variant>

/// Counted objects by key, for context data and device properties. Keys are case-sensitive.
class DUCT_API OdRxDictionary : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdRxDictionary, OdRxObject);

  bool has(const OdString& key) const;
  /// Null when there is no such key.
  OdRxObjectPtr getAt(const OdString& key) const;
  /// Replaces what the key held. Putting null removes the key.
  void putAt(const OdString& key, OdRxObjectPtr object);

 private:
  std::map<OdString, OdRxObjectPtr> entries_;
};
using OdRxDictionaryPtr = OdSmartPtr<OdRxDictionary>;

/// A plain value that can go into a dictionary: drawkit::create<OdRxVariant>(true).
class DUCT_API OdRxVariant : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdRxVariant, OdRxObject);

  using Value = std::variant<bool, std::int16_t, std::int64_t, double>;

  explicit OdRxVariant(Value value = false) : value_(value) {}

  const Value& value() const { return value_; }

  /// Throws OdError(kInvalidInput) when the value is of another type.
  template <class T>
  T get() const {
    if (const T* held = std::get_if<T>(&value_)) return *held;
    throw OdError(OdResult::kInvalidInput);
  }

 private:
  Value value_;
};
using OdRxVariantPtr = OdSmartPtr<OdRxVariant>;
