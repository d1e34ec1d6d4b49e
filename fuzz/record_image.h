#pragma once

#include <coreentities/records/item_data_list.h>

#include <string>
#include <string_view>

namespace fuzz {

// A record as bytes that a fuzzer can change: everything that a host may write into a record and its children, in
// the order of a walk from the record down. The headers and the pointers that link records stay as they are, so no
// input can make the core follow a pointer that a host could not have given.

/// False for a record of a type that neither objects module has; it is then left alone.
bool isKnownRecord(const KyItemDataList& record);

/// Appends the record's image to `out`.
void appendImage(const KyItemDataList& record, std::string& out);

/// Writes as much of an image into the record as `image` holds, and takes that much off its front.
void fillFromImage(KyItemDataList& record, std::string_view& image);

}  // namespace fuzz
