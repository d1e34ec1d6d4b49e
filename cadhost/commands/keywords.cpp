/*
 * Turns a request's keyword text into entries and finds the entry that a typed answer means. One
 * splitter, forEachWord, underlies both the parsing and the list helpers, so they agree on what a
 * word is. The constructor first collects the local entries and then fills in global names by
 * position. Matching runs over the parsed entries in order, and throwIfKeyword turns a match into
 * the exception by which a request such as getPoint reports a keyword.
 */
#include <base/text.h>
#include <drawkit/editor/input_errors.h>

#include <string_view>
#include <unordered_set>

#include "cadhost/commands/keywords.h"

namespace {

constexpr std::u16string_view kBlanks = u" \t\r\n";

// Where the abbreviation that a capital letter marks begins; 0 for none.
std::size_t abbreviationStart(const OdString& name) {
  // "eXit" gives 1. "Window" gives 0, the same as no capital, which loses nothing because
  // abbreviates tests the whole name first.
  for (std::size_t index = 0; index < name.size(); ++index) {
    if (base::toLower(name.substr(index, 1)) != name.substr(index, 1)) return index;
  }
  return 0;
}

bool beginsWith(std::u16string_view text, std::u16string_view start) {
  return start.size() <= text.size() && base::equalsIgnoreCase(text.substr(0, start.size()), start);
}

bool abbreviates(const OdString& name, const OdString& answer) {
  if (name.isEmpty()) return false;
  if (beginsWith(name, answer)) return true;
  const std::size_t start = abbreviationStart(name);
  return start > 0 && beginsWith(std::u16string_view(name).substr(start), answer);
}

}  // namespace

namespace cadhost {

namespace {

// Calls `visit(std::u16string_view)` for each word of `list`.
template <class Visitor>
void forEachWord(std::u16string_view list, Visitor visit) {
  for (std::size_t first = list.find_first_not_of(kBlanks); first != list.npos;) {
    // The last word has no blank after it; the minimum turns npos into the end of the text.
    const std::size_t end = std::min(list.find_first_of(kBlanks, first), list.size());
    visit(list.substr(first, end - first));
    first = list.find_first_not_of(kBlanks, end);
  }
}

}  // namespace

std::vector<OdString> wordsOf(const OdString& list) {
  std::vector<OdString> words;
  forEachWord(list, [&](std::u16string_view word) { words.emplace_back(word); });
  return words;
}

OdString withWordsOf(const OdString& list, const OdString& more) {
  // The views point into `list` and `more`, not into `joined`, so they stay valid while `joined`
  // grows.
  std::unordered_set<std::u16string_view> held;
  forEachWord(list, [&](std::u16string_view word) { held.insert(word); });
  OdString joined = list;
  forEachWord(more, [&](std::u16string_view word) {
    // Inserting also marks the word as held, so repeats in `more` are added once: "A B" with "B C
    // C" gives "A B C". Case counts here.
    if (!held.insert(word).second) return;
    joined += u' ';
    joined += word;
  });
  return joined;
}

KeywordList::KeywordList(const OdString& list) {
  std::size_t globalIndex = 0;
  bool inGlobalNames = false;
  for (OdString word : wordsOf(list)) {
    if (!inGlobalNames && word.front() == u'_') {
      inGlobalNames = true;
      word.erase(0, 1);
      // A lone "_" only opens the global names and uses up no position.
      if (word.isEmpty()) continue;
    }
    const std::size_t comma = word.find(u',');
    if (inGlobalNames) {
      // Surplus global names are dropped.
      if (globalIndex < keywords_.size()) keywords_[globalIndex++].globalName = word.mid(0, comma);
      continue;
    }
    Keyword keyword{word.mid(0, comma), comma == word.npos ? OdString() : word.mid(comma + 1), {}};
    // Stands in until a global name arrives, so a list without global names reports the local
    // ones.
    keyword.globalName = keyword.localName;
    keywords_.push_back(std::move(keyword));
  }
}

std::optional<std::size_t> KeywordList::match(const OdString& answer) const {
  // Needed because every name begins with the empty text, which would select the first keyword.
  if (answer.isEmpty()) return std::nullopt;
  // A whole name wins over an abbreviation of an earlier keyword: "LEVEL15" must not select "LEVEL150".
  for (std::size_t index = 0; index < keywords_.size(); ++index) {
    const Keyword& keyword = keywords_[index];
    if (base::equalsIgnoreCase(keyword.localName, answer) ||
        (!keyword.alternativeName.isEmpty() && base::equalsIgnoreCase(keyword.alternativeName, answer))) {
      return index;
    }
  }
  for (std::size_t index = 0; index < keywords_.size(); ++index) {
    if (abbreviates(keywords_[index].localName, answer) || abbreviates(keywords_[index].alternativeName, answer)) {
      return index;
    }
  }
  return std::nullopt;
}

void KeywordList::throwIfKeyword(const OdString& answer) const {
  if (const auto index = match(answer)) throw OdEdKeyword(static_cast<int>(*index), keywords_[*index].globalName);
}

bool containsWord(const OdString& list, const OdString& word) {
  for (const OdString& each : wordsOf(list)) {
    // Compares exactly, case included, unlike match.
    if (each == word) return true;
  }
  return false;
}

}  // namespace cadhost
