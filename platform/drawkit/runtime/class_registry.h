#pragma once

#include <drawkit/runtime/class.h>

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

/// Owns the registered classes, and keeps each class's slot pointing at it for exactly as long as it lives.
class OdRxClassRegistry {
 public:
  static OdRxClassRegistry& instance();

  OdRxClass* add(const OdString& name, OdRxClass* parent, OdPseudoConstructor constructor,
                 const OdRxClassTraits& traits, OdAppNameChangeCallback renameApp, drawkit::ClassSlot* slot);
  void remove(OdRxClass* rxClass);
  void removeAll();

  void declareBuiltIn(drawkit::ClassSlot& slot) { builtIns_.push_back(&slot); }
  void addBuiltIns();

  OdRxClass* find(std::u16string_view name) const;
  std::vector<OdRxClass*> all() const;

 private:
  struct Entry {
    std::unique_ptr<OdRxClass> rxClass;
    drawkit::ClassSlot* slot;
  };

  std::vector<Entry> entries_;
  std::unordered_map<std::u16string_view, OdRxClass*> byName_;
  std::vector<drawkit::ClassSlot*> builtIns_;
};
