#include "cadhost/views/device_setup.h"

#include <cadhost/service/service.h>
#include <drawkit/runtime/dictionary.h>

#include <cstdint>

namespace ky_views {
namespace {

// A device that lacks a property simply does without it.
void setIfPresent(OdRxDictionary& properties, const OdString& key, OdRxVariant::Value value) {
  if (properties.has(key)) properties.putAt(key, drawkit::create<OdRxVariant>(value));
}

}  // namespace

OdGsDevicePtr createWindowDevice(HWND window, HDC deviceContext) {
  OdGsDevicePtr device = g_KyZAMBaseService.GuiManager()->createDevice();
  OdRxDictionary& properties = *device->properties();
  setIfPresent(properties, u"WindowHWND", static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(window)));
  setIfPresent(properties, u"WindowHDC", static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(deviceContext)));
  setIfPresent(properties, u"DoubleBufferEnabled", true);
  setIfPresent(properties, u"DiscardBackFaces", true);
  setIfPresent(properties, u"EnableMultithread", true);
  setIfPresent(properties, u"MaxRegenThreads", static_cast<std::int16_t>(4));
  setIfPresent(properties, u"BlocksCache", true);
  setIfPresent(properties, u"DynamicSubEntHlt", true);
  setIfPresent(properties, u"UseVisualStyles", false);
  setIfPresent(properties, u"UseOverlays", true);
  return device;
}

}  // namespace ky_views
