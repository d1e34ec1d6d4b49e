#include <dlfcn.h>
#include <drawkit/runtime/module.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "platform/drawkit/runtime/immortal.h"

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdRxModule);

namespace {

struct LoadedModule {
  OdString name;
  OdRxModulePtr module;
};

struct Modules {
  std::recursive_mutex mutex;  // A module may load others while it is being loaded.
  std::vector<LoadedModule> loaded;

  // Grips, text and rasters are always part of the kit, so their modules have nothing to set up.
  std::map<OdString, drawkit::ModuleFactory> builtIn{{u"GripPoints", &drawkit::create<OdRxModule>},
                                                     {u"ExFieldEvaluator", &drawkit::create<OdRxModule>},
                                                     {u"RasterProcessor", &drawkit::create<OdRxModule>}};

  auto find(const OdString& name) { return std::ranges::find(loaded, name, &LoadedModule::name); }
};

Modules& modules() { return drawkit::immortal<Modules>(); }

/// The file of the library that holds `address`.
std::filesystem::path libraryOf(const void* address) {
  Dl_info info{};
  return dladdr(address, &info) != 0 ? info.dli_fname : "";
}

// Resolved as the kit is loaded: the path may be relative to a working directory that changes later.
const std::filesystem::path kKitDirectory = std::filesystem::absolute(libraryOf(&kKitDirectory)).parent_path();

/// Null, with the reason in `problem`, when there is no such library or it is no module.
OdRxModulePtr openLibraryModule(const OdString& name, std::string& problem) {
  if (name.find_first_of(u"/\\") != OdString::npos) {
    problem = "a module name is not a path";
    return nullptr;
  }
  // Never closed: objects, classes and exceptions of the library may outlive its module.
  const std::filesystem::path file = kKitDirectory / ("lib" + name.toUtf8() + ".so");
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    problem = dlerror();
    return nullptr;
  }
  // dlsym also searches the library's dependencies, which may be modules themselves.
  void* entry = dlsym(library, "odrxCreateModuleObject");
  std::error_code ignored;
  if (!entry || !std::filesystem::equivalent(libraryOf(entry), file, ignored)) {
    problem = "the library is not a module";
    return nullptr;
  }
  return reinterpret_cast<OdRxModule* (*)(void*)>(entry)(library);
}

}  // namespace

OdRxModulePtr OdRxDynamicLinker::loadModule(const OdString& name, bool silent) {
  const std::scoped_lock lock(modules().mutex);
  if (OdRxModulePtr loaded = getModule(name)) return loaded;

  std::string problem;
  const auto builtIn = modules().builtIn.find(name);
  OdRxModulePtr module = builtIn != modules().builtIn.end() ? builtIn->second() : openLibraryModule(name, problem);
  if (!module) {
    if (!silent) std::fprintf(stderr, "Cannot load module %s: %s\n", name.toUtf8().c_str(), problem.c_str());
    return nullptr;
  }
  module->initApp();
  modules().loaded.push_back({name, module});
  return module;
}

OdRxModulePtr OdRxDynamicLinker::getModule(const OdString& name) const {
  const std::scoped_lock lock(modules().mutex);
  const auto found = modules().find(name);
  if (found == modules().loaded.end()) return nullptr;
  return found->module;
}

bool OdRxDynamicLinker::unloadModule(const OdString& name) {
  const std::scoped_lock lock(modules().mutex);
  const auto found = modules().find(name);
  if (found == modules().loaded.end()) return false;
  const OdRxModulePtr module = found->module;
  modules().loaded.erase(found);
  module->uninitApp();
  return true;
}

void OdRxDynamicLinker::unloadAll() {
  const std::scoped_lock lock(modules().mutex);
  // A module left in the list would not be initialised at the next start, so one failure must not stop the rest.
  std::exception_ptr failure;
  while (!modules().loaded.empty()) {
    try {
      unloadModule(OdString(modules().loaded.back().name));
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

OdRxDynamicLinker* odrxDynamicLinker() { return &drawkit::immortal<OdRxDynamicLinker>(); }

void drawkit::addBuiltInModule(std::u16string_view name, ModuleFactory factory) {
  const std::scoped_lock lock(modules().mutex);
  modules().builtIn[name] = factory;
}
