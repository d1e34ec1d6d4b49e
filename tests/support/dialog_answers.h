#pragma once

#include <coreentities/records/view_records.h>

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "host/answers.h"

namespace support {

// The host's dialog for a vertical step, answered with OK and a rise above the last fixed point.

/// Every step rises by `rise`.
inline void riseBy(host::Answers& answers, double rise) {
  answers.dialogAnswer = DialogResult::Ok;
  answers.onRecord = [rise](const char* callback, KyItemDataList* record) {
    auto* step = KyVerticalMoveEntitiesParamDataList::cast(record);
    if (!step || std::string_view(callback) != "getDialogCommandParameters") return;
    step->data.isAbsoluteValue = false;
    step->data.value = rise;
  };
}

/// Each step rises by the next of `rises`; once they are used up, a step keeps what the command offers.
inline void riseBy(host::Answers& answers, std::vector<double> rises) {
  answers.dialogAnswer = DialogResult::Ok;
  answers.onRecord = [rises = std::move(rises), next = std::size_t{0}](const char* callback,
                                                                       KyItemDataList* record) mutable {
    auto* step = KyVerticalMoveEntitiesParamDataList::cast(record);
    if (!step || std::string_view(callback) != "getDialogCommandParameters" || next == rises.size()) return;
    step->data.isAbsoluteValue = false;
    step->data.value = rises[next++];
  };
}

}  // namespace support
