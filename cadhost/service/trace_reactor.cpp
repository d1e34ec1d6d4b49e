#include <cadhost/service/trace_reactor.h>
#include <desktop/desktop.h>
#include <drawkit/database/database.h>
#include <drawkit/database/host_app_services.h>
#include <drawkit/database/object.h>
#include <drawkit/database/reactors.h>

#include "cadhost/service/handle_text.h"

namespace {

template <class... Arguments>
void trace(std::u16string_view pattern, const Arguments&... arguments) {
  OutputDebugStringW(OdString::format(pattern, arguments...).c_str());
}

OdString describe(const OdDbObject* object) {
  const OdRxClass* rxClass = object->isA();
  return OdString::format(u"%s, %s", rxClass ? rxClass->name() : OdString(), cadhost::handleText(object->objectId()));
}

class KyTraceDbReactorInternal : public OdDbLayoutManagerReactor, public OdDbDatabaseReactor {
 public:
  void objectAppended(const OdDbDatabase*, const OdDbObject* object) override {
    trace(u"<objectAppended         : %ls>\n", describe(object));
  }
  void objectUnAppended(const OdDbDatabase*, const OdDbObject* object) override {
    trace(u"<objectUnAppended       : %ls>\n", describe(object));
  }
  void objectReAppended(const OdDbDatabase*, const OdDbObject* object) override {
    trace(u"<objectReAppended       : %ls>\n", describe(object));
  }
  void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object) override {
    trace(u"<objectOpenedForModify  : %ls>\n", describe(object));
  }
  void objectModified(const OdDbDatabase*, const OdDbObject* object) override {
    trace(u"<objectModified\t%ls, %ls: %ls>\n", object->isWriteEnabled() ? u"WriteEnabled" : u"",
          object->isNotifyEnabled() ? u"NotifyEnabled" : u"", describe(object));
  }
  void objectErased(const OdDbDatabase*, const OdDbObject* object, bool /*erased*/) override {
    trace(u"<objectErased\t%ls: %ls>\n", object->isErased() ? u"TRUE " : u"FALSE", describe(object));
  }
  void headerSysVarWillChange(const OdDbDatabase*, const OdString& name) override {
    trace(u"<headerSysVarWillChange : %ls>\n", name);
  }
  void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override {
    trace(u"<headerSysVarChanged    : %ls>\n", name);
  }
  void layoutSwitched(const OdString& name, OdDbObjectId /*layout*/) override {
    trace(u"<layoutSwitched         : %ls>\n", name);
  }
};

OdStaticRxObject<KyTraceDbReactorInternal> tracer;

}  // namespace

void KyTraceDbReactor::attachTo(OdDbDatabase* database) {
  if (!database) return;
  database->addReactor(&tracer);
  database->appServices()->layoutManager()->addReactor(&tracer);
}

void KyTraceDbReactor::detach(OdDbDatabase* database) {
  if (!database) return;
  database->removeReactor(&tracer);
  database->appServices()->layoutManager()->removeReactor(&tracer);
}
