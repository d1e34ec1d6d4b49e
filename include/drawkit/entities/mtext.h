#pragma once

#include <drawkit/entities/alignment.h>
#include <drawkit/entities/sketched_entity.h>
#include <drawkit/geometry/vector.h>

/// Paragraphs of text with inline codes:
///
///     \P or a line feed   new paragraph        { }           limit the codes inside
///     \H2.5;  \H0.5x;     height               \W0.8;  \Q15;   width factor, slant
///     \fArial|b1|i0;      font                 \C1;           colour index
///     \Sa^b;  \Sa/b;      stack, fraction      \L \l  \O \o    underline, overline
///
/// \\, \{, \} and \~ (a blank that never breaks) stand for characters, and so do the codes of OdDbText.
class DUCT_API OdDbMText : public OdDbSketchedEntity {
  DRAWKIT_DECLARE_CLASS(OdDbMText, OdDbSketchedEntity);

  /// Contents that show a text exactly as it stands, whatever backslashes and braces it holds.
  static OdString literal(const OdString& text);

  const OdString& contents() const { return contents_; }
  void setContents(const OdString& contents) { setField(contents_, contents); }
  /// It gives the font. Null is the default font.
  OdDbObjectId textStyle() const { return styleId_; }
  void setTextStyle(OdDbObjectId id) { setField(styleId_, id); }
  double textHeight() const { return height_; }
  void setTextHeight(double height) { setField(height_, height); }
  /// Lines break at blanks to stay within it; 0 is no limit.
  double width() const { return width_; }
  void setWidth(double width) { setField(width_, width); }
  double lineSpacingFactor() const { return lineSpacing_; }
  void setLineSpacingFactor(double factor) { setField(lineSpacing_, factor); }

  OdGePoint3d location() const { return location_; }
  void setLocation(const OdGePoint3d& point) { setField(location_, point); }
  /// The point of the block that lies at the location. Its lines are aligned to the same side.
  OdDb::CellAlignment attachment() const { return attachment_; }
  void setAttachment(OdDb::CellAlignment attachment) { setField(attachment_, attachment); }
  OdGeVector3d normal() const { return normal_; }
  void setNormal(const OdGeVector3d& normal) { setUnit(normal_, normal); }
  /// Along the baseline.
  OdGeVector3d direction() const { return direction_; }
  void setDirection(const OdGeVector3d& direction) { setUnit(direction_, direction); }

  /// The width of the longest line, and the height from the first line's capitals to the last baseline.
  OdGeVector2d actualSize() const;

  void sketch(drawkit::Sketch& sketch) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  void subSetDatabaseDefaults(OdDbDatabase* database) override;
  OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

 private:
  OdString contents_;
  OdDbObjectId styleId_;
  double height_ = 1.0;
  double width_ = 0.0;
  double lineSpacing_ = 1.0;
  OdGePoint3d location_;
  OdDb::CellAlignment attachment_ = OdDb::kTopLeft;
  OdGeVector3d normal_ = OdGeVector3d::kZAxis;
  OdGeVector3d direction_ = OdGeVector3d::kXAxis;
};

using OdDbMTextPtr = OdSmartPtr<OdDbMText>;
