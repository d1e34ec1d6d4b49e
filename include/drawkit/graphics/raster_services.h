#pragma once

#include <base/export.h>
#include <drawkit/graphics/raster_image.h>
#include <drawkit/runtime/module.h>

/// The module "RxRasterServices".
class DUCT_API OdRxRasterServices : public OdRxModule {
  DRAWKIT_DECLARE_CLASS(OdRxRasterServices, OdRxModule);

  /// Null when the file is missing, damaged, or neither PNG nor JPEG. OdGiRasterImage::load tells which.
  OdGiRasterImagePtr loadRasterImage(std::u16string_view path) const;
};
using OdRxRasterServicesPtr = OdSmartPtr<OdRxRasterServices>;
