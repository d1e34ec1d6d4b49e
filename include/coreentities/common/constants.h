#pragma once

#include <cstdint>

/// "No index": no segment, no outlet.
inline constexpr std::uint64_t kNoIndex = ~std::uint64_t{0};

/// The key of no catalogue item.
inline constexpr std::int64_t kNoComponentKey = -1;

/// The two keys of a room that has no application room.
inline constexpr std::int64_t kUnassignedRoomKey = 0;
inline constexpr std::int64_t kInvalidRoomKey = -1;

constexpr bool namesAppRoom(std::int64_t key) { return key != kUnassignedRoomKey && key != kInvalidRoomKey; }

/// The names of the layers that the system keeps for its own entities contain this text.
inline constexpr char16_t kReservedLayerMark[] = u"_KYLAYER_";

/// Red in bits 0 to 7, green in 8 to 15, blue in 16 to 23 and alpha in 24 to 31.
using KyColor = std::uint32_t;

constexpr KyColor makeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 0xFF) {
  return KyColor{red} | KyColor{green} << 8 | KyColor{blue} << 16 | KyColor{alpha} << 24;
}

constexpr std::uint8_t redOf(KyColor color) { return static_cast<std::uint8_t>(color); }

constexpr std::uint8_t greenOf(KyColor color) { return static_cast<std::uint8_t>(color >> 8); }

constexpr std::uint8_t blueOf(KyColor color) { return static_cast<std::uint8_t>(color >> 16); }

/// 255 is opaque.
constexpr std::uint8_t alphaOf(KyColor color) { return static_cast<std::uint8_t>(color >> 24); }
