// Naming, copying and cleaning of the files behind level backgrounds.

#include <base/files.h>
#include <base/text.h>
#include <cadhost/backgrounds/background_utilities.h>

#include <coreentities/database/database.h>
#include <coreentities/levels/level_object.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/xref.h>
#include <drawkit/entities/raster_image.h>

#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>

#include "cadhost/backgrounds/drawing_cleanup.h"

const OdString KyBkGroundUtilites::kFolder = u"KyBackgrounds";
const OdString KyBkGroundUtilites::kExtension = u"bkgr";
const OdString KyBkGroundUtilites::kLevelTag = u"KYLevel";
const OdString KyBkGroundUtilites::kBackgroundTag = u"KYBkGrnd";

namespace {

namespace fs = std::filesystem;

OdString decimal(const OdDbObjectId& id) { return OdString::format(u"%u", std::uint64_t{id.getHandle()}); }

// The text after the last dot, lower-cased; empty when the dot leads or ends the name, or there is none.
OdString extensionOf(const OdString& path) {
  const std::size_t separator = path.find_last_of(u"\\/");
  const std::size_t nameStart = separator == OdString::npos ? 0 : separator + 1;
  const std::size_t dot = path.rfind(u'.');
  if (dot == OdString::npos || dot <= nameStart || dot + 1 >= path.size()) return {};
  return path.mid(dot + 1).toLower();
}

bool isDrawingExtension(const OdString& extension) { return extension == u"dwg" || extension == u"dxf"; }

// The handles in "KYLevel<L>_KYBkGrnd<B>.bkgr", or false for any other name.
bool parseBackgroundFileName(const std::u16string& name, std::uint64_t& level, std::uint64_t& background) {
  const std::u16string levelTag = KyBkGroundUtilites::kLevelTag;
  const std::u16string backgroundTag = u"_" + KyBkGroundUtilites::kBackgroundTag;
  const std::u16string extension = u"." + KyBkGroundUtilites::kExtension;
  const std::size_t p1 = name.find(levelTag);
  const std::size_t p2 = name.find(backgroundTag);
  const std::size_t p3 = name.find(extension);
  if (p1 == std::u16string::npos || p2 == std::u16string::npos || p3 == std::u16string::npos) return false;
  if (!(p1 + levelTag.size() < p2 && p2 + backgroundTag.size() < p3)) return false;
  const auto number = [](std::u16string_view digits, std::uint64_t& value) {
    const std::string narrow(digits.begin(), digits.end());
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    return error == std::errc() && end == narrow.data() + narrow.size();
  };
  const std::u16string_view view(name);
  return number(view.substr(p1 + levelTag.size(), p2 - p1 - levelTag.size()), level) &&
         number(view.substr(p2 + backgroundTag.size(), p3 - p2 - backgroundTag.size()), background);
}

bool isLive(const KyDbDatabase& database, std::uint64_t handle) {
  const OdDbObjectId id = database.getOdDbObjectId(handle);
  return id.isValid() && id.openObject(OdDb::kForRead);
}

}  // namespace

OdString KyBkGroundUtilites::BackgroundName(const OdDbObjectId& levelId, const OdDbObjectId& backgroundId) {
  return u"[" + kLevelTag + decimal(levelId) + u"_" + kBackgroundTag + decimal(backgroundId) + u"]";
}

OdString KyBkGroundUtilites::Import(const OdString& source, const OdString& folder, const OdDbObjectId& levelId,
                                    const OdDbObjectId& backgroundId, OdString& name) {
  name.clear();
  if (source.isEmpty() || folder.isEmpty() || levelId.isNull() || backgroundId.isNull()) return {};
  if (!base::isValidUtf16(source) || !base::isValidUtf16(folder)) return {};

  std::error_code error;
  const fs::path directory = base::toPath(folder + u"\\" + kFolder);
  if (!fs::is_directory(directory, error) && !fs::create_directory(directory, error)) return {};

  name = BackgroundName(levelId, backgroundId);
  const OdString relativePath = kFolder + u"\\" + name.mid(1, name.size() - 2) + u"." + kExtension;
  const OdString copy = folder + u"\\" + relativePath;
  if (!fs::copy_file(base::toPath(source), base::toPath(copy), fs::copy_options::overwrite_existing, error)) return {};

  if (!isDrawingExtension(extensionOf(source))) return relativePath;
  return cadhost::cleanBackgroundDrawing(copy) ? relativePath : OdString();
}

bool KyBkGroundUtilites::RemoveXrefBlkTblRecord(const OdDbObjectId& blockId) {
  if (blockId.isNull()) return false;
  const OdDbBlockTableRecordPtr block = blockId.openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
  if (!block) return false;
  if (block->xrefStatus() != OdDb::kXrfNotAnXref) {
    OdDbXRefMan::unload(block.get());
    OdDbXRefMan::detach(block.get());
  }
  block->erase(true);
  return true;
}

bool KyBkGroundUtilites::RemoveImageDef(const OdDbObjectId& definitionId) {
  if (definitionId.isNull()) return false;
  const OdDbRasterImageDefPtr definition = definitionId.openAs<OdDbRasterImageDef>(OdDb::kForWrite);
  if (!definition) return false;
  if (definition->isLoaded()) definition->unload();
  definition->erase(true);
  return true;
}

bool KyBkGroundUtilites::RemoveTempBkGrndFiles(KyDbDatabase* database) {
  if (!database) return false;
  const OdString workingDirectory = database->kyWorkingDirectory();
  if (workingDirectory.isEmpty()) return false;
  std::error_code error;
  const fs::path directory = base::toPath(workingDirectory + u"\\" + kFolder);
  if (!fs::is_directory(directory, error)) return false;

  const std::u16string wanted = u"." + kExtension;
  std::vector<fs::directory_entry> copies;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::u16string name = base::fromPath(it->path().filename());
    if (name.size() > wanted.size() && name.ends_with(wanted)) copies.push_back(*it);
  }
  if (copies.empty()) return false;

  try {
    for (const fs::directory_entry& entry : copies) {
      if (entry.is_directory(error)) continue;
      std::uint64_t level = 0;
      std::uint64_t background = 0;
      if (!parseBackgroundFileName(base::fromPath(entry.path().filename()), level, background)) continue;
      if (isLive(*database, level) && isLive(*database, background)) continue;
      fs::remove(entry.path(), error);  // A file that stays is found again by the next cleaning.
    }
  } catch (...) {
    // Files not visited yet stay for the next cleaning.
  }
  return true;
}
