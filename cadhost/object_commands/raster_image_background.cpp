// Placing a picture as the background of the current level, and calibrating the scale of one.

#include <base/text.h>
#include <cadhost/api/base_commands.h>
#include <cadhost/backgrounds/background_utilities.h>
#include <cadhost/commands/messages.h>
#include <cadhost/commands/zoom.h>
#include <cadhost/document/document.h>
#include <cadhost/object_commands/base_objects_command.h>
#include <cadhost/service/service.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/backgrounds/raster_image_entity.h>
#include <coreentities/database/database.h>
#include <coreentities/helpers/scope_guards.h>
#include <coreentities/levels/level_object.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/graphics/raster_services.h>

#include <algorithm>
#include <optional>

namespace {

constexpr char16_t kRasterServices[] = u"RxRasterServices";

// The module is loaded on request, and a failure is thrown with its name, so callers need not test
// for null.
OdRxRasterServicesPtr rasterServices() {
  const OdRxModulePtr module = odrxDynamicLinker()->loadModule(kRasterServices);
  if (!module) throw OdError(OdString::format(cadhost::localized(u"strKyCadErrCantLoadModule"), kRasterServices));
  return module;
}

OdError invalidImage() { return OdError(cadhost::localized(u"strKyCadErrInvalidRasterImage")); }

// The size of the picture in drawing units, at its own resolution; a file that gives none counts a pixel as a unit.
OdGeVector2d sizeOf(const OdGiRasterImage& image) {
  // A resolution below 1 counts as 1, which also keeps zero out of the division: 3000 pixels at
  // 150 per unit give 20 units, at resolution 0 they give 3000. A picture with no pixels still
  // gives a size of 0, which the insertion refuses.
  const OdGiRasterImage::Resolution resolution = image.defaultResolution();
  return {image.pixelWidth() / std::max(resolution.x, 1.0), image.pixelHeight() / std::max(resolution.y, 1.0)};
}

// A reference point moved with the picture when that is scaled about its origin, on the XY plane.
OdGePoint2d scaledAbout(const OdGePoint3d& origin, double scale, const OdGePoint3d& point) {
  // With the origin at x = 10 and a scale of 2, a point at x = 15 moves to x = 20. The z value is
  // dropped, as the reference line is stored in two dimensions.
  const OdGePoint3d scaled = origin + (point - origin) * scale;
  return {scaled.x, scaled.y};
}

// Gives the picture the size and the reference line that the placement ended with.
void applyPlacement(KyBaseRasterImageEntity& image, const KyRasterImagePlacement& placement) {
  // Run this only after placeRasterImage has filled in the scale, which both callers start at 0.
  // The edges and the line grow by the same factor: a line drawn 4 units long and stated to be 10
  // gives 2.5, so an edge of 20 becomes 50 and the stored line becomes 10 long.
  const double scale = placement.scaleFactor;
  image.setOrientation(placement.origin, placement.u * scale, placement.v * scale);
  image.kySetRefLine(scaledAbout(placement.origin, scale, placement.refStart),
                     scaledAbout(placement.origin, scale, placement.refEnd));
}

}  // namespace

// Works in the order the objects depend on each other: a picture entity is appended to get an id,
// the file is imported under that id, its definition goes into the image dictionary, the user
// places a preview, and the result is then written to the entity.
void KyBaseObjectsCommand::insertRasterImageBackground() {
  KyView* placementView = requireLevelView(u"strCmdCreateRasterImage_NoLevelsViewActive");
  const OdDbObjectId levelId = getCurrentLevelId();
  if (levelId.isNull()) return;
  const KyBaseLevelObjectPtr level = levelId.openAs<KyBaseLevelObject>(OdDb::kForWrite);
  if (!level) throw OdError(cadhost::localized(u"strCmdCreateRasterImage_NoLevelSelected"));
  // The mark is set ahead of the erase below, so that the removal of the old background comes
  // after it like the rest of the changes.
  MarkUndoRecord();

  // The question is asked only if the level's background id opens; a level without one goes
  // straight on.
  if (const OdDbObjectPtr old = level->backgroundId().openObject(OdDb::kForWrite)) {
    const DialogResult answer = g_KyZAMBaseService.kyShowMessageBox(
        cadhost::localized(u"strCmdCreateRasterImage_BackgroundAlreadyPresent"),
        cadhost::localized(u"strCommandExecute_Caption"), MessageBoxButtons::OkCancel, MessageBoxIcon::Warning);
    if (answer == DialogResult::Cancel) return;
    old->erase(true);
  }

  useDefaultParameters(KyBaseCommandType::InsertRasterImage);
  auto* parameters = KyBaseRasterImageEntityDataList::cast(this->parameters());
  if (!parameters) throw OdError(OdResult::kInvalidInput);
  // Set before the dialog and the notification, so that both work with a record that already names
  // its level.
  parameters->data.levelHandle = levelId.getHandle();
  if (GetParametersByDialog(false) != DialogResult::Ok) return;
  NotifyParameters();
  useDefaultOptions(KyBaseCommandType::InsertRasterImage);
  NotifyOptions();
  const OdString path(base::textOf(parameters->data.filePath));
  // A path that is not valid UTF-16 names no file.
  if (path.isEmpty() || !base::isValidUtf16(path))
    throw OdError(cadhost::localized(u"strCmdCreateRasterImage_InvalidFilePath"));
  // Fetched before the new entity is appended, so that a missing module throws while model space
  // is still untouched.
  const OdRxRasterServicesPtr services = rasterServices();

  KyDbDatabase* drawing = database();
  OdDbObjectId imageId;
  {
    // The new picture stays hidden until it is closed.
    std::optional<KyVisibilitySaver> hidden;
    {
      // The inner scope ends the entity's pointer, and so closes it, while the saver in the outer
      // scope still lives; the saver is then destroyed with the entity already closed. It is an
      // optional because the id it needs exists only after the append.
      const KyBaseRasterImageEntityPtr image = KyBaseRasterImageEntity::createObject();
      image->setOwnedLevelId(levelId);
      image->setDatabaseDefaults(drawing);
      imageId =
          OdDbBlockTableRecordPtr(drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(image);
      hidden.emplace(imageId, OdDb::kInvisible);
    }
  }
  OdString name;
  // The import comes after the append because it takes the entity's id. It returns a path relative
  // to the working directory, hence the join below, and hands back through its last argument the
  // name used as the dictionary key.
  const OdString storedPath = KyBkGroundUtilites::Import(path, drawing->kyWorkingDirectory(), levelId, imageId, name);
  const OdGiRasterImagePtr picture =
      services->loadRasterImage(OdString::format(u"%ls\\%ls", drawing->kyWorkingDirectory(), storedPath));
  if (!picture) throw invalidImage();

  const OdDbDictionaryPtr images = drawing->getImageDictionaryId(true).openAs<OdDbDictionary>(OdDb::kForWrite);
  if (!images) throw OdError(cadhost::localized(u"strKyCadErrNoImageDictionary"));
  // Checked first because setAt would replace an entry of the same name, and with it the
  // definition that other pictures may use.
  if (images->has(name)) throw OdError(cadhost::localized(u"strKyCadErrImageDictionaryAlreadyDefined"));
  const OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
  definition->setSourceFileName(storedPath);
  definition->setImage(picture);
  const OdDbObjectId definitionId = images->setAt(name, definition);

  const double z = level->ucsOriginZcoord();
  const OdGeVector2d size = sizeOf(*picture);
  // A picture without width or height could be neither zoomed to nor scaled.
  if (size.x == 0.0 || size.y == 0.0) throw invalidImage();
  const OdDbObjectId viewportId = placementView->gsView() ? placementView->viewportId() : OdDbObjectId();
  // The zoomed area is twice the picture each way: a 20 by 10 picture gets (0, 0) to (40, 20) and
  // fills its lower left quarter, which leaves room to move it.
  zoomViewportToExtents(viewportId, OdGePoint3d(0.0, 0.0, z), OdGePoint3d(2.0 * size.x, 2.0 * size.y, z));

  // The scale and the two reference points are only starting values here; placeRasterImage
  // overwrites them, along with the origin. The edges keep their unscaled length throughout.
  KyRasterImagePlacement placement{.imageDefId = definitionId,
                                   .imageId = imageId,
                                   .origin = {0.0, 0.0, z},
                                   .u = OdGeVector3d(size.x, 0.0, 0.0),
                                   .v = OdGeVector3d(0.0, size.y, 0.0),
                                   .scaleFactor = 0.0,
                                   .refStart = OdGePoint3d::kOrigin,
                                   .refEnd = OdGePoint3d::kOrigin};
  // Returns only once the user has confirmed, since a cancel leaves as an exception. The level is
  // therefore linked to the picture below only for a confirmed placement.
  placeRasterImage(placement, placementView, false);

  const KyBaseRasterImageEntityPtr image = imageId.safeOpenObject(OdDb::kForWrite);
  image->setOriginalFilePath(path);
  level->setBackgroundId(imageId);
  image->setImageDefId(definitionId);
  image->setDisplayOpt(OdDbRasterImage::kShow, true);
  image->setDisplayOpt(OdDbRasterImage::kShowUnAligned, true);
  image->setDisplayOpt(OdDbRasterImage::kTransparent, false);
  // Follows setImageDefId because the whole-image boundary is taken from the size of the defined
  // picture.
  image->setClipBoundaryToWholeImage();
  image->setDisplayOpt(OdDbRasterImage::kClip, true);
  applyPlacement(*image, placement);
  image->kySetItemData(parameters);
}

void KyBaseObjectsCommand::calibrateRasterImage() {
  KyView* view = document() ? document()->viewsManager().ActiveKyView() : nullptr;
  if (!view || view->ViewType() != ViewType::Level) {
    throw OdError(cadhost::localized(u"strCmdCalibrateRasterImage_NoLevelsViewActive"));
  }
  setParameters(makeRecord<KyBaseRasterImageEntityDataList>());
  auto* parameters = KyBaseRasterImageEntityDataList::cast(this->parameters());
  GetParameters();
  // The handle is read after GetParameters, as the record set above is a fresh one.
  const OdDbObjectId imageId = database()->getOdDbObjectId(parameters->objectHandle);
  KyRasterImagePlacement placement;
  {
    // Opened for reading in a scope of its own, so that it is closed before the picture is hidden
    // and later opened for writing.
    const KyBaseRasterImageEntityPtr image = imageId.openAs<KyBaseRasterImageEntity>();
    if (!image) throw OdError(cadhost::localized(u"strCmdCalibrateRasterImage_RasterImageNotSelected"));
    ClearSelection();
    NotifyParameters();
    useDefaultOptions(KyBaseCommandType::CalibrateRasterImage);
    NotifyOptions();

    const OdDbRasterImage::Orientation orientation = image->orientation();
    // The reference line is stored flat, so its points are lifted to the height of the picture's
    // origin.
    const auto onOrigin = [&](const OdGePoint2d& point) { return OdGePoint3d(point.x, point.y, orientation.origin.z); };
    // The edges are those of the picture as it stands, so the scale is relative to its current
    // size: calibrating again with an unchanged line and length gives 1.
    placement = {.imageDefId = image->imageDefId(),
                 .imageId = imageId,
                 .origin = orientation.origin,
                 .u = orientation.u,
                 .v = orientation.v,
                 .scaleFactor = 0.0,
                 .refStart = onOrigin(image->kyRefLineStartPoint()),
                 .refEnd = onOrigin(image->kyRefLineEndPoint())};
  }
  // The drawing's picture gives way to the preview until the end.
  const KyVisibilitySaver hidden(imageId, OdDb::kInvisible);
  placeRasterImage(placement, view, true);

  // Declared after the visibility saver and so destroyed before it: the picture is closed by the
  // time its visibility is given back.
  const KyBaseRasterImageEntityPtr image = imageId.safeOpenObject(OdDb::kForWrite);
  applyPlacement(*image, placement);
  image->kySetItemData(parameters);
}
