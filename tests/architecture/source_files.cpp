/*
 * Loads source text for the architecture tests, which search it for names and keys. Each .h or
 * .cpp file is read, passed through a small state machine that blanks its comments, and returned
 * with its path from the root. Blanking keeps the length and the line breaks, so positions in the
 * result match those in the file.
 */
#include "tests/architecture/source_files.h"

#include <base/files.h>

#include <algorithm>

#include "tests/support/paths.h"

namespace support {

std::string withoutComments(const std::string& text) {
  std::string code = text;
  enum class In { Code, Line, Block, Literal } in = In::Code;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char next = i + 1 < code.size() ? code[i + 1] : '\0';
    switch (in) {
      case In::Code:
        if (code[i] == '"') in = In::Literal;
        if (code[i] == '/' && next == '/') in = In::Line;
        if (code[i] == '/' && next == '*') in = In::Block;
        break;
      case In::Literal:
        // Skipping the escaped character keeps \" from ending the literal.
        if (code[i] == '\\')
          ++i;
        else if (code[i] == '"' || code[i] == '\n')
          in = In::Code;
        break;
      case In::Line:
        if (code[i] == '\n') in = In::Code;
        break;
      case In::Block:
        if (code[i] == '*' && next == '/') {
          // The end mark is blanked here because the state is back to code before the general
          // blanking below runs.
          code[i] = code[i + 1] = ' ';
          ++i;
          in = In::Code;
        }
        break;
    }
    if ((in == In::Line || in == In::Block) && code[i] != '\n') code[i] = ' ';
  }
  return code;
}

std::vector<SourceFile> sourceFilesUnder(const std::vector<std::string>& folders) {
  std::vector<SourceFile> files;
  for (const std::string& folder : folders) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceDir() / folder)) {
      if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp") continue;
      files.push_back(
          {entry.path().lexically_relative(sourceDir()).string(), withoutComments(base::readFile(entry.path()))});
    }
  }
  // A directory iterator promises no order, so sorting makes the result repeatable.
  std::ranges::sort(files, {}, &SourceFile::path);
  return files;
}

}  // namespace support
