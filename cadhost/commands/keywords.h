#pragma once

#include <drawkit/runtime/string.h>

#include <optional>
#include <vector>

namespace cadhost {

/// A request's list of keywords, as a command writes it: words separated by blanks, each a local name with an
/// optional ",alternative"; a word that starts with "_" begins the global names, one for each keyword in order.
///
/// An answer selects a keyword when it equals one of its names or, failing that, begins one of them or begins the
/// part of a name from its first capital letter on ("X" for "eXit"). Case is ignored; the first such keyword wins.
class KeywordList {
 public:
  explicit KeywordList(const OdString& list);

  struct Keyword {
    OdString localName;
    OdString alternativeName;
    OdString globalName;
  };

  bool empty() const { return keywords_.empty(); }
  std::size_t size() const { return keywords_.size(); }
  const Keyword& operator[](std::size_t index) const { return keywords_[index]; }

  /// The empty answer selects nothing.
  std::optional<std::size_t> match(const OdString& answer) const;
  /// Throws the keyword that `answer` selects, if any.
  void throwIfKeyword(const OdString& answer) const;

 private:
  std::vector<Keyword> keywords_;
};

/// The words of a list, split at blanks.
std::vector<OdString> wordsOf(const OdString& list);

/// Whether `list` holds `word` as one of its words.
bool containsWord(const OdString& list, const OdString& word);

/// `list` followed by each word of `more` that it does not hold yet, each after a blank, in the order of `more`.
/// Takes time in proportion to the words of both: a command offers a keyword for every level.
OdString withWordsOf(const OdString& list, const OdString& more);

}  // namespace cadhost
