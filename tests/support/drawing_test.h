#pragma once

#include <base/text.h>
#include <cadhost/document/document.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/drawing.h"
#include "tests/support/temp_dir.h"

namespace host {

inline void PrintTo(const Notice& notice, std::ostream* out) {
  *out << "{kind " << notice.kind << ", value " << notice.value << "}";
}

}  // namespace host

namespace support {

// The base of end-to-end tests: a running core with a new drawing in a directory of its own. Link with `hostlib`.
// A test fails when the core asks for a resource key that has no English text.
class DrawingTest : public testing::Test {
 protected:
  explicit DrawingTest(const host::Options& options = {}) : app(options), drawing(app, dir / "plan.drawing") {
    drawing.takeNotices();
  }

  ~DrawingTest() override {
    for (const std::u16string& key : app.missingTexts()) ADD_FAILURE() << "No text for " << base::ToUtf8String(key);
  }

  KyDocument& document() const { return *static_cast<KyDocument*>(drawing); }
  KyDbDatabase& database() const { return *document().Database(); }

  // Saves the drawing and opens the file as a second document.
  std::unique_ptr<host::Drawing> reopened() {
    drawing.save();
    return std::make_unique<host::Drawing>(app, drawing.path());
  }

  TempDir dir;
  host::Application app;
  host::Drawing drawing;
};

inline std::size_t countOf(const std::vector<host::Notice>& notices, host::Notice::Kind kind) {
  return static_cast<std::size_t>(std::ranges::count(notices, kind, &host::Notice::kind));
}

// The text of the host::Error that `work` throws; empty when it succeeds.
template <class Work>
std::string hostErrorOf(Work work) {
  try {
    work();
    return {};
  } catch (const host::Error& error) {
    return error.what();
  }
}

}  // namespace support
