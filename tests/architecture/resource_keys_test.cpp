// Every resource key that the libraries ask the host to translate has its English text.

#include <base/files.h>
#include <base/text.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host/texts.h"
#include "tests/architecture/source_files.h"
#include "tests/support/paths.h"

namespace {

const std::vector<std::string> kProductFolders = {"platform/", "calcstore/", "ductentities/", "cadhost/", "ductnet/"};

// A key is a literal "str" followed by a capital; one with a conversion in it is a pattern that the code fills.
struct Keys {
  std::set<std::string> plain;
  std::set<std::string> patterns;
};

Keys keysIn(const std::string& code) {
  static const std::regex kKey(R"re(u"(str[A-Z][A-Za-z0-9_\[\]%]*)")re");
  Keys keys;
  for (std::sregex_iterator it(code.begin(), code.end(), kKey), end; it != end; ++it) {
    const std::string key = (*it)[1];
    (key.find('%') == std::string::npos ? keys.plain : keys.patterns).insert(key);
  }
  return keys;
}

// What a pattern's conversions may become: numbers for %d, a word for %s and %ls.
std::regex regexOf(const std::string& pattern) {
  std::string expression;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%') {
      const std::size_t end = pattern.find_first_of("ds", i);
      expression += pattern[end] == 'd' ? "-?[0-9]+" : "[A-Za-z]+";
      i = end;
    } else if (pattern[i] == '[' || pattern[i] == ']') {
      expression += std::string("\\") + pattern[i];
    } else {
      expression += pattern[i];
    }
  }
  return std::regex(expression);
}

// The keys that host/texts.cpp gives texts for, read from its source: a pattern cannot be looked up one by one.
std::vector<std::string> translatedKeys() {
  const std::string source = base::readFile(support::sourceDir() / "host/texts.cpp");
  static const std::regex kEntry(R"re(\{u"([^"]+)",)re");
  std::vector<std::string> keys;
  for (std::sregex_iterator it(source.begin(), source.end(), kEntry), end; it != end; ++it) keys.push_back((*it)[1]);
  return keys;
}

bool hasText(const std::string& key) { return host::englishText(base::ToWideString(key)).has_value(); }

TEST(ResourceKeys, TheCollectorTellsKeysFromPatternsAndSkipsComments) {
  const Keys keys = keysIn(support::withoutComments(
      "localized(u\"strCmdMove_GetBasePoint\"); // u\"strInAComment\"\n"
      "format(u\"strLegendComponent[%d]Property[%d]%s\", 16, 2, kind); u\"strike\"; \"strNarrow\";"));
  EXPECT_EQ(keys.plain, std::set<std::string>{"strCmdMove_GetBasePoint"});
  EXPECT_EQ(keys.patterns, std::set<std::string>{"strLegendComponent[%d]Property[%d]%s"});
  EXPECT_TRUE(std::regex_match("strLegendComponent[16]Property[2]LabelName", regexOf(*keys.patterns.begin())));
  EXPECT_FALSE(std::regex_match("strLegendComponent[x]Property[2]LabelName", regexOf(*keys.patterns.begin())));
}

TEST(ResourceKeys, EveryKeyTheLibrariesAskForHasAnEnglishText) {
  std::size_t asked = 0;
  for (const support::SourceFile& file : support::sourceFilesUnder(kProductFolders)) {
    for (const std::string& key : keysIn(file.code).plain) {
      ++asked;
      EXPECT_TRUE(hasText(key)) << file.path << " asks for " << key;
    }
  }
  EXPECT_GT(asked, 100u);
}

TEST(ResourceKeys, EveryPatternOfKeysHasTextsThatFitIt) {
  const std::vector<std::string> translated = translatedKeys();
  for (const support::SourceFile& file : support::sourceFilesUnder(kProductFolders)) {
    for (const std::string& pattern : keysIn(file.code).patterns) {
      const std::regex expression = regexOf(pattern);
      const auto fitting =
          std::ranges::count_if(translated, [&](const std::string& key) { return std::regex_match(key, expression); });
      EXPECT_GT(fitting, 0) << file.path << " builds keys as " << pattern;
    }
  }
}

}  // namespace
