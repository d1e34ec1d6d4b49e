#pragma once

#include <base/export.h>

#include <cstdint>

struct KyItemDataList;

// How a host makes the records that it passes in, and frees those that it is given. None of these throws.
// A module's records can be handled from its start until its stop; those of module 1 at any time.
extern "C" {

/// A new record, zero but for its header and block heads. Null when the module has no such item type.
DUCT_API KyItemDataList* KyAllocItemData(std::uint8_t moduleType, std::uint16_t itemType) noexcept;

/// A copy of a record, its children and the rest of its chain. Null for null or when it cannot be made.
DUCT_API KyItemDataList* KyCloneItemData(const KyItemDataList* records) noexcept;

/// Frees a record, its children and the rest of its chain. Null is allowed.
DUCT_API void KyFreeItemData(const KyItemDataList* records) noexcept;

/// Frees an array that a record points to without owning it, such as the handles of a network mistake.
DUCT_API void KyFreeItemArray(const void* array) noexcept;
}
