// Includes must follow the direction of the layers, and only public headers may cross a library's border.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/paths.h"

namespace {

// A layer's name doubles as its folder under include/, and its folder holds its own sources. The
// uses are looked up directly and not followed further, so each set must spell out every layer it
// may reach: "cadhost" lists "base" although "desktop" already uses it.
struct Layer {
  std::string name;
  std::string folder;
  std::set<std::string> uses;
};

// The engine comes before the library in whose folder it lies.
const std::vector<Layer> kLayers = {
    {"base", "platform/base/", {}},
    {"desktop", "platform/desktop/", {"base"}},
    {"drawkit", "platform/drawkit/", {"base", "desktop"}},
    {"coreentities", "platform/coreentities/", {"base", "desktop", "drawkit"}},
    {"calcstore", "calcstore/", {"base"}},
    {"engine", "ductnet/engine/", {"base", "calcstore"}},
    {"cadhost", "cadhost/", {"base", "desktop", "drawkit", "coreentities"}},
    {"ductentities", "ductentities/", {"base", "desktop", "drawkit", "coreentities", "calcstore"}},
    {"ductnet", "ductnet/", {"base", "desktop", "drawkit", "coreentities", "calcstore", "cadhost", "ductentities"}},
    {"host",
     "host/",
     {"base", "desktop", "drawkit", "coreentities", "calcstore", "cadhost", "ductentities", "ductnet"}},
};

const Layer* layerOf(const std::string& path) {
  // The first match wins, so a nested folder must stand earlier in the table:
  // "ductnet/engine/a.cpp" starts with the folders of both "engine" and "ductnet". A public header
  // belongs to the layer named after include/, and a path that fits neither form yields null.
  const auto found = std::ranges::find_if(kLayers, [&](const Layer& layer) {
    return path.starts_with(layer.folder) || path.starts_with("include/" + layer.name + "/");
  });
  return found == kLayers.end() ? nullptr : &*found;
}

bool isAllowed(const std::string& file, const std::string& line) {
  const std::string directive = "#include ";
  const Layer* from = layerOf(file);
  // A file outside the layers is not judged, nor is a line that does not start with the directive
  // in its first column.
  if (!from || !line.starts_with(directive)) return true;

  const bool isPublic = line[directive.size()] == '<';
  // The closing bracket or quote stays on the header, which is harmless because layerOf compares
  // only the start of a path.
  const std::string header = line.substr(directive.size() + 1);
  const Layer* to = layerOf(isPublic ? "include/" + header : header);
  // A header in angle brackets that falls in no layer, such as <string>, passes. Otherwise it must
  // be the file's own layer or one listed in its uses: <drawkit/b.h> from cadhost passes,
  // <cadhost/b.h> from drawkit does not.
  if (isPublic) return !to || to == from || from->uses.contains(to->name);
  if (!to || file.starts_with("include/")) return false;
  // Quotes reach private headers, so they stay within one layer. The one exception is ductnet,
  // which may include the engine this way although its uses do not list it.
  return to == from || (from->name == "ductnet" && to->name == "engine");
}

TEST(Layers, TheRuleRefusesWhatItShould) {
  EXPECT_TRUE(isAllowed("cadhost/a.cpp", "#include <drawkit/b.h>"));
  EXPECT_FALSE(isAllowed("platform/drawkit/a.cpp", "#include <cadhost/b.h>"));
  EXPECT_FALSE(isAllowed("ductnet/engine/a.cpp", "#include <drawkit/b.h>"));
  EXPECT_FALSE(isAllowed("ductnet/a.cpp", "#include \"cadhost/b.h\""));
  EXPECT_FALSE(isAllowed("include/cadhost/a.h", "#include \"cadhost/b.h\""));
}

TEST(Layers, NoIncludeGoesAgainstThem) {
  std::set<std::string> roots = {"include/"};
  for (const Layer& layer : kLayers) roots.insert(layer.folder);

  for (const std::string& root : roots) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(support::sourceDir() / root)) {
      if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp") continue;
      const std::string file = entry.path().lexically_relative(support::sourceDir());
      std::ifstream source(entry.path());
      for (std::string line; std::getline(source, line);) EXPECT_TRUE(isAllowed(file, line)) << file << ": " << line;
    }
  }
}

}  // namespace
