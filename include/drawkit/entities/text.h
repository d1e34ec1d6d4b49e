#pragma once

#include <drawkit/entities/sketched_entity.h>

#include <cstdint>

namespace drawkit {
struct TextLine;
}

namespace OdDb {

enum TextHorzMode : std::int16_t {
  kTextLeft = 0,
  kTextCenter = 1,
  kTextRight = 2,
  kTextAlign = 3,  ///< Scaled to run from the position to the alignment point.
  kTextMid = 4,    ///< Centred both ways.
  kTextFit = 5     ///< As kTextAlign, but keeps its height.
};

enum TextVertMode : std::int16_t { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };

}  // namespace OdDb

/// One line of text. It starts at its position when the modes are left and base; otherwise the alignment point
/// places it. The codes %%d, %%p, %%c and \U+XXXX stand for characters. Mirrored text has the opposite normal.
class DUCT_API OdDbText : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbText, OdDbSketchedEntity);

  const OdString& textString() const { return text_; }
  void setTextString(const OdString& text) { setField(text_, text); }
  /// It gives the font. Null is the default font.
  OdDbObjectId textStyle() const { return styleId_; }
  void setTextStyle(OdDbObjectId id) { setField(styleId_, id); }

  OdGePoint3d position() const { return position_; }
  void setPosition(const OdGePoint3d& point) { setField(position_, point); }
  OdGePoint3d alignmentPoint() const { return alignmentPoint_; }
  void setAlignmentPoint(const OdGePoint3d& point) { setField(alignmentPoint_, point); }
  OdDb::TextHorzMode horizontalMode() const { return horizontalMode_; }
  void setHorizontalMode(OdDb::TextHorzMode mode) { setField(horizontalMode_, mode); }
  OdDb::TextVertMode verticalMode() const { return verticalMode_; }
  void setVerticalMode(OdDb::TextVertMode mode) { setField(verticalMode_, mode); }

  OdGeVector3d normal() const { return normal_; }
  void setNormal(const OdGeVector3d& normal) { setUnit(normal_, normal); }
  double rotation() const { return rotation_; }
  void setRotation(double angle) { setField(rotation_, angle); }
  double height() const { return height_; }
  void setHeight(double height) { setField(height_, height); }
  double widthFactor() const { return widthFactor_; }
  void setWidthFactor(double factor) { setField(widthFactor_, factor); }
  double oblique() const { return oblique_; }
  void setOblique(double angle) { setField(oblique_, angle); }

  /// Takes the line's plane, direction, height, width factor and slant.
  void setLettering(const drawkit::TextLine& line);

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  void subSetDatabaseDefaults(OdDbDatabase* database) override;
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

  /// The point that places the text.
  OdGePoint3d anchor() const;
  /// An empty line at the anchor, in the text's plane and style.
  drawkit::TextLine lettering() const;
  /// Sketches another text in the place and style of this one.
  void sketchLine(drawkit::Sketch& sketch, const OdString& text) const;

 private:
  OdString text_;
  OdDbObjectId styleId_;
  OdGePoint3d position_;
  OdGePoint3d alignmentPoint_;
  OdDb::TextHorzMode horizontalMode_ = OdDb::kTextLeft;
  OdDb::TextVertMode verticalMode_ = OdDb::kTextBase;
  OdGeVector3d normal_ = OdGeVector3d::kZAxis;
  double rotation_ = 0.0;
  double height_ = 1.0;
  double widthFactor_ = 1.0;
  double oblique_ = 0.0;
};

/// A named text that belongs to a block reference.
class DUCT_API OdDbAttribute : public OdDbText {
  DRAWKIT_DECLARE_CLASS(OdDbAttribute, OdDbText);

  const OdString& tag() const { return tag_; }
  void setTag(const OdString& tag) { setField(tag_, tag); }
  void setMultiLine(bool multiLine) { setField(multiLine_, multiLine); }

  /// Sketches any value in the attribute's place and style.
  void sketchValue(drawkit::Sketch& sketch, const OdString& value) const;

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 private:
  OdString tag_;
  bool multiLine_ = false;
};

/// The pattern for an attribute, kept in a block; its text is the default value. A block reference shows it only
/// when it is constant. The multi-line form is laid out from the current fields, so it never needs an update.
class DUCT_API OdDbAttributeDefinition : public OdDbAttribute {
  DRAWKIT_DECLARE_CLASS(OdDbAttributeDefinition, OdDbAttribute);

  const OdString& prompt() const { return prompt_; }
  void setPrompt(const OdString& prompt) { setField(prompt_, prompt); }
  bool isConstant() const { return constant_; }
  void setConstant(bool constant) { setField(constant_, constant); }

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 private:
  OdString prompt_;
  bool constant_ = false;
};

using OdDbTextPtr = OdSmartPtr<OdDbText>;
using OdDbAttributePtr = OdSmartPtr<OdDbAttribute>;
using OdDbAttributeDefinitionPtr = OdSmartPtr<OdDbAttributeDefinition>;
