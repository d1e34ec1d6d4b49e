#pragma once

#include <ductnet/exports.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "host/script/player.h"

namespace support {

// The office of the examples, as ducthost draws it, saved as "office.drawing" in the folder. Throws when the script
// does not play through.
void drawOffice(const std::filesystem::path& folder);

// The office drawing of a folder opened with its catalogues and project values, as a host opens it, and calculated
// through the export with the sample fittings. One at a time: it runs the core.
class OfficeSession {
 public:
  explicit OfficeSession(const std::filesystem::path& folder);
  ~OfficeSession();

  KyDocument* document() const { return player_->document(); }
  // The text of an error is left in `error`.
  ComputeResults compute();
  std::u16string error;

 private:
  std::ostringstream output_;
  std::unique_ptr<script::Player> player_;
};

// How many rows each table of the folder's calculation store holds. Throws when the file is not a sound SQLite file.
std::map<std::string, std::int64_t> storedRowCounts(const std::filesystem::path& folder);

}  // namespace support
