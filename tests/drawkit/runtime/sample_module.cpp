#include <drawkit/runtime/module.h>

namespace {

/// Shows that it is loaded by a registered class.
class SampleModule : public OdRxModule {
 public:
  void initApp() override { newOdRxClass(u"Sample", OdRxObject::desc()); }
  void uninitApp() override { deleteOdRxClass(OdRxClass::find(u"Sample")); }
};

}  // namespace

extern "C" DUCT_API OdRxModule* odrxCreateModuleObject(void*) {
  static OdStaticRxObject<SampleModule> module;
  return &module;
}
