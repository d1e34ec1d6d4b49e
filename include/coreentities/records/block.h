#pragma once

#include <base/text.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

// A block is what one class adds to a record. Its fields follow a five-byte head at their natural alignment:
//
//     struct KyRoomData {
//         KY_BLOCK_HEAD(KyRoomData);
//         KyFlag heated;             // at 5
//         KyItemDataList* outlets;   // at 8, a child slot
//     };
//     static_assert(sizeof(KyRoomData) == 16 && offsetof(KyRoomData, outlets) == 8);
//
// The head is a macro because a base class or a member would take eight bytes. Fields take no initialisers: a new
// block is all zero behind its head, gaps included.
#define KY_BLOCK_HEAD(Block)                                        \
  Block() {                                                         \
    std::memset(static_cast<void*>(this), 0, sizeof(Block));        \
    InitVersionAndSize();                                           \
  }                                                                 \
  static constexpr std::uint32_t SizeOf() { return sizeof(Block); } \
  void InitVersionAndSize() {                                       \
    size = SizeOf();                                                \
    version = kBlockVersion;                                        \
  }                                                                 \
  std::uint32_t size;                                               \
  std::uint8_t version

inline constexpr std::uint8_t kBlockVersion = 1;
/// The bytes of a block's size and version. A block that states fewer holds not even its head.
inline constexpr std::uint32_t kBlockHeadSize = 5;

/// A zero-terminated text. Write it with `base::copyText` and read it with `base::textOf`.
using KyText = char16_t[base::kTextCapacity];

/// A yes or no in one byte. Unlike a `bool` it may hold whatever a host writes: all but 0 is true.
struct KyFlag {
  std::uint8_t byte;

  constexpr operator bool() const { return byte != 0; }

  constexpr KyFlag& operator=(bool value) {
    byte = value ? 1 : 0;
    return *this;
  }
};

/// A point or a vector. It converts from and to any type with `x`, `y` and `z`.
struct KyXYZ {
  double x;
  double y;
  double z;

  template <class Coordinates>
  constexpr KyXYZ& operator=(const Coordinates& value) {
    return *this = KyXYZ{value.x, value.y, value.z};
  }

  template <class Coordinates>
  constexpr Coordinates as() const {
    return Coordinates(x, y, z);
  }
};

/// Copies a block byte for byte, gaps and child slots included.
template <class Block>
void copyBlock(const Block& source, Block& target) {
  std::memmove(static_cast<void*>(&target), &source, sizeof(Block));
}

/// Takes over a block from a host that may have been built with an older, shorter form of it: only as many bytes as its
/// head states. The target keeps its own head. False, and nothing copied, when the block is longer than ours.
template <class Block>
bool copyStatedPartOfBlock(const Block& source, Block& target) {
  if (source.size > sizeof(Block)) {
    return false;
  }
  std::memmove(static_cast<void*>(&target), &source, source.size);
  target.InitVersionAndSize();
  return true;
}
