#pragma once

#include <base/export.h>
#include <drawkit/runtime/object.h>
#include <drawkit/runtime/string.h>

#include <string_view>

/// A unit that the dynamic linker loads by name. It is built into the kit (see drawkit::BuiltInModule), or it is the
/// library lib<name>.so beside the kit, which exports
///
///     extern "C" DUCT_API OdRxModule* odrxCreateModuleObject(void* libraryHandle);
///
/// That function always gives the same object, which the library owns: a static OdStaticRxObject.
class DUCT_API OdRxModule : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdRxModule, OdRxObject);

  /// Called at every load. It may load other modules, which are then unloaded after this one.
  virtual void initApp() {}
  virtual void uninitApp() {}
};
using OdRxModulePtr = OdSmartPtr<OdRxModule>;

/// Loads each module once and keeps it until it is unloaded or the kit stops, whatever becomes of the pointers that it
/// hands out. A library's code stays mapped for the life of the process. Any thread may call.
class DUCT_API OdRxDynamicLinker {
 public:
  /// Null when there is no such module; unless `silent`, the reason goes to the standard error stream.
  /// An exception from initApp reaches the caller and leaves the module unloaded.
  OdRxModulePtr loadModule(const OdString& name, bool silent = true);
  /// Applications are modules, and are found in the same places.
  OdRxModulePtr loadApp(const OdString& name, bool silent = true) { return loadModule(name, silent); }

  /// The module if it is loaded, else null.
  OdRxModulePtr getModule(const OdString& name) const;

  /// False when the module was not loaded.
  bool unloadModule(const OdString& name);
  /// Last loaded first.
  void unloadAll();
};

DUCT_API OdRxDynamicLinker* odrxDynamicLinker();

namespace drawkit {

using ModuleFactory = OdRxModulePtr (*)();
DUCT_API void addBuiltInModule(std::u16string_view name, ModuleFactory factory);

/// As a static object, makes a new Module what loading `name` gives:
///
///     const drawkit::BuiltInModule<RasterServices> kRasterServices{u"RxRasterServices"};
template <class Module>
struct BuiltInModule {
  explicit BuiltInModule(std::u16string_view name) {
    addBuiltInModule(name, []() -> OdRxModulePtr { return create<Module>(); });
  }
};

}  // namespace drawkit
