#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace script {

/// What is wrong with a line. The player adds the file and the line number.
class Problem : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A line of a script that cannot be read or carried out: "office.duct:12: the reason".
class LineError : public std::runtime_error {
 public:
  LineError(const std::string& file, int line, const std::string& reason);
  int line() const { return line_; }

 private:
  int line_;
};

/// One word of a statement: a plain word, a text in double quotes, or `name=value`.
struct Word {
  std::string text;  ///< Of a field, its value.
  std::string name;  ///< Only fields have one.
  bool quoted = false;

  bool isField() const { return !name.empty(); }
};

/// One line that says something: its first word is the verb, in lower case.
struct Statement {
  int line = 0;
  std::string verb;
  std::vector<Word> words;  ///< After the verb, in order.
  std::string rest;         ///< The text after the verb as it was written, without the comment.
};

/// Splits a script into statements. Blank lines and what follows a `#` outside quotes are skipped. Throws LineError
/// for a quote that is not closed and for a field without a name.
std::vector<Statement> parseScript(std::string_view text, const std::string& file);

/// Reads the file and parses it. Throws LineError with line 0 when it cannot be read.
std::vector<Statement> readScript(const std::filesystem::path& path);

}  // namespace script
