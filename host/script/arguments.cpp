/*
 * Turns the text of a script statement into checked values; the readers throw Problem with the
 * name of the offending word or field. Single numbers go through readNumber, while points and
 * lists are first cut up by splitAtCommas. Arguments sorts a statement's words once, when it is
 * made, and its later lookups rely on the checks done then. It keeps a reference to the statement
 * and pointers to its words, so the statement must outlive it and its word list must not change
 * meanwhile.
 */
#include "host/script/arguments.h"

#include <base/numbers.h>
#include <base/text.h>

#include <algorithm>

namespace script {

namespace {

// Keeps empty parts: "1,,2" gives "1", "" and "2", and empty text gives one empty part, so the
// result is never empty. The parts are views into the caller's text.
std::vector<std::string_view> splitAtCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t comma = text.find(',');
    parts.push_back(text.substr(0, comma));
    if (comma == text.npos) return parts;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

double readNumber(std::string_view text, std::string_view what) {
  const std::optional<double> number = base::parseNumber(base::ToWideString(text));
  if (!number) throw Problem(std::string(what) + " must be a number, not \"" + std::string(text) + "\"");
  return *number;
}

bool isPoint(std::string_view text) {
  const std::vector<std::string_view> parts = splitAtCommas(text);
  if (parts.size() != 2 && parts.size() != 3) return false;
  return std::ranges::all_of(
      parts, [](std::string_view part) { return base::parseNumber(base::ToWideString(part)).has_value(); });
}

double readPositive(std::string_view text, std::string_view what) {
  const double value = readNumber(text, what);
  // Written as a negated comparison so that a NaN would be refused too.
  if (!(value > 0)) throw Problem(std::string(what) + " must be more than 0");
  return value;
}

Point readPoint(std::string_view text, std::string_view what) {
  const std::vector<std::string_view> parts = splitAtCommas(text);
  // The reads of parts[0] and parts[1] below need this test, which proves that there are two or
  // three parts and that each one parses.
  if (!isPoint(text)) {
    throw Problem(std::string(what) + " must be a point \"x,y\" or \"x,y,z\", not \"" + std::string(text) + "\"");
  }
  Point point{readNumber(parts[0], what), readNumber(parts[1], what)};
  if (parts.size() == 3) {
    point.z = readNumber(parts[2], what);
    // Tells "1,2,0" from "1,2", since z is 0 in both.
    point.hasZ = true;
  }
  return point;
}

std::vector<double> readNumbers(std::string_view text, std::string_view what) {
  std::vector<double> numbers;
  for (std::string_view part : splitAtCommas(text)) numbers.push_back(readNumber(part, what));
  return numbers;
}

std::string choicesText(const std::vector<std::string_view>& names) {
  std::string list;
  for (std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

Arguments::Arguments(const Statement& statement, const std::vector<std::string_view>& fields) : statement_(statement) {
  std::vector<std::string_view> seen;
  for (const Word& word : statement.words) {
    if (!word.isField()) {
      words_.push_back(&word);
      continue;
    }
    if (std::ranges::find(fields, word.name) == fields.end()) {
      throw Problem(fields.size() == 0
                        ? "\"" + statement.verb + "\" takes no " + word.name + "="
                        : "\"" + statement.verb + "\" takes no " + word.name + "=; it takes " + choicesText(fields));
    }
    if (std::ranges::find(seen, word.name) != seen.end()) throw Problem(word.name + "= is given twice");
    seen.push_back(word.name);
  }
}

// The index counts plain and quoted words only: in `chain height=2 size`, index 1 is "size".
const std::string& Arguments::word(std::size_t index, std::string_view what) const {
  if (index >= words_.size()) throw Problem(std::string(what) + " is missing");
  return words_[index]->text;
}

void Arguments::noMoreWordsThan(std::size_t count) const {
  if (words_.size() > count) {
    throw Problem("\"" + statement_.verb + "\" does not know what to do with \"" + words_[count]->text + "\"");
  }
}

// The first match is the only one, because the constructor refuses repeats. Null means that the
// field is not given; otherwise the pointer refers to text inside the statement.
const std::string* Arguments::field(std::string_view name) const {
  for (const Word& word : statement_.words) {
    if (word.isField() && word.name == name) return &word.text;
  }
  return nullptr;
}

// An absent field gives nullopt, but one that is present and is not a number throws, so a fallback
// never hides a bad value.
std::optional<double> Arguments::number(std::string_view name) const {
  const std::string* text = field(name);
  if (!text) return std::nullopt;
  return readNumber(*text, std::string(name) + "=");
}

double Arguments::requiredNumber(std::string_view name) const {
  const std::optional<double> value = number(name);
  if (!value) throw Problem(std::string(name) + "= is missing");
  return *value;
}

std::optional<bool> Arguments::flag(std::string_view name) const {
  const std::string* text = field(name);
  if (!text) return std::nullopt;
  return readChoice<bool>(*text, std::string(name) + "=", {{"yes", true}, {"no", false}, {"on", true}, {"off", false}});
}

}  // namespace script
