#include <cadhost/service/service.h>
#include <cadhost/views/legend_preview.h>
#include <drawkit/graphics/abstract_view.h>

#include "cadhost/views/device_setup.h"

namespace {

constexpr char16_t kRenderingCaption[] = u"KyZAMBase - Rendering aborted";
constexpr char16_t kUnknownError[] = u"Unknow error";
constexpr double kZoomMargin = 1.02;

// Draws on the background of the view that owns it.
class PreviewContext : public OdGiContextForDbDatabase {
 public:
  explicit PreviewContext(const std::uint32_t& background) : background_(background) {}
  OdRgb paletteBackground() const override { return background_; }

 private:
  const std::uint32_t& background_;
};

}  // namespace

KySimpleView::KySimpleView(KySimpleDocument* document, HWND window)
    : document_(document),
      window_(window),
      deviceContext_(GetDC(window)),
      context_(drawkit::create<PreviewContext>(backgroundColor_)) {
  try {
    SetupDevice();
  } catch (...) {
    ReleaseDC(window_, deviceContext_);
    throw;
  }
  document_->views_.insert(this);
}

KySimpleView::~KySimpleView() {
  document_->views_.erase(this);
  ReleaseDC(window_, deviceContext_);
  device_ = nullptr;
  context_ = nullptr;
}

void KySimpleView::SetupDevice() {
  context_->setDatabase(document_->Database(), true);
  OdGsDevicePtr device = ky_views::createWindowDevice(window_, deviceContext_);
  context_->enableContextualColorsManagement(true);
  context_->setTtfPolyDrawMode(true);
  context_->enableGsModel(true);
  backgroundColor_ = 0;
  device->setBackgroundColor(backgroundColor_);
  device->setLogicalPalette(odcmAcadPalette(backgroundColor_));
  device_ = OdDbGsManager::setupActiveLayoutViews(device, context_.get());
}

void KySimpleView::OnPaint() {
  if (painting_ || !device_) return;
  painting_ = true;
  try {
    device_->update();
  } catch (const OdError& error) {
    MessageBoxW(window_, error.description().c_str(), kRenderingCaption, MB_ICONERROR);
  } catch (...) {
    MessageBoxW(window_, kUnknownError, kRenderingCaption, MB_ICONERROR);
  }
  painting_ = false;
}

void KySimpleView::OnResize(const KyViewRectangle& rectangle) {
  if (!device_ || !rectangle.hasArea()) return;
  device_->onSize({{rectangle.minX, rectangle.minY}, {rectangle.maxX, rectangle.maxY}});
}

void KySimpleView::ZoomExtents() {
  if (!device_ || !device_->activeView()) return;
  OdGsView* view = device_->activeView();
  OdAbstractViewPEPtr(view)->zoomExtents(view, nullptr, kZoomMargin);
  device_->invalidate();
  if (callbacks_.invalidate) callbacks_.invalidate();
}
