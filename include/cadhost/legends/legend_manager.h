#pragma once

#include <base/export.h>
#include <coreentities/common/enumerations.h>
#include <coreentities/legends/legend_entities.h>
#include <coreentities/legends/legend_styles.h>
#include <drawkit/database/object_id.h>
#include <drawkit/geometry/point.h>
#include <drawkit/geometry/vector.h>
#include <drawkit/graphics/color.h>
#include <drawkit/runtime/string.h>

#include <cstdint>
#include <vector>

class KyDbDatabase;
class KyDocument;
class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbEntity;
class OdDbObject;

/// The label and table legends of a drawing, their drawing resources and their previews.
///
/// Everything works on the current level and legend layout of the document's drawing, inside the caller's
/// transaction. No operation reports an error of its own; errors of the drawing kit pass to the caller, and what was
/// done before stays done unless the caller rolls its transaction back.
class DUCT_API KyBaseLegendManager {
 public:
  KyBaseLegendManager() = delete;

  // Label legends

  /// Creates, refreshes or erases the labels of every element on the current level. A label that the user erased
  /// comes back only when `recreate` is set.
  static void CreateOrUpdateLabelLegends(const KyDocument& document, bool recreate);
  /// Creates or refreshes one label. A new one is put at `anchor` + (box half size + offset) × `direction`; an
  /// existing one keeps its box position and leader point.
  static void CreateOrUpdateLabelLegend(const OdDbEntity& element, const OdDbObjectId& levelId, std::uint16_t subPart,
                                        const OdGePoint3d& anchor, const OdGeVector3d& direction,
                                        const KyBaseLegendLabelStyleAppObj& style);
  /// Erases the labels of the current level. Their elements then count them as removed by the user.
  static void DeleteLabelLegends(const KyDocument& document);
  /// The values of the properties, one a line; a property with an empty value is left out.
  static OdString GetLegendLabelValueText(const OdDbEntity& element, const OdDbObjectId& levelId, std::uint16_t subPart,
                                          bool showNames, const std::vector<std::uint16_t>& properties);

  /// Moves the leaders of a modified element's labels to the points its module allows, or erases a label whose point
  /// it refuses.
  static void kyDbReactorObjectModified(KyDbDatabase* database, const OdDbObject* object);
  /// An erased element takes its labels along; an erased label is noted on its element as removed by the user.
  static void kyDbReactorObjectErased(KyDbDatabase* database, const OdDbObject* object, bool erasing);

  // Table legends

  /// Erases the tables of the current level and builds them anew, side by side right of the drawing. `recreate` is
  /// that of the labels and changes nothing here.
  static void CreateOrUpdateTableLegends(const KyDocument& document, bool recreate);
  static void DeleteTableLegends(const KyDocument& document);
  static OdDbObjectId CreateOrUpdateTableStyle(OdDbDatabase* database, std::int32_t tableId,
                                               const KyBaseLegendTableStyleAppObj& style);
  static OdDbObjectId CreateOrUpdateLegendTableTextStyle(OdDbDatabase* database, std::int32_t tableId,
                                                         LegendTablePart part, const OdString& fontName,
                                                         double textHeight);
  static OdDbObjectId CreateOrUpdateLegendTableLayer(OdDbDatabase* database);
  /// The rows of one table: per component in the style's order, sorted, with equal neighbours merged.
  static KyTableData GetLegendTableData(const OdString& title, const std::vector<KyLegendTableEntry>& entries,
                                        const OdDbObjectId& levelId);
  /// Cell by cell by UTF-16 code units; a row that runs out first is the smaller.
  static bool CompareLegendTableRows(const std::vector<OdString>& left, const std::vector<OdString>& right);

  // Label styles and their drawing resources, each found by the name of its component and brought up to date

  static OdDbObjectId CreateOrUpdateLegendLabelTextStyle(OdDbDatabase* database, KyZAMModuleType module,
                                                         std::uint16_t itemType, const OdString& fontName,
                                                         double textHeight);
  static OdDbObjectId CreateOrUpdateLegendLabelLayer(OdDbDatabase* database, KyZAMModuleType module,
                                                     std::uint16_t itemType, const OdCmColor& color,
                                                     OdDb::LineWeight lineWeight);
  /// The empty block that ends a leader without an arrow.
  static OdDbObjectId CreateOrUpdateNoneBlock(OdDbDatabase* database);
  static OdDbObjectId CreateOrUpdateLegendLabelBlock(OdDbDatabase* database, KyZAMModuleType module,
                                                     std::uint16_t itemType, KyLegendBoxShapes shape, double boxSize);
  /// Also brings the box block up to date.
  static OdDbObjectId CreateOrUpdateLegendLabelMLeaderStyle(OdDbDatabase* database, KyZAMModuleType module,
                                                            std::uint16_t itemType, KyLegendBoxShapes shape,
                                                            double boxSize);
  /// From the centre of a box to its edge, as far as a label's placement is concerned.
  static double GetLegendBoxHalfSize(KyLegendBoxShapes shape, double boxSize);

  // Layouts and previews

  /// The resources of every label style of the current layout.
  static void CreateOrUpdateLegendLayout(const KyDocument& document);
  static void InitLayout(const KyDocument& document);
  static void CreateOrUpdateTableLayout(const KyDocument& document);
  /// The resources stay in the drawing: these do nothing.
  static void DestroyLayout(const KyDocument& document);
  static void DestroyLegendLayout(const KyDocument& document);
  static void DestroyTableLayout(const KyDocument& document);
  static void CreateOrUpdateLegends(const KyDocument& document, bool recreate);
  static void DeleteLegends(const KyDocument& document);

  /// One sample label with a one-metre scale bar and a reference marker, reusing those of an earlier preview.
  static bool PreviewLegendLabel(OdDbDatabase* database, const KyBaseLegendLabelStyleAppObj& style);
  /// One sample table in place of the earlier one; false, and no table, when the style lists no component.
  static bool PreviewLegendTable(OdDbDatabase* database, const KyBaseLegendTableStyleAppObj& style);
  static OdString GetLegendLabelPreviewText(KyZAMModuleType module, std::uint16_t itemType, bool showNames,
                                            const std::vector<std::uint16_t>& properties);
  static KyTableData GetLegendTablePreviewData(const OdString& title, const std::vector<KyLegendTableEntry>& entries);
  static OdDbObjectId CreateOrUpdateLegendScaleBlock(OdDbDatabase* database, const OdDbObjectId& textStyleId);
  static OdDbObjectId CreateOrUpdateLegendReferenceBlock(OdDbDatabase* database);
};
