#include <base/files.h>

#include <base/scope_exit.h>
#include <base/text.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace base {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const char* action, const fs::path& path) {
  const int error = errno;
  throw std::system_error(error, std::generic_category(), std::string(action) + " " + path.string());
}

bool writeAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(written);
  }
  return true;
}

constexpr std::string_view kTemporarySuffix = ".tmp";

fs::path temporaryFor(const fs::path& target) {
  return target.native() + "." + std::to_string(::gettid()) + std::string(kTemporarySuffix);
}

// The name of a temporary file beside the target: its name, a dot, a thread id and ".tmp".
bool isTemporaryOf(std::string_view name, std::string_view targetName) {
  if (!name.starts_with(targetName) || !name.ends_with(kTemporarySuffix)) return false;
  name.remove_prefix(targetName.size());
  name.remove_suffix(kTemporarySuffix.size());
  if (name.size() < 2 || name.front() != '.') return false;
  return std::ranges::all_of(name.substr(1), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer holds a lock on its temporary file until it has renamed or removed it. The lock goes with the process, so
// a killed save leaves a file that anyone can lock.
int createTemporary(const fs::path& temporary) {
  for (;;) {
    ::unlink(temporary.c_str());
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0) return file;
    struct stat status;
    // A file system without locks still takes the write; then nothing is ever taken for left over.
    if (::flock(file, LOCK_EX) != 0 || (::fstat(file, &status) == 0 && status.st_nlink > 0)) return file;
    // Another save took it for left over in the instant before it was locked.
    ::close(file);
  }
}

// Removes the temporary files of saves of the target that were killed, and leaves those still being written.
void removeLeftTemporaries(const fs::path& target) {
  const std::string targetName = target.filename().string();
  std::error_code error;
  for (fs::directory_iterator entry(target.has_parent_path() ? target.parent_path() : ".", error), end;
       !error && entry != end; entry.increment(error)) {
    const fs::path& path = entry->path();
    if (!isTemporaryOf(path.filename().native(), targetName)) continue;
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (file < 0) continue;
    const ScopeExit closeFile([&] { ::close(file); });
    struct stat held, named;
    if (::flock(file, LOCK_EX | LOCK_NB) != 0 || ::fstat(file, &held) != 0 || ::lstat(path.c_str(), &named) != 0) {
      continue;
    }
    // The name may have gone to a newer file between the open and the lock.
    if (held.st_dev == named.st_dev && held.st_ino == named.st_ino) ::unlink(path.c_str());
  }
}

// Makes a rename survive a power cut. Not every file system can, and the data is safe either way.
void flushDirectoryOf(const fs::path& path) {
  const int directory = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
  if (directory < 0) return;
  ::fsync(directory);
  ::close(directory);
}

}  // namespace

InvalidPath::InvalidPath(std::u16string_view path)
    : std::system_error(std::make_error_code(std::errc::illegal_byte_sequence)),
      text_("The path \"" + ToUtf8String(path) + "\" is not valid UTF-16") {}

fs::path toPath(std::u16string_view path) {
  if (!isValidUtf16(path)) throw InvalidPath(path);
  std::string bytes = ToUtf8String(path);
  std::ranges::replace(bytes, '\\', '/');
  return bytes;
}

std::u16string fromPath(const fs::path& path) { return ToWideString(path.native()); }

std::string readFile(const fs::path& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) fail("Cannot open", path);
  const ScopeExit closeFile([&] { ::close(file); });

  std::string bytes;
  if (struct stat status; ::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) bytes.reserve(status.st_size);
  for (char block[1 << 16];;) {
    const ssize_t count = ::read(file, block, sizeof block);
    if (count == 0) return bytes;
    if (count > 0) bytes.append(block, count);
    if (count < 0 && errno != EINTR) fail("Cannot read", path);
  }
}

ReadableFile::ReadableFile(const fs::path& path) : path_(path), file_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (file_ < 0) fail("Cannot open", path);
  if (struct stat status; ::fstat(file_, &status) == 0 && S_ISREG(status.st_mode)) {
    regular_ = true;
    size_ = status.st_size;
  }
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : path_(std::move(other.path_)),
      file_(std::exchange(other.file_, -1)),
      regular_(other.regular_),
      size_(other.size_) {}

ReadableFile::~ReadableFile() {
  if (file_ >= 0) ::close(file_);
}

std::size_t ReadableFile::readAt(std::uint64_t offset, std::span<char> into) const {
  std::size_t filled = 0;
  while (filled < into.size()) {
    const ssize_t count = ::pread(file_, into.data() + filled, into.size() - filled, offset + filled);
    if (count == 0) break;
    if (count > 0) filled += count;
    if (count < 0 && errno != EINTR) fail("Cannot read", path_);
  }
  return filled;
}

std::string ReadableFile::readAll() const {
  std::string bytes(size_, '\0');
  bytes.resize(readAt(0, bytes));
  // It may have grown since it was opened.
  for (char block[1 << 16];;) {
    const std::size_t count = readAt(bytes.size(), block);
    if (count == 0) return bytes;
    bytes.append(block, count);
  }
}

void writeFileAtomically(const fs::path& path, std::string_view bytes) {
  writeFileAtomicallyInPieces(path, [&](const ByteSink& put) { put(bytes); });
}

void writeFileAtomicallyInPieces(const fs::path& path, const std::function<void(const ByteSink&)>& produce) {
  std::error_code unresolved;
  fs::path target = fs::canonical(path, unresolved);
  if (unresolved) target = path;

  // A rename would replace a file that its owner has protected against writing, or a folder, a pipe or a device with a
  // regular file.
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    fail("Cannot write", path);
  }
  if (exists && ::access(target.c_str(), W_OK) != 0) fail("Cannot write", path);

  removeLeftTemporaries(target);
  const fs::path temporary = temporaryFor(target);
  const int file = createTemporary(temporary);
  if (file < 0) fail("Cannot write", path);
  const ScopeExit closeFile([&] { ::close(file); });
  ScopeExit removeTemporary([&] { ::unlink(temporary.c_str()); });

  if (exists) ::fchmod(file, old.st_mode & 0777);
  produce([&](std::string_view piece) {
    if (!writeAll(file, piece)) fail("Cannot write", path);
  });
  if (::fsync(file) != 0) fail("Cannot write", path);
  if (::rename(temporary.c_str(), target.c_str()) != 0) fail("Cannot replace", path);
  removeTemporary.dismiss();
  flushDirectoryOf(target);
}

}  // namespace base
