#pragma once

#include <base/export.h>
#include <cadhost/commands/objects_command.h>

#include <cstdint>

class KyView;

/// A background picture on its way into the drawing: what the picture commands hand to the interactive placement,
/// and what comes back from it.
struct KyRasterImagePlacement {
  OdDbObjectId imageDefId;
  OdDbObjectId imageId;
  OdGePoint3d origin;  ///< The lower left corner; written back.
  OdGeVector3d u;      ///< Width and height before scaling.
  OdGeVector3d v;
  double scaleFactor = 0.0;  ///< Written back.
  OdGePoint3d refStart;      ///< The line of known length; read when editing, and written back.
  OdGePoint3d refEnd;
};

/// The object command of the base logic module (`KyBaseCommandType`): sections, the background drawing or picture of
/// a level and the calibration of a picture, and clearing the selection. It asks for its points in a level view, and
/// each creation is one undo step that is taken back whole when it is abandoned or fails. Its errors are shown to the
/// user in a message box and never leave it; keywords and cancels end it quietly.
class DUCT_API KyBaseObjectsCommand : public KyObjectsCommand {
 public:
  KyZAMModuleType moduleType() const override { return KyZAMModuleType::BaseLogic; }

 protected:
  void executeCommandType(std::uint16_t commandType, const OdDbObjectId& objectId) override;

 private:
  class UndoGuard;

  void insertSection();
  void insertBlockRefBackground();
  void insertRasterImageBackground();
  void calibrateRasterImage();
  /// Asks for the place of the picture and for its line of known length, or in `editMode` lets the ends of the line
  /// be moved, until the user confirms with both lengths given. Keywords other than "KYCANCEL" are asked again.
  /// Gives true when confirmed; a cancel is thrown, and takes back the run's undo step.
  bool placeRasterImage(KyRasterImagePlacement& placement, KyView* view, bool editMode);

  /// Clears the selection and gives the active view, which must be a level view; else throws the text of
  /// `noLevelViewKey`.
  KyView* requireLevelView(const char16_t* noLevelViewKey);
  /// Whether a point that arrives now comes from a level view.
  bool isLevelViewActive() const;
};
