#pragma once

// The kit's own drawing file. docs/drawing-file.md has the layout.

#include <drawkit/database/database.h>
#include <drawkit/files/stream.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace drawkit::container {

inline constexpr std::string_view kMagic = "DRAWKIT\x1A";
inline constexpr std::string_view kFrameMarker = "OBJ\x1E";
inline constexpr std::uint32_t kFormatVersion = 1;
/// Set in the handle of a reference whose object is owned.
inline constexpr std::uint32_t kOwnedBit = 0x8000'0000;

std::uint32_t checksumOf(std::string_view bytes);
/// The checksum of what `crc` was the checksum of, followed by `bytes`.
std::uint32_t continueChecksum(std::uint32_t crc, std::string_view bytes);

/// The checksum of a whole file, worked out from those of its frames, so that their bytes are read only once.
class FileChecksum {
 public:
  void add(std::string_view bytes) { crc_ = continueChecksum(crc_, bytes); }
  /// Bytes of that size and checksum follow.
  void addChecked(std::uint32_t checksum, std::size_t size);
  std::uint32_t value() const { return crc_; }

 private:
  std::uint32_t crc_ = 0;
  std::unordered_map<std::size_t, unsigned long> steps_;
};

/// Hands the file to `put` in pieces of about a megabyte, each made of whole frames.
void write(const OdDbDatabase& database, const std::function<void(std::string_view)>& put);

/// Is told, in words, of each thing that a recovery has to give up.
using LossReport = std::function<void(const OdString&)>;

/// Fills an empty database from the file in `stream`. Without `reportLoss` any damage throws OdError, and the file is
/// read in the stream's pieces; with it, only damage to the objects that every drawing must have, and the file is read
/// whole.
void read(OdDbDatabase& database, const OdStreamBuf& stream, const LossReport& reportLoss);

}  // namespace drawkit::container
