#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "host/script/player.h"
#include "tests/support/paths.h"
#include "tests/support/temp_dir.h"

namespace support {

/// Plays scripts as the program does, in a folder of its own that is both the script's and the output's.
class ScriptTest : public testing::Test {
 protected:
  /// Plays a script from the start with a player of its own; the error of a bad line is in `error`.
  script::Outcome play(const std::string& text) {
    output.str({});
    error.clear();
    player.reset();  // One core at a time.
    player = std::make_unique<script::Player>(
        script::PlayerOptions{"t.duct", dir.path(), dir.path(), buildDir() / "share/sample_fittings.sqlite3"}, output);
    try {
      return player->play(script::parseScript(text, "t.duct"));
    } catch (const script::LineError& fault) {
      error = fault.what();
      return script::Outcome::kBadScript;
    }
  }

  /// What the script wrote into a file of the folder.
  std::string fileText(const std::string& name) const {
    std::ifstream file(dir / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  TempDir dir;
  std::ostringstream output;
  std::string error;
  std::unique_ptr<script::Player> player;
};

}  // namespace support
