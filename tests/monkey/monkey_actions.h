#pragma once

#include <string>

#include "tests/monkey/workplace.h"

namespace monkey {

/// What a person at the screen might do next, chosen at random: a command with answers, a click, a key, an undo, a
/// view closed or opened, a level edit, a save and reopen. Everything goes through the exported functions.
class Actions {
 public:
  explicit Actions(Workplace& workplace) : workplace_(workplace) {}

  /// Does one thing and says what, in a line that a person can follow. An empty text from `broken` means the
  /// action found nothing wrong in what it checked itself.
  std::string act(std::string& broken);

 private:
  std::string hvacrCommand();
  std::string baseObjectCommand();
  std::string commandLine();
  std::string idleMouse();
  std::string key();
  std::string history(std::string& broken);
  std::string viewChange();
  std::string levelEdit();
  std::string elementEdit();
  std::string reopen(std::string& broken);

  /// Queues what a designer would answer to a command type, near what the drawing holds, and says which.
  std::string planAnswers(std::uint16_t type);
  /// Queues up to `most` answers for the command about to run and says which.
  std::string queueAnswers(int most);
  std::string queueAnswer();
  /// A keyword that some command offers, or a word that none does.
  std::u16string word();
  std::u16string levelHandleText();
  std::string boxAnswer();

  Workplace& workplace_;
  int files_ = 0;
};

}  // namespace monkey
