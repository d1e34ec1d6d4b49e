// What a document gives to and takes from other programs: DXF files, and layers.

#include <cadhost/document/document.h>
#include <cadhost/document/drawing_files.h>
#include <cadhost/service/service.h>
#include <coreentities/levels/level_object.h>
#include <coreentities/modules/objects_module.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/files/system_services.h>

#include <algorithm>
#include <limits>
#include <set>

#include "cadhost/document/model_space.h"
#include "cadhost/document/viewports.h"

namespace {

// The lower end is lowest(), because min() of a double is the smallest positive value and would
// cut off everything at or below zero.
constexpr KyElevationRange kAllElevations{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()};

// Names the files of an export by level. Whatever the levels are called, each gets its own file in the export's folder.
class LevelFileNames {
 public:
  // Splits the path at its last dot, unless a separator follows that dot. "plans/house.dxf" gives
  // the base "plans/house" and the extension ".dxf", while "plans/v1.2/house" stays whole and has
  // no extension.
  explicit LevelFileNames(const OdString& path) {
    const std::size_t last = path.find_last_of(u"./\\");
    const std::size_t dot = last != OdString::npos && path[last] == u'.' ? last : path.size();
    base_ = path.substr(0, dot);
    extension_ = path.substr(dot);
  }

  // Cleaning can make two names equal: levels "A/B" and "A_B" both become "A_B". The second, with
  // handle 47, is then named "A_B-47". Names already given are remembered here, so one object must
  // serve the whole export.
  OdString pathFor(const KyBaseLevelObject& level) {
    OdString name = level.name();
    std::ranges::replace_if(name, isUnsafeInFileName, u'_');
    while (!taken_.insert(name).second) name += OdString::format(u"-%u", std::uint64_t{level.getDbHandle()});
    return OdString::format(u"%ls-%ls%ls", base_, name, extension_);
  }

 private:
  static bool isUnsafeInFileName(char16_t unit) {
    const bool isControl = unit < 0x20 || (unit >= 0x7F && unit < 0xA0);
    return isControl || unit == u'/' || unit == u'\\';
  }

  OdString base_;
  OdString extension_;
  std::set<OdString> taken_;
};

// Builds a new database for one file and lets the module of each entity write its part between the
// two elevations into it. The id map starts empty for each file, since its ids belong to that one
// target.
void exportRange(const KyDbDatabase& source, const KyElevationRange& range, const OdString& path) {
  // The service keeps the class that was set last, which is KyDbDatabase after a drawing was
  // opened. The target is to be a plain database, so the class is set before it is created.
  g_KyZAMBaseService.setDatabaseClass(OdDbDatabase::desc());
  const OdDbDatabasePtr target = g_KyZAMBaseService.createDatabase(true, OdDb::kMetric);

  KyObjectIdMap ids;
  cadhost::forEachEntity(source, [&](const OdDbEntity& entity) {
    const KyZAMObjectsModule* module = KyZAMObjectsModule::kyGetObjectModule(&entity);
    // Entities that belong to no objects module are left out of the export.
    if (module) module->kyExportEntityToDxf(&entity, target, ids, range.bottom, range.top);
  });
  if (const auto viewport = target->activeViewportId().openAs<OdDbViewportTableRecord>(OdDb::kForWrite)) {
    viewport->setCircleSides(cadhost::kViewportCircleSides);
    viewport->zoomExtents();
  }
  saveDatabaseToFile(target, path, OdDb::kDxf, OdDb::kDxfVersion);
}

void exportLevels(const KyDbDatabase& source, const OdString& path) {
  LevelFileNames names(path);
  for (const OdDbObjectId& id : source.kyGetSortedLevelIds()) {
    const auto level = id.openAs<KyBaseLevelObject>();
    if (level) exportRange(source, level->getAbsoluteClippingElevations(), names.pathFor(*level));
  }
}

// Layer "0" exists in every drawing and "Defpoints" is made by CAD programs for dimensions, so
// neither is taken over. The reserved mark excludes a layer wherever it stands in the name.
bool isImported(const OdString& layerName) {
  return layerName != u"0" && layerName != u"Defpoints" && layerName.find(kReservedLayerMark) == OdString::npos;
}

KyColor colorOf(const OdDbLayerTableRecord& layer) {
  const OdCmColor color = layer.color();
  return makeColor(color.red(), color.green(), color.blue(), layer.transparency().alpha());
}

}  // namespace

bool KyDocument::ExportToDXF(const OdString& path, DxfExportMode mode, char16_t* errorBuffer) {
  return g_KyZAMBaseService.TryOrWriteError(u"ExportToDXF", errorBuffer, [&] {
    requireDrawing();
    // One file per level goes beside the path, so the path itself must be a place for a file, as it is for one file.
    if (mode == DxfExportMode::WholeDrawing || mode == DxfExportMode::FilePerLevel) drawkit::requirePlaceForFile(path);
    if (mode == DxfExportMode::WholeDrawing) exportRange(*database_, kAllElevations, path);
    if (mode == DxfExportMode::FilePerLevel) exportLevels(*database_, path);
  });
}

bool KyDocument::ImportLayers(const OdString& path, char16_t* errorBuffer) {
  return g_KyZAMBaseService.TryOrWriteError(u"ImportLayer", errorBuffer, [&] {
    requireDrawing();
    drawkit::requireValidPath(path);
    if (!fileHasContent(path)) throw OdError(u"Cad file not found!");

    const OdDbDatabasePtr source = readDatabaseFromFile(path);
    const OdDbLayerTablePtr layers = source->getLayerTableId().safeOpenObject();
    for (const OdDbObjectId& id : layers->ids()) {
      const OdDbLayerTableRecordPtr layer = id.safeOpenObject();
      // Just the name and the colour with its transparency are carried over; other properties of
      // the source layer are not read.
      if (isImported(layer->getName())) database_->kyAddLayer(layer->getName(), colorOf(*layer));
    }
  });
}
