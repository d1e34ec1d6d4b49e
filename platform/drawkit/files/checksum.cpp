// The CRC-32 of the drawing file. zlib gives it a byte at a time; where the processor multiplies without carries, most
// of a long run of bytes is folded sixteen at a time instead, and only the last sixteen go through zlib. Opening and
// saving read every byte of the file for it, and zlib alone took about a seventh of an open.

#include <zlib.h>

#include <cstdint>

#include "platform/drawkit/files/container.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define DRAWKIT_FOLDED_CHECKSUM 1
#endif

namespace drawkit::container {
namespace {

#ifdef DRAWKIT_FOLDED_CHECKSUM

constexpr std::size_t kLane = 16;
constexpr std::size_t kLanes = 4;
constexpr std::size_t kFolded = kLane * kLanes;

// Multiplying a lane's halves by these moves it 64 bytes on (the first pair) or 16 bytes on (the second), as powers
// of x modulo the polynomial, in the bit order of the reflected CRC-32.
constexpr long long kFourLanesLow = 0x1'5444'2bd4;
constexpr long long kFourLanesHigh = 0x1'c6e4'1596;
constexpr long long kOneLaneLow = 0x1'7519'97d0;
constexpr long long kOneLaneHigh = 0x0'ccaa'009e;

bool canMultiplyWithoutCarries() {
  static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
  return can;
}

__attribute__((target("pclmul,sse2"))) __m128i foldOn(__m128i lane, __m128i by, __m128i next) {
  const __m128i low = _mm_clmulepi64_si128(lane, by, 0x00);
  const __m128i high = _mm_clmulepi64_si128(lane, by, 0x11);
  return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__attribute__((target("pclmul,sse2"))) __m128i load(const unsigned char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// Folds all but the last sixteen of at least 64 bytes into sixteen whose checksum, with zlib's start, is that of all
// that went in; the caller's checksum so far enters the first four.
__attribute__((target("pclmul,sse2"))) uLong foldedChecksum(uLong crc, const unsigned char* bytes, std::size_t size) {
  __m128i lanes[kLanes];
  for (std::size_t i = 0; i < kLanes; ++i) lanes[i] = load(bytes + i * kLane);
  lanes[0] = _mm_xor_si128(lanes[0], _mm_cvtsi32_si128(static_cast<int>(~crc)));
  std::size_t at = kFolded;

  const __m128i fourLanes = _mm_set_epi64x(kFourLanesHigh, kFourLanesLow);
  for (; size - at >= kFolded; at += kFolded) {
    for (std::size_t i = 0; i < kLanes; ++i) lanes[i] = foldOn(lanes[i], fourLanes, load(bytes + at + i * kLane));
  }
  const __m128i oneLane = _mm_set_epi64x(kOneLaneHigh, kOneLaneLow);
  __m128i lane = lanes[0];
  for (std::size_t i = 1; i < kLanes; ++i) lane = foldOn(lane, oneLane, lanes[i]);
  for (; size - at >= kLane; at += kLane) lane = foldOn(lane, oneLane, load(bytes + at));

  alignas(kLane) unsigned char last[kLane];
  _mm_store_si128(reinterpret_cast<__m128i*>(last), lane);
  const uLong folded = crc32_z(0xFFFF'FFFF, last, kLane);
  return crc32_z(folded, bytes + at, size - at);
}

#endif

}  // namespace

std::uint32_t checksumOf(std::string_view bytes) { return continueChecksum(0, bytes); }

std::uint32_t continueChecksum(std::uint32_t crc, std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
#ifdef DRAWKIT_FOLDED_CHECKSUM
  if (bytes.size() >= kFolded && canMultiplyWithoutCarries()) {
    return static_cast<std::uint32_t>(foldedChecksum(crc, data, bytes.size()));
  }
#endif
  return static_cast<std::uint32_t>(crc32_z(crc, data, bytes.size()));
}

void FileChecksum::addChecked(std::uint32_t checksum, std::size_t size) {
  // Frames of a kind tend to be of one size, and the step for a size costs more than the combining.
  auto [step, isNew] = steps_.try_emplace(size);
  if (isNew) step->second = crc32_combine_gen(static_cast<z_off_t>(size));
  crc_ = static_cast<std::uint32_t>(crc32_combine_op(crc_, checksum, step->second));
}

}  // namespace drawkit::container
