#pragma once

#include <base/export.h>
#include <drawkit/graphics/color.h>
#include <drawkit/runtime/object.h>

#include <vector>

class OdDbStub;

/// What "by layer" means on one layer.
struct OdGiLayerStyle {
  OdCmEntityColor color = OdCmEntityColor::fromIndex(OdCmEntityColor::kForeground);
  OdCmTransparency transparency;
  OdDb::LineWeight lineWeight = OdDb::kLineWeightDefault;
  OdDbStub* lineType = nullptr;
  bool off = false;          ///< Hides what is drawn on the layer.
  bool frozen = false;       ///< Hides its drawables with all that they nest.
  bool isLayerZero = false;  ///< Inside a block it stands for the layer of the reference.
};

struct OdGiLineTypeStyle {
  /// In drawing units: a dash is positive, a gap negative, a dot 0. Empty is a solid line.
  std::vector<double> dashes;
  bool byLayer = false;
  bool byBlock = false;
};

/// Tells graphics what the ids in traits stand for. This base has no database, and answers with defaults.
class DUCT_API OdGiContext : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdGiContext, OdRxObject);

  virtual OdRxObject* database() const { return nullptr; }
  virtual OdGiLayerStyle layerStyle(OdDbStub*) const { return {}; }
  virtual OdGiLineTypeStyle lineTypeStyle(OdDbStub*) const { return {}; }
  virtual OdRgb paletteBackground() const { return 0; }

  /// While off, every line is one pixel wide.
  bool lineWeightsShown() const { return lineWeightsShown_; }

 private:
  bool lineWeightsShown_ = true;
};
using OdGiContextPtr = OdSmartPtr<OdGiContext>;
