#pragma once

#include <base/export.h>
#include <drawkit/runtime/smart_ptr.h>
#include <drawkit/runtime/string.h>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class OdRxClass;
using OdRxObjectPtr = OdSmartPtr<OdRxObject>;

/// Makes a default object of a class.
using OdPseudoConstructor = OdRxObjectPtr (*)();
/// Lets the owner of a class change the application name that the class is registered under.
using OdAppNameChangeCallback = void (*)(const OdRxClass* rxClass, OdString& appName);

/// What drawing files record about a class. The texts must outlive the class: use literals.
struct OdRxClassTraits {
  std::u16string_view dxfName{};
  std::u16string_view appName{};
  int drawingVersion = 0;
  int maintenanceVersion = 0;
  std::uint32_t proxyFlags = 0;
};

/// The run-time description of a class. It lives from its registration until it is removed or the kit stops.
/// Registration belongs to start and stop; in between, any thread may read classes.
class DUCT_API OdRxClass {
 public:
  OdRxClass(const OdRxClass&) = delete;
  OdRxClass& operator=(const OdRxClass&) = delete;
  ~OdRxClass();

  /// The registered class of that name, or null.
  static OdRxClass* find(std::u16string_view name);
  /// Every registered class, parents before their children.
  static std::vector<OdRxClass*> all();

  const OdString& name() const { return name_; }
  const OdString& dxfName() const { return dxfName_; }
  const OdString& appName() const { return appName_; }
  const OdRxClassTraits& traits() const { return traits_; }
  OdRxClass* parent() const { return parent_; }

  /// True for the class itself too; false for null.
  bool isDerivedFrom(const OdRxClass* ancestor) const;

  /// A new default object. Throws OdError(kNotApplicable) for a class that cannot make one.
  OdRxObjectPtr create() const;

  /// Gives the objects of this class and of its subclasses a protocol extension, in place of any earlier one.
  void addX(const OdRxClass* protocol, OdRxObjectPtr extension);
  void removeX(const OdRxClass* protocol);
  /// The extension given to this very class, or null.
  OdRxObject* getX(const OdRxClass* protocol) const;

 private:
  friend class OdRxClassRegistry;
  OdRxClass(OdString name, OdRxClass* parent, OdPseudoConstructor constructor, const OdRxClassTraits& traits);

  OdString name_;
  OdString dxfName_;
  OdString appName_;
  OdRxClassTraits traits_;
  OdRxClass* parent_;
  OdPseudoConstructor constructor_;
  std::vector<std::pair<const OdRxClass*, OdRxObjectPtr>> extensions_;
};

/// Registers a class. Throws OdError(kAlreadyRegistered) when the name is taken.
DUCT_API OdRxClass* newOdRxClass(const OdString& name, OdRxClass* parent, OdPseudoConstructor constructor = nullptr,
                                 const OdRxClassTraits& traits = {}, OdAppNameChangeCallback renameApp = nullptr);
/// Removes a class. Subclasses that are still registered pass to its parent.
DUCT_API void deleteOdRxClass(OdRxClass* rxClass);

namespace drawkit {

/// Ties a C++ class to its OdRxClass. Made by the class macros of object.h, and of no use without them.
struct DUCT_API ClassSlot {
  const char16_t* name;
  ClassSlot& (*parent)();
  OdPseudoConstructor constructor;
  OdRxClassTraits traits;
  OdRxClass* registered = nullptr;

  void add(OdAppNameChangeCallback renameApp);
  void remove();
  OdRxObjectPtr create() const;
  /// `self` when `wanted` is this class, else this class's extension for it, else null.
  OdRxObject* query(const OdRxObject* self, const OdRxClass* wanted) const;
};

/// As a static object, has a class registered at every start of the kit.
struct DUCT_API BuiltInClass {
  explicit BuiltInClass(ClassSlot& slot);
};

}  // namespace drawkit
