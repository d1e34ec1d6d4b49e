#pragma once

#include <base/export.h>
#include <drawkit/graphics/raster_image.h>
#include <drawkit/graphics/view.h>
#include <drawkit/runtime/dictionary.h>
#include <drawkit/runtime/module.h>

#include <memory>

namespace drawkit::graphics {
struct DeviceState;
}

/// Paints its views, one over the other, into the window named by the property "WindowHWND". Without a window it
/// paints all the same, for snapshot(). Until its first resize it is 1280 by 800 pixels.
///
/// The other properties are "WindowHDC", "DrawDragging" and "BlendingMode"; they are stored only.
class DUCT_API OdGsDevice : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdGsDevice, OdRxObject);

  OdGsDevice();
  OdGsDevice(const OdGsDevice&) = delete;
  OdGsDevice& operator=(const OdGsDevice&) = delete;
  ~OdGsDevice() override;

  OdRxDictionaryPtr properties() const;

  /// Paints a frame. The drawing is repainted only if it, the camera or the colours changed; overlays always are.
  /// When a drawable throws, the frame is finished without it and the first such exception is then passed on.
  void update();
  /// Marks the frame as out of date. Every update paints the whole of it, so a rectangle is as good as everything.
  void invalidate();
  void invalidate(const OdGsDCRect&) { invalidate(); }
  bool isValid() const;

  /// The last frame; null before the first update.
  OdGiRasterImagePtr snapshot() const;

  /// An empty rectangle is ignored. A side is limited to 16384 pixels.
  void onSize(const OdGsDCRect& rect);

  OdRgb backgroundColor() const;
  void setBackgroundColor(OdRgb color);
  void setLogicalPalette(const OdPalette& palette);

  /// A view with the device's context, if it has one. It is not yet added.
  OdGsViewPtr createView(const OdGsClientViewInfo& info = {}) const;
  /// Takes the view out of any other device.
  void addView(OdGsView* view);
  bool eraseView(OdGsView* view);
  int numViews() const;
  /// Throws OdError(kInvalidIndex).
  OdGsView* viewAt(int index) const;

  OdGsModelPtr createModel() const;

 protected:
  /// Stands in front of another device: the two are one device from then on, and its views name this one.
  OdGsDevice(OdGsDevice& underlying, OdGiContext* context);

 private:
  std::shared_ptr<drawkit::graphics::DeviceState> state_;
};
using OdGsDevicePtr = OdSmartPtr<OdGsDevice>;

/// What each of the device module names loads.
class DUCT_API OdGsModule : public OdRxModule {
  DRAWKIT_DECLARE_CLASS(OdGsModule, OdRxModule);

  OdGsDevicePtr createDevice() const { return drawkit::create<OdGsDevice>(); }
};
using OdGsModulePtr = OdSmartPtr<OdGsModule>;
