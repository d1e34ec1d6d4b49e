#include <base/files.h>

#include <base/scope_exit.h>
#include <base/text.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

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

// Makes a rename survive a power cut. Not every file system can, and the data is safe either way.
void flushDirectoryOf(const fs::path& path) {
  const int directory = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
  if (directory < 0) return;
  ::fsync(directory);
  ::close(directory);
}

}  // namespace

fs::path toPath(std::u16string_view path) {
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

void writeFileAtomically(const fs::path& path, std::string_view bytes) {
  std::error_code unresolved;
  fs::path target = fs::canonical(path, unresolved);
  if (unresolved) target = path;

  // A rename would replace a file that its owner has protected against writing.
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && ::access(target.c_str(), W_OK) != 0) fail("Cannot write", path);

  const fs::path temporary = target.native() + "." + std::to_string(::gettid()) + ".tmp";
  ::unlink(temporary.c_str());
  const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (file < 0) fail("Cannot write", path);
  const ScopeExit closeFile([&] { ::close(file); });
  ScopeExit removeTemporary([&] { ::unlink(temporary.c_str()); });

  if (exists) ::fchmod(file, old.st_mode & 0777);
  if (!writeAll(file, bytes) || ::fsync(file) != 0) fail("Cannot write", path);
  if (::rename(temporary.c_str(), target.c_str()) != 0) fail("Cannot replace", path);
  removeTemporary.dismiss();
  flushDirectoryOf(target);
}

}  // namespace base
