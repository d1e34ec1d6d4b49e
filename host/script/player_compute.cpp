// Checking the networks and calculating them, as a host does: no calculation while a mistake blocks it, and the
// results read back from the store.

#include <base/files.h>
#include <base/text.h>
#include <ductnet/exports.h>
#include <fmt/format.h>

#include <sstream>

#include "host/script/arguments.h"
#include "host/script/mistakes_report.h"
#include "host/script/player.h"
#include "host/script/results_report.h"

namespace script {

void Player::mistakes(const Statement& statement) {
  const Arguments arguments(statement, {});
  arguments.noMoreWordsThan(0);
  out_ << "mistakes:\n";
  const MistakeCount count = printMistakes(drawing(), out_);
  // Warnings alone leave troubled_ as it was; blocking mistakes set it.
  if (count.blocking > 0) troubled_ = true;
}

// The settings are read in full before the drawing is checked, so a missing fitting database
// throws Problem before KyCompute is reached. After that, blocking mistakes, an error and a stop
// are printed, set troubled_ and return instead of throwing.
void Player::compute(const Statement& statement) {
  const Arguments arguments(statement, {"balancing", "rounding", "fittings", "shutter-reset", "keep-sizes", "imposed"});
  arguments.noMoreWordsThan(0);
  KyHVACRSysComputeSettings settings;
  const std::string* balancing = arguments.field("balancing");
  // A missing field is read as its default word through the same table, so no balancing= gives
  // "shutter" and thus 1.
  settings.BalancingMode = readChoice<std::uint8_t>(balancing ? *balancing : "shutter",
                                                    "balancing=", {{"shutter", 1}, {"flow", 2}, {"none", 3}});
  const std::string* rounding = arguments.field("rounding");
  settings.RoundingMode =
      readChoice<std::uint8_t>(rounding ? *rounding : "up", "rounding=", {{"up", 1}, {"down", 2}, {"nearest", 3}});
  const std::string* reset = arguments.field("shutter-reset");
  settings.ShutterResetOption =
      readChoice<std::uint8_t>(reset ? *reset : "yes", "shutter-reset=", {{"yes", 1}, {"stored", 2}, {"no", 0}});
  settings.ComputeResetOption = arguments.flag("keep-sizes").value_or(false) ? 3 : 0;
  settings.ImposedPressureDropFlowRateBalancing = arguments.number("imposed", 0.0);
  const std::string* fittings = arguments.field("fittings");
  if (fittings) {
    // The word sample picks the file from options_; other text is taken as a path through input().
    const std::filesystem::path path = *fittings == "sample" ? options_.sampleFittings : input(*fittings);
    if (!std::filesystem::is_regular_file(path)) throw Problem("there is no fitting database " + path.string());
    const std::u16string text = base::fromPath(std::filesystem::absolute(path));
    // A path exactly as long as the buffer is refused as well, which leaves an element for the
    // terminating null.
    if (text.size() >= std::size(settings.FittingDatabasePath))
      throw Problem("the fitting database's path is too long");
    base::copyText(settings.FittingDatabasePath, text);
  } else {
    out_ << "  without a fitting database no fitting has a loss: say fittings=\n";
  }

  out_ << "compute:\n";
  // Collected apart first, because whether to print is known only from the count: a drawing with
  // neither blocking mistakes nor warnings adds nothing to the output here.
  std::ostringstream found;
  const MistakeCount count = printMistakes(drawing(), found);
  if (count.blocking + count.warnings > 0) out_ << found.str();
  if (count.blocking > 0) {
    out_ << fmt::format("  NOT CALCULATED: the drawing has {} blocking mistake{}\n", count.blocking,
                        count.blocking == 1 ? "" : "s");
    troubled_ = true;
    return;
  }
  // Empties the list of boxes from earlier work, so that the ones printed below belong to this
  // calculation.
  application_.takeMessageBoxes();
  char16_t error[base::kTextCapacity] = {};
  const ComputeResults result = KyCompute(drawing(), settings, error);
  // Pumped before the boxes are read, so that a box raised while pumping is printed too.
  windows_->pumpMessages();
  for (const host::MessageBox& box : application_.takeMessageBoxes()) {
    out_ << fmt::format("  message: {}: {}\n", base::ToUtf8String(box.caption), base::ToUtf8String(box.text));
  }
  if (result == ComputeResults::Error) {
    out_ << "  CALCULATION FAILED: " << base::ToUtf8String(base::textOf(error)) << "\n";
    troubled_ = true;
    return;
  }
  if (result == ComputeResults::Stopped) {
    out_ << "  CALCULATION STOPPED: see the message above\n";
    troubled_ = true;
    return;
  }
  // Made absolute first: a bare file name has an empty parent path, while its absolute form gives
  // the folder where the store is looked for.
  const std::filesystem::path folder = std::filesystem::absolute(drawing().path()).parent_path();
  const CalculationTrouble trouble = printResults(base::fromPath(folder), out_);
  if (trouble.any()) {
    out_ << fmt::format("  THE CALCULATION IS NOT SOUND: {} network{} not solved, {} fitting{} failed\n",
                        trouble.unsolved, trouble.unsolved == 1 ? "" : "s", trouble.failedFittings,
                        trouble.failedFittings == 1 ? "" : "s");
    troubled_ = true;
  }
}

}  // namespace script
