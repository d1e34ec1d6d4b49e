#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/script/script.h"

namespace script {

struct Point {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  bool hasZ = false;
};

/// A finite number with a decimal point. Throws Problem naming `what`.
double readNumber(std::string_view text, std::string_view what);
/// A number more than 0.
double readPositive(std::string_view text, std::string_view what);
/// "x,y" or "x,y,z".
Point readPoint(std::string_view text, std::string_view what);
bool isPoint(std::string_view text);
/// "a,b,c", at least one.
std::vector<double> readNumbers(std::string_view text, std::string_view what);

/// One of the words of `choices`, in any case.
template <class Value>
Value readChoice(std::string_view text, std::string_view what,
                 std::initializer_list<std::pair<std::string_view, Value>> choices);
std::string choicesText(const std::vector<std::string_view>& names);

/// The words of a statement, read as a statement that takes the named fields. Fields that it does not take and fields
/// given twice are refused when it is made.
class Arguments {
 public:
  Arguments(const Statement& statement, const std::vector<std::string_view>& fields);

  /// The plain and quoted words, in order.
  const std::vector<const Word*>& words() const { return words_; }
  /// Throws Problem naming `what` when there is no such word.
  const std::string& word(std::size_t index, std::string_view what) const;
  /// Refuses words after the first `count`.
  void noMoreWordsThan(std::size_t count) const;

  const std::string* field(std::string_view name) const;
  std::optional<double> number(std::string_view name) const;
  double number(std::string_view name, double fallback) const { return number(name).value_or(fallback); }
  /// Throws Problem when the field is not given.
  double requiredNumber(std::string_view name) const;
  std::optional<bool> flag(std::string_view name) const;

 private:
  const Statement& statement_;
  std::vector<const Word*> words_;
};

template <class Value>
Value readChoice(std::string_view text, std::string_view what,
                 std::initializer_list<std::pair<std::string_view, Value>> choices) {
  std::string lower(text);
  for (char& letter : lower) letter = static_cast<char>(letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter);
  std::vector<std::string_view> names;
  for (const auto& [name, value] : choices) {
    if (name == lower) return value;
    names.push_back(name);
  }
  throw Problem(std::string(what) + " must be one of " + choicesText(names) + ", not \"" + std::string(text) + "\"");
}

}  // namespace script
