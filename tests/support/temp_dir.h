#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

// A fresh directory that goes, with all it holds, when this object does.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // The directory, or a name in it, as the exported functions take it.
  std::u16string wide(std::string_view name = {}) const;

 private:
  std::filesystem::path path_;
};

}  // namespace support
