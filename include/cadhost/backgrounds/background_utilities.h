#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/runtime/string.h>

class KyDbDatabase;

/// The files behind level backgrounds. A background never refers to the file the designer chose: that file is copied
/// into a folder beside the drawing, under a name made of the level's and the background's handles, so the drawing
/// owns all it refers to and can find the copies nobody uses any more.
class DUCT_API KyBkGroundUtilites {
 public:
  /// The folder, under the drawing's working directory, that holds the copies.
  static const OdString kFolder;
  /// The extension of every copy, whatever its source.
  static const OdString kExtension;
  static const OdString kLevelTag;
  static const OdString kBackgroundTag;

  /// "[KYLevel<level handle>_KYBkGrnd<background handle>]", both in decimal.
  static OdString BackgroundName(const OdDbObjectId& levelId, const OdDbObjectId& backgroundId);

  /// Copies `source` into the backgrounds folder of `folder`, overwriting an earlier copy of the same background, and
  /// gives the copy's path relative to `folder`. A drawing (by its extension, dwg or dxf in any case) is flattened
  /// onto z = 0, purged, and written back as a drawing file; anything else is taken as a picture and only copied.
  /// `name` gets the background name as soon as the ids are known, also when a later step fails. Missing input, a
  /// path that is not valid UTF-16, a folder that cannot be made, a failed copy and an unreadable drawing give the
  /// empty path; errors of the kit while the drawing is processed pass on as OdError. The copy stays behind then, for
  /// a later cleaning.
  static OdString Import(const OdString& source, const OdString& folder, const OdDbObjectId& levelId,
                         const OdDbObjectId& backgroundId, OdString& name);

  /// Unloads, detaches and erases an external-reference block (or erases an ordinary one). False for the null id and
  /// for anything that is not a block.
  static bool RemoveXrefBlkTblRecord(const OdDbObjectId& blockId);
  /// Unloads and erases an image definition. False for the null id and for anything else.
  static bool RemoveImageDef(const OdDbObjectId& definitionId);

  /// Deletes the copies whose level or background is gone or erased. Files whose names are not background names are
  /// left alone. False when the drawing has no working directory or no backgrounds folder, or the folder holds no
  /// copies. A failure on one file ends the scan quietly.
  static bool RemoveTempBkGrndFiles(KyDbDatabase* database);
};
