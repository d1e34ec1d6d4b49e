/*
 * Plays a seeded run of random actions on a new workplace and turns the first broken check or
 * unexpected exception into a report. After each action it drops leftover answers, adds the
 * message boxes shown to the log, and only then checks the drawing. The log is also reachable
 * through a global pointer, for the sanitizer's callback.
 */
#include "tests/monkey/monkey.h"

#include <base/text.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "host/error.h"
#include "tests/monkey/monkey_actions.h"
#include "tests/monkey/workplace.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace monkey {
namespace {

int numberFromEnvironment(const char* name, int otherwise) {
  const char* text = std::getenv(name);
  // An unset or empty variable gives the default, but "0" is taken as a real zero.
  return text && *text ? std::atoi(text) : otherwise;
}

// What a sanitizer prints when it stops the process, so that a crash still names its seed and its actions.
const std::string* g_actions = nullptr;

#if defined(__SANITIZE_ADDRESS__)
void printActions() {
  if (g_actions) std::fprintf(stderr, "The monkey's actions until it crashed:\n%s", g_actions->c_str());
}
#endif

std::string boxesShown(host::Application& app) {
  std::string text;
  for (const host::MessageBox& box : app.takeMessageBoxes()) text += " [box: " + base::ToUtf8String(box.text) + "]";
  return text;
}

// Leaves the host as it is between commands: no answer, record handler or dialog answer of one command reaches the
// next.
void forgetAnswers(host::Answers& answers) {
  answers.clear();
  answers.onRecord = nullptr;
  answers.onLastCommandObject = nullptr;
  answers.dialogAnswer = DialogResult::Ok;
}

}  // namespace

Run runFromEnvironment() {
  Run run;
  run.firstSeed = static_cast<std::uint32_t>(numberFromEnvironment("MONKEY_SEED", 1));
  run.seeds = numberFromEnvironment("MONKEY_SEEDS", run.seeds);
  run.actions = numberFromEnvironment("MONKEY_ACTIONS", run.actions);
  run.verbose = numberFromEnvironment("MONKEY_VERBOSE", 0) != 0;
  return run;
}

std::string playSeed(std::uint32_t seed, int actions, bool verbose) {
  std::string log = "seed " + std::to_string(seed) + "\n";
  // The log is a local of this function, so the pointer is reset before returning.
  g_actions = &log;
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(&printActions);
#endif
  std::string report;
  {
    // The inner block destroys the workplace while the log can still be printed, which covers a
    // crash during its teardown.
    Workplace workplace(seed);
    Actions monkey(workplace);
    // Checked before the first action, so that a fault of the new drawing is not blamed on one;
    // the filled report then skips the loop.
    if (std::string broken = workplace.faults(); !broken.empty())
      report = log + "a fresh drawing is broken:\n" + broken;
    for (int index = 1; index <= actions && report.empty(); ++index) {
      std::string line;
      std::string broken;
      try {
        // A refusal is not a break in itself: the loop goes on to check that the drawing is still
        // sound.
        line = monkey.act(broken);
      } catch (const host::Error& error) {
        // A call that the core refused, as a host hears of it.
        line = std::string("refused: ") + error.what();
      } catch (const std::exception& error) {
        line = "threw";
        broken = std::string("An exception reached the host: ") + error.what() + "\n";
      } catch (...) {
        line = "threw";
        broken = "An exception of no standard class reached the host\n";
      }
      forgetAnswers(workplace.answers());
      line += boxesShown(workplace.app());
      log += std::to_string(index) + ". " + line + "\n";
      if (verbose) std::fprintf(stderr, "%d. %s\n", index, line.c_str());
      if (broken.empty()) broken = workplace.faults();
      if (!broken.empty()) report = log + "broke:\n" + broken;
    }
    if (verbose) std::fprintf(stderr, "seed %u ends with %zu elements\n", seed, workplace.elements().size());
    // Missing texts gather over the whole seed, so they are added last, to a report that may
    // already hold a break.
    for (const std::u16string& key : workplace.app().missingTexts()) {
      if (report.empty()) report = log + "broke:\n";
      report += "No text for " + base::ToUtf8String(key) + "\n";
    }
  }
  g_actions = nullptr;
  return report;
}

}  // namespace monkey
