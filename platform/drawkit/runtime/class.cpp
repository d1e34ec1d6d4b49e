/*
 * Registers classes at run time and answers questions about their ancestry and extensions. A
 * `ClassSlot` holds what is needed to register one class, and the registry sets its `registered`
 * pointer when the class is added and clears it when the class goes. Built-in slots are merely
 * collected by `BuiltInClass`; `addBuiltIns` registers them later, parents first. `newOdRxClass`
 * and `deleteOdRxClass` lead to the same registry, the first without a slot.
 */
#include <drawkit/runtime/class.h>
#include <drawkit/runtime/object.h>

#include <algorithm>

#include "platform/drawkit/runtime/class_registry.h"
#include "platform/drawkit/runtime/immortal.h"

namespace {

OdError notRegistered(const char16_t* name) {
  return {OdResult::kNotInitialized, OdString::format(u"Class %s is not registered", name)};
}

// The parent goes first because `ClassSlot::add` throws if it is not registered. A parent brought
// in by its child is skipped when its own turn comes, so the slots may be declared in any order.
void addWithAncestors(drawkit::ClassSlot& slot) {
  if (slot.registered) return;
  if (slot.parent) addWithAncestors(slot.parent());
  slot.add(nullptr);
}

}  // namespace

OdRxClass::OdRxClass(OdString name, OdRxClass* parent, OdPseudoConstructor constructor, const OdRxClassTraits& traits)
    : name_(std::move(name)),
      dxfName_(traits.dxfName),
      appName_(traits.appName),
      traits_(traits),
      parent_(parent),
      constructor_(constructor) {}

OdRxClass::~OdRxClass() = default;

OdRxClass* OdRxClass::find(std::u16string_view name) { return OdRxClassRegistry::instance().find(name); }

std::vector<OdRxClass*> OdRxClass::all() { return OdRxClassRegistry::instance().all(); }

// A class counts as derived from itself. A null ancestor gives false, since the loop ends before
// comparing null.
bool OdRxClass::isDerivedFrom(const OdRxClass* ancestor) const {
  for (const OdRxClass* current = this; current; current = current->parent_) {
    if (current == ancestor) return true;
  }
  return false;
}

OdRxObjectPtr OdRxClass::create() const {
  if (!constructor_) throw OdError(OdResult::kNotApplicable);
  return constructor_();
}

void OdRxClass::addX(const OdRxClass* protocol, OdRxObjectPtr extension) {
  if (!protocol) throw OdError(OdResult::kNotInitialized);
  // Leaves at most one extension per protocol: a new one replaces the old.
  removeX(protocol);
  extensions_.emplace_back(protocol, std::move(extension));
}

void OdRxClass::removeX(const OdRxClass* protocol) {
  std::erase_if(extensions_, [protocol](const auto& entry) { return entry.first == protocol; });
}

// Looks at this class alone; an extension of a parent class is not found.
OdRxObject* OdRxClass::getX(const OdRxClass* protocol) const {
  for (const auto& [key, extension] : extensions_) {
    if (key == protocol) return extension;
  }
  return nullptr;
}

OdRxClassRegistry& OdRxClassRegistry::instance() { return drawkit::immortal<OdRxClassRegistry>(); }

OdRxClass* OdRxClassRegistry::add(const OdString& name, OdRxClass* parent, OdPseudoConstructor constructor,
                                  const OdRxClassTraits& traits, OdAppNameChangeCallback renameApp,
                                  drawkit::ClassSlot* slot) {
  if (find(name)) {
    throw OdError(OdResult::kAlreadyRegistered, OdString::format(u"Class %s is already registered", name));
  }
  std::unique_ptr<OdRxClass> owned(new OdRxClass(name, parent, constructor, traits));
  OdRxClass* rxClass = owned.get();
  // Runs before the registry is touched: if the callback throws, `owned` frees the class and
  // nothing is left half registered.
  if (renameApp) renameApp(rxClass, rxClass->appName_);

  entries_.push_back({std::move(owned), slot});
  // The map's keys are views and own no text, so an entry must not outlive the name it points
  // into.
  byName_.emplace(rxClass->name(), rxClass);
  if (slot) slot->registered = rxClass;
  return rxClass;
}

void OdRxClassRegistry::remove(OdRxClass* rxClass) {
  const auto found = std::ranges::find(entries_, rxClass, [](const Entry& entry) { return entry.rxClass.get(); });
  if (found == entries_.end()) throw OdError(OdResult::kNotInitialized);

  // Keeps the class alive to the end of the function, because its name and parent are still read
  // after its entry is gone.
  const Entry removed = std::move(*found);
  entries_.erase(found);
  byName_.erase(rxClass->name());
  if (removed.slot) removed.slot->registered = nullptr;
  // Children move up to the grandparent: with A, its child B and B's child C, removing B makes A
  // the parent of C. Extensions filed under the removed class go too, as their key would dangle.
  for (const Entry& entry : entries_) {
    if (entry.rxClass->parent_ == rxClass) entry.rxClass->parent_ = rxClass->parent_;
    entry.rxClass->removeX(rxClass);
  }
}

void OdRxClassRegistry::removeAll() {
  // Extensions go first, so that their destructors still find every class.
  for (const Entry& entry : entries_) entry.rxClass->extensions_.clear();
  // Slots are reset while the classes still exist, so none is left pointing at a destroyed one.
  for (const Entry& entry : entries_) {
    if (entry.slot) entry.slot->registered = nullptr;
  }
  byName_.clear();
  entries_.clear();
}

void OdRxClassRegistry::addBuiltIns() {
  for (drawkit::ClassSlot* slot : builtIns_) addWithAncestors(*slot);
}

OdRxClass* OdRxClassRegistry::find(std::u16string_view name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second;
}

std::vector<OdRxClass*> OdRxClassRegistry::all() const {
  std::vector<OdRxClass*> classes;
  for (const Entry& entry : entries_) classes.push_back(entry.rxClass.get());
  return classes;
}

OdRxClass* newOdRxClass(const OdString& name, OdRxClass* parent, OdPseudoConstructor constructor,
                        const OdRxClassTraits& traits, OdAppNameChangeCallback renameApp) {
  return OdRxClassRegistry::instance().add(name, parent, constructor, traits, renameApp, nullptr);
}

void deleteOdRxClass(OdRxClass* rxClass) { OdRxClassRegistry::instance().remove(rxClass); }

namespace drawkit {

// A slot without a parent function registers a root class. Otherwise the parent must be registered
// already, and the error names the parent, not this class.
void ClassSlot::add(OdAppNameChangeCallback renameApp) {
  OdRxClass* parentClass = parent ? parent().registered : nullptr;
  if (parent && !parentClass) throw notRegistered(parent().name);
  OdRxClassRegistry::instance().add(name, parentClass, constructor, traits, renameApp, this);
}

void ClassSlot::remove() {
  if (!registered) throw notRegistered(name);
  // `registered` is not reset here; the registry does that through the slot stored with the class.
  deleteOdRxClass(registered);
}

OdRxObjectPtr ClassSlot::create() const {
  if (!registered) throw notRegistered(name);
  return registered->create();
}

OdRxObject* ClassSlot::query(const OdRxObject* self, const OdRxClass* wanted) const {
  // Needed for a null `wanted` too, which would otherwise equal a null `registered` and return the
  // object itself.
  if (!registered) return nullptr;
  return wanted == registered ? const_cast<OdRxObject*>(self) : registered->getX(wanted);
}

// Only notes the slot, so it can run during static initialisation, before the parent's slot has
// been declared.
BuiltInClass::BuiltInClass(ClassSlot& slot) { OdRxClassRegistry::instance().declareBuiltIn(slot); }

}  // namespace drawkit
