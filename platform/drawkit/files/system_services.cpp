#include <base/files.h>
#include <base/text.h>
#include <drawkit/files/system_services.h>
#include <drawkit/runtime/lifecycle.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/drawkit/files/open_file.h"

namespace {

// The path as the text of an error shows it: a lone surrogate becomes U+FFFD, so that the text is valid.
[[noreturn]] void fail(OdResult code, const OdString& path, const OdString& reason) {
  const OdString what = code == OdResult::kCannotWriteFile ? u"Cannot write \"" : u"Cannot open \"";
  throw OdError(code, what + base::ToWideString(base::ToUtf8String(path)) + u"\": " + reason);
}

// Writing renames a new file over the old one, which would put a regular file in place of a pipe or a device.
void requireNothingButAFileAt(const OdString& path) {
  std::error_code ignored;
  const std::filesystem::file_status status = std::filesystem::status(base::toPath(path), ignored);
  if (exists(status) && !is_regular_file(status)) fail(OdResult::kCannotWriteFile, path, u"it is not a file");
}

// Small enough to stay in the caches while a piece is decoded, large enough for few reads.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

// Reads the file in pieces, or whole once asked for its bytes; holds them whole only then, or while it is written.
class FileStream : public OdStreamBuf {
 public:
  FileStream(OdString path, std::optional<base::ReadableFile> file, bool writable)
      : path_(std::move(path)), file_(std::move(file)), writable_(writable) {}

  OdString fileName() const override { return path_; }
  std::string_view bytes() const override {
    readWhole();
    return bytes_;
  }
  std::size_t pieceSize() const override { return file_ ? kPieceSize : SIZE_MAX; }
  std::uint64_t size() const override { return file_ ? file_->size() : bytes_.size(); }
  std::string_view readPiece(std::uint64_t offset, std::size_t size, std::string& room) const override {
    if (!file_) return OdStreamBuf::readPiece(offset, size, room);
    room.resize(offset < file_->size() ? std::min<std::uint64_t>(size, file_->size() - offset) : 0);
    try {
      // A file that has shrunk since it was opened gives fewer.
      room.resize(file_->readAt(offset, room));
    } catch (const std::system_error& error) {
      fail(OdResult::kCannotOpenFile, path_, OdString::fromUtf8(error.code().message()));
    }
    return room;
  }

  void putBytes(std::string_view bytes) override {
    readWhole();
    bytes_ += bytes;
  }
  void takeBytes(std::string bytes) override {
    readWhole();
    if (bytes_.empty()) {
      bytes_ = std::move(bytes);
    } else {
      bytes_ += bytes;
    }
  }
  void truncate() override {
    file_.reset();
    bytes_.clear();
  }

  void flush() override {
    readWhole();
    writeAtomically([&](const Sink& put) { put(bytes_); });
  }

  // A drawing of 100,000 elements is some 60 MB: built whole in memory, it took fresh pages from the system at each
  // save, which cost more than writing them.
  void replaceAndFlush(const std::function<void(const Sink&)>& produce) override {
    writeAtomically(produce);
    file_.reset();
    bytes_ = {};
  }

 private:
  void readWhole() const {
    if (!file_) return;
    try {
      bytes_ = file_->readAll();
    } catch (const std::system_error& error) {
      fail(OdResult::kCannotOpenFile, path_, OdString::fromUtf8(error.code().message()));
    }
    file_.reset();
  }

  void writeAtomically(const std::function<void(const Sink&)>& produce) const {
    if (!writable_) fail(OdResult::kCannotWriteFile, path_, u"it is open for reading only");
    try {
      base::writeFileAtomicallyInPieces(base::toPath(path_), produce);
    } catch (const std::system_error& error) {
      // What took the name since the file was created is left as it is.
      requireNothingButAFileAt(path_);
      fail(OdResult::kCannotWriteFile, path_, OdString::fromUtf8(error.code().message()));
    }
  }

  OdString path_;
  // Until the bytes are asked for whole.
  mutable std::optional<base::ReadableFile> file_;
  mutable std::string bytes_;
  bool writable_;
};

base::ReadableFile fileAt(const OdString& path) {
  try {
    const std::filesystem::path file = base::toPath(path);
    // A stored path may name a device or a pipe, which would never end.
    const std::filesystem::file_status status = std::filesystem::status(file);
    if (is_directory(status)) fail(OdResult::kCannotOpenFile, path, u"it is a folder");
    if (exists(status) && !is_regular_file(status)) fail(OdResult::kCannotOpenFile, path, u"it is not a file");
    base::ReadableFile opened(file);
    // It was replaced between the look and the open.
    if (!opened.isRegular()) fail(OdResult::kCannotOpenFile, path, u"it is not a file");
    return opened;
  } catch (const std::system_error& error) {
    fail(OdResult::kCannotOpenFile, path, OdString::fromUtf8(error.code().message()));
  }
}

void requireName(const OdString& path) {
  if (path.empty()) fail(OdResult::kCannotOpenFile, path, u"the path is empty");
  drawkit::requireValidPath(path);
}

void checkPlaceFor(const OdString& path) {
  const std::filesystem::path file = base::toPath(path);
  std::error_code ignored;
  if (is_directory(file, ignored)) fail(OdResult::kCannotOpenFile, path, u"it is a folder");
  if (file.has_parent_path() && !is_directory(file.parent_path(), ignored)) {
    fail(OdResult::kCannotOpenFile, path, u"there is no such folder");
  }
}

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdStreamBuf);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdRxSystemServices);

void drawkit::requireValidPath(const OdString& path) {
  if (!base::isValidUtf16(path)) fail(OdResult::kCannotOpenFile, path, u"the path is not valid UTF-16");
}

void drawkit::requirePlaceForFile(const OdString& path) {
  requireName(path);
  checkPlaceFor(path);
}

OdStreamBufPtr OdRxSystemServices::createFile(const OdString& path, std::uint32_t access, Oda::FileShareMode /*share*/,
                                              Oda::FileCreationDisposition disposition) {
  requireName(path);
  std::optional<base::ReadableFile> file;
  if (disposition == Oda::kCreateAlways) {
    checkPlaceFor(path);
    requireNothingButAFileAt(path);
  } else {
    file.emplace(fileAt(path));
  }
  return drawkit::create<FileStream>(path, std::move(file), (access & Oda::kFileWrite) != 0);
}

OdStreamBufPtr drawkit::openForReading(const OdString& path) {
  if (OdRxSystemServices* services = odrxSystemServices()) return services->createFile(path);
  return OdStaticRxObject<OdRxSystemServices>().createFile(path);
}
