// Every function that a public header exports is called, by its name, by some test.

#include <gtest/gtest.h>

#include <cctype>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/architecture/source_files.h"

namespace {

// The mark itself, not a longer name that holds it.
bool isMark(const std::string& code, std::size_t at) {
  const auto isNamePart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  return (at == 0 || !isNamePart(code[at - 1])) && (at + 8 == code.size() || !isNamePart(code[at + 8]));
}

// Whether the text at `at` is on a preprocessor line, such as the one that defines the mark, however it is spaced.
bool isOnDirectiveLine(const std::string& code, std::size_t at) {
  const std::size_t lineStart = code.rfind('\n', at) == std::string::npos ? 0 : code.rfind('\n', at) + 1;
  const std::size_t first = code.find_first_not_of(" \t", lineStart);
  return first != std::string::npos && first < at && code[first] == '#';
}

// The names of the functions that the code exports, each with the header that declares it. A declaration runs from
// the export mark to its first ';' or '{'; classes, constants and variables carry the mark too and are left out.
std::map<std::string, std::string> exportedFunctionsIn(const std::vector<support::SourceFile>& headers) {
  static const std::regex kNotAFunction(R"(^\s*(class|struct|union|enum|inline\s+constexpr|constexpr|extern)\b)");
  static const std::regex kName(R"(([A-Za-z_][A-Za-z0-9_]*)\s*$)");
  std::map<std::string, std::string> functions;
  for (const support::SourceFile& header : headers) {
    const std::string& code = header.code;
    for (std::size_t at = code.find("DUCT_API"); at != std::string::npos; at = code.find("DUCT_API", at + 1)) {
      if (!isMark(code, at) || isOnDirectiveLine(code, at)) continue;
      const std::string declaration = code.substr(at + 8, code.find_first_of(";{", at) - at - 8);
      const std::size_t parenthesis = declaration.find('(');
      if (parenthesis == std::string::npos || std::regex_search(declaration, kNotAFunction)) continue;
      const std::string head = declaration.substr(0, parenthesis);
      std::smatch name;
      if (head.find("operator") != std::string::npos || !std::regex_search(head, name, kName)) continue;
      functions.emplace(name[1], header.path);
    }
  }
  return functions;
}

bool isCalledIn(const std::string& code, const std::string& name) {
  return std::regex_search(code, std::regex("\\b" + name + "\\b"));
}

TEST(ExportedFunctions, TheCollectorFindsFunctionsAndSkipsTheRest) {
  const std::vector<support::SourceFile> header = {{"include/a.h", support::withoutComments(R"(
      #define DUCT_API __attribute__((visibility("default")))
      #  define DUCT_API_LOCAL __attribute__((visibility("hidden")))
      # define	DUCT_API __attribute__((visibility("default")))
      #ifndef DUCT_API
      #endif
      DUCT_API bool KyOpenDB(KyDocument* document,
                             const char16_t* path);
      class DUCT_API KyView { public: DUCT_API static KyView* make(int); DUCT_API OdRgb rgb() const; };
      DUCT_API inline constexpr int KY_LIMIT = 4;
      extern DUCT_API OdStaticRxObject<KyService> g_service;
      friend DUCT_API bool operator==(A a, B b);
      // DUCT_API void KyInAComment();
    )")}};
  std::set<std::string> names;
  for (const auto& [name, path] : exportedFunctionsIn(header)) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{"KyOpenDB", "make", "rgb"}));
  EXPECT_TRUE(isCalledIn("EXPECT_TRUE(KyOpenDB(doc, path));", "KyOpenDB"));
  EXPECT_FALSE(isCalledIn("EXPECT_TRUE(KyOpenDBFile(doc, path));", "KyOpenDB"));
}

TEST(ExportedFunctions, EachIsCalledBySomeTest) {
  const auto functions = exportedFunctionsIn(support::sourceFilesUnder({"include/"}));
  ASSERT_GT(functions.size(), 100u);

  std::string tests;
  for (const support::SourceFile& file : support::sourceFilesUnder({"tests/"})) {
    if (!file.path.starts_with("tests/architecture/")) tests += file.code + '\n';
  }
  for (const auto& [name, header] : functions) {
    EXPECT_TRUE(isCalledIn(tests, name)) << name << " of " << header << " is called by no test";
  }
}

}  // namespace
