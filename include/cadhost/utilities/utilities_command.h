#pragma once

#include <base/export.h>
#include <cadhost/modules/logic_module.h>
#include <drawkit/database/object_id.h>
#include <drawkit/editor/command.h>
#include <drawkit/geometry/matrix.h>

class OdDbObject;

/// "Utilities": measures lengths and areas, and moves, lifts, rotates, mirrors or copies entities. The tool is the
/// first answer: "Length", "Area", "MoveEntities", "VerticalMoveEntities", "RotateEntities", "MirrorEntities",
/// "CloneAndMoveEntities", "CloneAndRotateEntities" or "CloneAndMirrorEntities".
///
/// The measuring tools only draw. A transform changes the drawing in one undo step, or not at all: a cancel at any
/// prompt, an entity refused by a module or a failure leaves the drawing as it was.
class DUCT_API KyBaseUtilitiesCommand : public OdStaticRxObject<OdEdCommand> {
 public:
  static constexpr char16_t GROUP_NAME[] = u"KyUtilities";
  static constexpr char16_t NAME[] = u"Utilities";
  /// The tools, in the order of their index.
  static constexpr char16_t KEYWORDS[] =
      u"Length Area MoveEntities VerticalMoveEntities RotateEntities MirrorEntities CloneAndMoveEntities "
      u"CloneAndRotateEntities CloneAndMirrorEntities";
  /// What a module answers for an object without an elevation of its own.
  static constexpr double NO_ELEVATION = -1e200;

  OdString groupName() const override { return GROUP_NAME; }
  OdString globalName() const override { return NAME; }
  void execute(OdEdCommandContext* context) override;

  /// Segments, one after the other, until a cancel. Each stays shown until the tool ends.
  static void MeasureLengths(OdEdCommandContext* context);
  /// A polygon, one vertex after the other: a cancel clears it, a second one ends the tool.
  static void MeasureArea(OdEdCommandContext* context);
  /// Mode 0 to 6, as TransformationTypes counts them.
  static void TransformEntities(OdEdCommandContext* context, int mode);

  // The transformation that the user asks for; the identity for none. The ids are the entities to transform.

  static OdGeMatrix3d GetMoveTransform(OdEdCommandContext* context, const OdDbObjectIdArray& ids);
  static OdGeMatrix3d GetVerticalMoveTransform(OdEdCommandContext* context, const OdDbObjectIdArray& ids);
  static OdGeMatrix3d GetRotateTransform(OdEdCommandContext* context, const OdDbObjectIdArray& ids);
  static OdGeMatrix3d GetMirrorTransform(OdEdCommandContext* context, const OdDbObjectIdArray& ids);

  /// The elevation that the object's own logic module gives it; NO_ELEVATION for an object of no running module.
  static double ObjectZCoord(const OdDbObject* object);
  /// The drawing's base dimension style, which the tools' dimensions take; null, for the standard style, without it.
  static OdDbObjectId DimensionStyleId(const OdDbDatabase* database);
};
