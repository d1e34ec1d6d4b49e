#pragma once

#include <drawkit/graphics/color.h>

#include <cstdint>

class OdDbStub;

enum class OdGiFillType : std::uint8_t { kAlways = 1, kNever = 2 };

/// Names a part of a drawable, so that a pick can tell which part it hit.
using OdGsMarker = std::int64_t;
inline constexpr OdGsMarker kNoGsMarker = -1;

/// The look of whatever is drawn next. It is a plain value: to save the traits copy them, to restore them assign.
class OdGiTraits {
 public:
  enum DrawFlag : std::uint32_t {
    kFillInWireframe = 0x10,  ///< A shell with fill type "always" is filled, unlit, in every render mode.
    kIgnorePlotStyle = 0x80,  ///< Stored only.
    kFillPolygons = 0x100000  ///< Stored only: polygons follow the fill type alone.
  };
  enum SelectionFlag : std::uint32_t { kIgnoredBySelection = 1 };

  /// Null is the layer of the enclosing drawable, or none.
  OdDbStub* layer() const { return layer_; }
  void setLayer(OdDbStub* layer) { layer_ = layer; }

  OdCmEntityColor trueColor() const { return color_; }
  void setTrueColor(OdCmEntityColor color) { color_ = color; }
  int colorIndex() const { return color_.colorIndex(); }
  void setColorIndex(int index) { color_.setColorIndex(index); }

  OdCmTransparency transparency() const { return transparency_; }
  void setTransparency(OdCmTransparency transparency) { transparency_ = transparency; }

  /// Null is the layer's line type.
  OdDbStub* lineType() const { return lineType_; }
  void setLineType(OdDbStub* lineType) { lineType_ = lineType; }
  double lineTypeScale() const { return lineTypeScale_; }
  void setLineTypeScale(double scale) { lineTypeScale_ = scale; }

  OdDb::LineWeight lineWeight() const { return lineWeight_; }
  void setLineWeight(OdDb::LineWeight weight) { lineWeight_ = weight; }

  /// Stored only.
  OdDbStub* material() const { return material_; }
  void setMaterial(OdDbStub* material) { material_ = material; }

  /// A sectionable shell shows the outline along which a view's clip plane cuts it.
  bool sectionable() const { return sectionable_; }
  void setSectionable(bool sectionable) { sectionable_ = sectionable; }

  /// "Always" fills polygons and circles. Shells also need kFillInWireframe, or a shaded view.
  OdGiFillType fillType() const { return fillType_; }
  void setFillType(OdGiFillType fillType) { fillType_ = fillType; }

  OdGsMarker selectionMarker() const { return marker_; }
  void setSelectionMarker(OdGsMarker marker) { marker_ = marker; }

  std::uint32_t selectionFlags() const { return selectionFlags_; }
  void setSelectionFlags(std::uint32_t flags) { selectionFlags_ = flags; }

  std::uint32_t drawFlags() const { return drawFlags_; }
  void setDrawFlags(std::uint32_t flags) { drawFlags_ = flags; }
  void addDrawFlags(std::uint32_t flags) { drawFlags_ |= flags; }

  bool operator==(const OdGiTraits&) const = default;

 private:
  OdDbStub* layer_ = nullptr;
  OdDbStub* lineType_ = nullptr;
  OdDbStub* material_ = nullptr;
  double lineTypeScale_ = 1.0;
  OdGsMarker marker_ = kNoGsMarker;
  OdCmEntityColor color_;
  OdCmTransparency transparency_;
  OdDb::LineWeight lineWeight_ = OdDb::kLineWeightByLayer;
  std::uint32_t selectionFlags_ = 0;
  std::uint32_t drawFlags_ = 0;
  OdGiFillType fillType_ = OdGiFillType::kNever;
  bool sectionable_ = false;
};
