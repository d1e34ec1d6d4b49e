#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace base {

// What toPath throws for a path that is not valid UTF-16 (base::isValidUtf16). Such a path names no file: converted
// anyway, it would name another one, and two of them could name the same. The code is
// std::errc::illegal_byte_sequence, and the text names the path.
class InvalidPath : public std::system_error {
 public:
  explicit InvalidPath(std::u16string_view path);
  const char* what() const noexcept override { return text_.what(); }

 private:
  std::runtime_error text_;
};

// Drawings store paths with backslashes, so either separator is taken. Throws InvalidPath.
std::filesystem::path toPath(std::u16string_view path);
std::u16string fromPath(const std::filesystem::path& path);

// The whole file. Throws std::system_error.
std::string readFile(const std::filesystem::path& path);

// A file open for reading, to be read in pieces: a large file read whole takes fresh pages from the system for all of
// it. Throws std::system_error, "Cannot open" or "Cannot read" and the path.
class ReadableFile {
 public:
  explicit ReadableFile(const std::filesystem::path& path);
  ReadableFile(ReadableFile&& other) noexcept;
  ReadableFile& operator=(ReadableFile&&) = delete;
  ~ReadableFile();

  bool isRegular() const { return regular_; }
  /// The size it had when it was opened.
  std::uint64_t size() const { return size_; }
  /// Fills `into` from `offset` on, and returns how much of it was filled: less only where the file ends.
  std::size_t readAt(std::uint64_t offset, std::span<char> into) const;
  /// From the start to where the file ends now.
  std::string readAll() const;

 private:
  std::filesystem::path path_;
  int file_ = -1;
  bool regular_ = false;
  std::uint64_t size_ = 0;
};

// Writes beside the target, flushes and renames over it, keeping the target's permissions and following a link.
// Throws std::system_error, and then the old file is whole and nothing is left beside it. A target that is there and is
// not a regular file is left as it is: std::errc::is_a_directory for a folder, std::errc::invalid_argument for a pipe,
// a device or a socket.
// The temporary file is "<name>.<thread id>.tmp". One that a killed process left is removed by the next write of the
// same target; one that another write still holds is left alone.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// Takes the pieces of a file's bytes, in order.
using ByteSink = std::function<void(std::string_view)>;
// As writeFileAtomically, with the bytes that `produce` hands to its sink, each piece written as it comes, so that a
// large file is never whole in memory. What `produce` throws is thrown on, and the old file stays whole.
void writeFileAtomicallyInPieces(const std::filesystem::path& path,
                                 const std::function<void(const ByteSink&)>& produce);

}  // namespace base
