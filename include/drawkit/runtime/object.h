#pragma once

#include <base/export.h>
#include <drawkit/runtime/class.h>
#include <drawkit/runtime/error.h>
#include <drawkit/runtime/smart_ptr.h>

#include <atomic>
#include <compare>
#include <type_traits>
#include <utility>

/// The root of everything that has a run-time class and a reference count.
///
/// A subclass normally leaves addRef, release and numRefs open and is made by T::createObject() or
/// drawkit::create<T>(arguments), or lives on the stack as an OdStaticRxObject<T>. A class may instead implement the
/// three itself, counting from 1, as database objects do in order to close with their last pointer.
///
/// A class may have several OdRxObject bases. They share one count, and casts work across them. If it goes into smart
/// pointers under its own name, it uses the class macros, with one of those bases as the parent.
class DUCT_API OdRxObject {
 public:
  virtual ~OdRxObject();

  virtual void addRef() = 0;
  virtual void release() = 0;
  virtual long numRefs() const = 0;

  static drawkit::ClassSlot& classSlot();
  static OdRxClass* desc();
  virtual OdRxClass* isA() const;
  /// True for the object's class and its ancestors; false for null.
  bool isKindOf(const OdRxClass* rxClass) const;

  /// The object itself if it is of that class, or else its protocol extension of that class, or null. Each class
  /// answers before its parent. The result is borrowed.
  virtual OdRxObject* queryX(const OdRxClass* wanted) const;
  /// As queryX, but throws OdError_NotThatKindOfClass in place of null.
  OdRxObject* x(const OdRxClass* wanted) const;

  /// By default a new object of the same class, filled by copyFrom.
  virtual OdRxObjectPtr clone() const;
  /// By default throws OdError(kNotApplicable).
  virtual void copyFrom(const OdRxObject* source);
  /// By default an object is equivalent to itself and unordered against any other.
  virtual std::partial_ordering comparedTo(const OdRxObject* other) const;
  virtual bool isEqualTo(const OdRxObject* other) const;

 protected:
  OdRxObject() = default;
  OdRxObject(const OdRxObject&) = default;
  OdRxObject& operator=(const OdRxObject&) = default;
};

/// A T on the heap, deleted with its last reference. The count starts at 1 and is atomic.
template <class T>
class OdRxObjectImpl : public T {
 public:
  using T::T;

  void addRef() override { references_.fetch_add(1, std::memory_order_relaxed); }
  void release() override {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  long numRefs() const override { return references_.load(std::memory_order_relaxed); }

 private:
  std::atomic<long> references_{1};
};

/// A T on the stack or inside another object. It does not count, so it must outlive the smart pointers to it.
template <class T>
class OdStaticRxObject : public T {
 public:
  using T::T;

  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }
};

namespace drawkit {

/// T when it counts its own references, else T with a count added.
template <class T>
using Counted = std::conditional_t<std::is_abstract_v<T>, OdRxObjectImpl<T>, T>;

/// A new T on the heap. Needs no registered class.
template <class T, class... Args>
OdSmartPtr<T> create(Args&&... args) {
  return OdSmartPtr<T>::adopt(new Counted<T>(std::forward<Args>(args)...));
}

template <class T>
OdRxObjectPtr createDefault() {
  if constexpr (std::is_default_constructible_v<Counted<T>>) {
    return OdRxObjectPtr::adopt(primaryBase(create<T>().detach()));
  } else {
    throw OdError(OdResult::kNotApplicable);
  }
}

}  // namespace drawkit

/// Gives a class its run-time members. It opens the class body and leaves the access public:
///
///     class DUCT_API Fan : public Junction {
///       DRAWKIT_DECLARE_CLASS(Fan, Junction);
///
///   desc()          the class; null while it is not registered
///   cast(pointer)   the object as this class; empty for null or another class
///   createObject()  a default object; OdError(kNotInitialized) when the class is not registered, and
///                   OdError(kNotApplicable) when it is abstract or has no public default constructor
///   rxInit()        registers it, after its parent; OdError(kAlreadyRegistered) the second time
///   rxUninit()      removes it; OdError(kNotInitialized) when it is not registered
#define DRAWKIT_DECLARE_CLASS(Class, Parent)                                                      \
 public:                                                                                          \
  using RxParent = Parent;                                                                        \
  static drawkit::ClassSlot& classSlot();                                                         \
  static OdRxClass* desc() { return classSlot().registered; }                                     \
  template <class Source>                                                                         \
  static OdSmartPtr<Class> cast(const Source* object) {                                           \
    return drawkit::query<Class>(object);                                                         \
  }                                                                                               \
  template <class Source>                                                                         \
  static OdSmartPtr<Class> cast(const OdSmartPtr<Source>& object) {                               \
    return drawkit::query<Class>(object.get());                                                   \
  }                                                                                               \
  static OdSmartPtr<Class> createObject();                                                        \
  static OdRxObjectPtr pseudoConstructor();                                                       \
  static void rxInit(OdAppNameChangeCallback renameApp = nullptr) { classSlot().add(renameApp); } \
  static void rxUninit() { classSlot().remove(); }                                                \
  OdRxClass* isA() const override;                                                                \
  OdRxObject* queryX(const OdRxClass* wanted) const override

/// The other half, for the source file. Any further arguments are fields of OdRxClassTraits:
///
///     DRAWKIT_DEFINE_CLASS(Fan, .dxfName = u"FAN", .appName = u"ducts");
#define DRAWKIT_DEFINE_CLASS(Class, ...)                                                 \
  drawkit::ClassSlot& Class::classSlot() {                                               \
    static drawkit::ClassSlot slot{u"" #Class, &RxParent::classSlot, &pseudoConstructor, \
                                   OdRxClassTraits{__VA_ARGS__}};                        \
    return slot;                                                                         \
  }                                                                                      \
  OdSmartPtr<Class> Class::createObject() { return classSlot().create(); }               \
  OdRxObjectPtr Class::pseudoConstructor() { return drawkit::createDefault<Class>(); }   \
  OdRxClass* Class::isA() const { return desc(); }                                       \
  OdRxObject* Class::queryX(const OdRxClass* wanted) const {                             \
    OdRxObject* found = classSlot().query(drawkit::primaryBase(this), wanted);           \
    return found ? found : RxParent::queryX(wanted);                                     \
  }                                                                                      \
  static_assert(std::is_base_of_v<Class::RxParent, Class>)

/// As DRAWKIT_DEFINE_CLASS, for the kit's own classes: odInitialize registers them, so nobody calls their rxInit.
#define DRAWKIT_DEFINE_BUILT_IN_CLASS(Class, ...) \
  DRAWKIT_DEFINE_CLASS(Class, __VA_ARGS__);       \
  static const drawkit::BuiltInClass kBuiltIn##Class { Class::classSlot() }
