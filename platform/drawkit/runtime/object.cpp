/*
 * Supplies the root of the class tree and the default behaviour of objects: type tests, extension
 * lookup, cloning and comparison. Type questions go through the class slot, so they find nothing
 * until the class is registered.
 */
#include <drawkit/runtime/object.h>

OdRxObject::~OdRxObject() = default;

drawkit::ClassSlot& OdRxObject::classSlot() {
  // A local static exists as soon as it is asked for, even by another static's initialiser.
  static drawkit::ClassSlot slot{u"OdRxObject", nullptr, nullptr, {}};
  return slot;
}

OdRxClass* OdRxObject::desc() { return classSlot().registered; }

OdRxClass* OdRxObject::isA() const { return desc(); }

bool OdRxObject::isKindOf(const OdRxClass* rxClass) const {
  const OdRxClass* own = isA();
  return own && own->isDerivedFrom(rxClass);
}

OdRxObject* OdRxObject::queryX(const OdRxClass* wanted) const { return classSlot().query(this, wanted); }

OdRxObject* OdRxObject::x(const OdRxClass* wanted) const {
  OdRxObject* found = queryX(wanted);
  if (!found) throw OdError_NotThatKindOfClass();
  return found;
}

OdRxObjectPtr OdRxObject::clone() const {
  const OdRxClass* own = isA();
  if (!own) throw OdError(OdResult::kNotInitialized);
  // The new object comes from the class's constructor function and is then filled by `copyFrom`,
  // which throws unless a derived class overrides it.
  OdRxObjectPtr copy = own->create();
  copy->copyFrom(this);
  return copy;
}

void OdRxObject::copyFrom(const OdRxObject*) { throw OdError(OdResult::kNotApplicable); }

std::partial_ordering OdRxObject::comparedTo(const OdRxObject* other) const {
  // Whole objects are compared, since one object may have several of these bases.
  const bool same = dynamic_cast<const void*>(this) == dynamic_cast<const void*>(other);
  // Distinct objects are unordered, never less or greater, so by default equality means identity.
  return same ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
}

bool OdRxObject::isEqualTo(const OdRxObject* other) const { return std::is_eq(comparedTo(other)); }
