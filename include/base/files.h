#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace base {

// Drawings store paths with backslashes, so either separator is taken.
std::filesystem::path toPath(std::u16string_view path);
std::u16string fromPath(const std::filesystem::path& path);

// The whole file. Throws std::system_error.
std::string readFile(const std::filesystem::path& path);

// Writes beside the target, flushes and renames over it, keeping the target's permissions and following a link.
// Throws std::system_error, and then the old file is whole and nothing is left beside it.
// The temporary file is "<name>.<thread id>.tmp". One that a killed process left is removed by the next write of the
// same target; one that another write still holds is left alone.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace base
