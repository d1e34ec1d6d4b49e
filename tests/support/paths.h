#pragma once

#include <filesystem>
#include <string_view>

namespace support {

std::filesystem::path sourceDir();
std::filesystem::path buildDir();

// Where a test leaves a picture for a person to look at: <build>/pictures/<name>.png.
std::filesystem::path picturePath(std::string_view name);

}  // namespace support
