#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace support {

// A source file of the repository: its path from the root and its text with the comments blanked out.
struct SourceFile {
  std::string path;
  std::string code;
};

// The .h and .cpp files under each folder, given from the root, in the order of their paths.
std::vector<SourceFile> sourceFilesUnder(const std::vector<std::string>& folders);

// The text with // and /* */ comments replaced by spaces; string literals are kept whole.
std::string withoutComments(const std::string& text);

}  // namespace support
