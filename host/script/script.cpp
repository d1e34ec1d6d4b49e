/*
 * Turns the text of a script into statements, one for each line that says something. parseScript
 * cuts the text at line feeds, drops the comment, splits the rest into words and keeps the first
 * as the verb. The helpers throw Problem without knowing where they are; parseScript catches it
 * and throws LineError with file and line number. readScript puts file reading in front of the
 * same path.
 */
#include "host/script/script.h"

#include <base/files.h>

#include <cctype>

namespace script {

namespace {

std::string locate(const std::string& file, int line) { return line > 0 ? file + ":" + std::to_string(line) : file; }

std::string lowered(std::string_view text) {
  std::string result(text);
  // std::tolower is undefined for negative values, which a plain char may hold for bytes beyond
  // ASCII, hence the cast.
  for (char& letter : result) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return result;
}

// The carriage return counts as a blank because lines are cut at the line feed alone, so one stays
// at the end of each CRLF line.
bool isBlank(char letter) { return letter == ' ' || letter == '\t' || letter == '\r'; }

// The line without its comment; a `#` inside quotes is part of a text.
std::string_view withoutComment(std::string_view line) {
  // A quote that is never closed keeps this true to the end, so a later `#` stays in the line and
  // splitWords reports the quote.
  bool inQuotes = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') inQuotes = !inQuotes;
    if (line[i] == '#' && !inQuotes) return line.substr(0, i);
  }
  return line;
}

// Splits at blanks. A double quote opens a text that runs to the next one, and may follow `name=`.
std::vector<Word> splitWords(std::string_view line) {
  std::vector<Word> words;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && isBlank(line[at])) ++at;
    if (at == line.size()) return words;
    Word word;
    std::string text;
    while (at < line.size() && !isBlank(line[at])) {
      if (line[at] == '"') {
        const std::size_t close = line.find('"', at + 1);
        if (close == line.npos) throw Problem("a text in double quotes is not closed");
        // A quoted part joins the word around it: `ab"c d"e` is the single word `abc de`.
        text += line.substr(at + 1, close - at - 1);
        word.quoted = true;
        at = close + 1;
        continue;
      }
      // Only the first `=` outside quotes makes a field: `a=b=c` has the name `a` and the value
      // `b=c`. After a quoted part the sign is plain text.
      if (line[at] == '=' && !word.quoted && word.name.empty()) {
        if (text.empty()) throw Problem("a value is given without a name before its \"=\"");
        word.name = lowered(text);
        text.clear();
        ++at;
        continue;
      }
      text += line[at++];
    }
    word.text = std::move(text);
    words.push_back(std::move(word));
  }
}

}  // namespace

LineError::LineError(const std::string& file, int line, const std::string& reason)
    : std::runtime_error(locate(file, line) + ": " + reason), line_(line) {}

std::vector<Statement> parseScript(std::string_view text, const std::string& file) {
  std::vector<Statement> statements;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = withoutComment(text.substr(0, end));
    // Without a final line feed the last line takes all that is left, and the empty view ends the
    // loop.
    text = end == text.npos ? std::string_view() : text.substr(end + 1);
    ++number;
    try {
      std::vector<Word> words = splitWords(line);
      if (words.empty()) continue;
      if (words.front().isField() || words.front().quoted) throw Problem("a line must begin with what to do");
      Statement statement{number, lowered(words.front().text), {words.begin() + 1, words.end()}, {}};
      // The rest is cut from the line, not rebuilt from the words, so quotes and inner spacing
      // survive: `Draw  "a b" x` gives `"a b" x`. The first loop needs no bound, since a word was
      // found; the verb holds no quotes, so it ends at the first blank.
      std::size_t verbEnd = 0;
      while (isBlank(line[verbEnd])) ++verbEnd;
      while (verbEnd < line.size() && !isBlank(line[verbEnd])) ++verbEnd;
      std::string_view rest = line.substr(verbEnd);
      while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
      while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
      statement.rest = std::string(rest);
      statements.push_back(std::move(statement));
    } catch (const Problem& problem) {
      throw LineError(file, number, problem.what());
    }
  }
  return statements;
}

std::vector<Statement> readScript(const std::filesystem::path& path) {
  std::string text;
  try {
    text = base::readFile(path);
  } catch (const std::exception& error) {
    // Parsing stays outside this try, so a LineError that already has its line number is not
    // wrapped again.
    throw LineError(path.string(), 0, std::string("cannot be read: ") + error.what());
  }
  return parseScript(text, path.string());
}

}  // namespace script
