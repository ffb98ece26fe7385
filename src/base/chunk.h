// Sixteen bytes tested at once: the helpers of the fast line and token scans.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace vask {

// Sixteen bytes of the source, tested all at once: a test of a chunk gives
// its hits, 0xFF in each byte that passes and 0 in the others, and a mask of
// them gives bit i for byte i.
using Chunk = unsigned char __attribute__((vector_size(16)));
using ChunkHits = decltype(std::declval<Chunk>() == std::declval<Chunk>());

// Masks made with plain arithmetic, for any machine: each byte keeps its own
// bit, and the eight bits of each half are summed into its top byte.
struct PortableMasks {
  static unsigned of(ChunkHits hits) {
    constexpr Chunk kBitOfByte = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    auto halves = std::bit_cast<std::array<uint64_t, 2>>(std::bit_cast<Chunk>(hits) & kBitOfByte);
    constexpr uint64_t kSumToTop = 0x0101010101010101;
    return static_cast<unsigned>((halves[0] * kSumToTop) >> 56 | (halves[1] * kSumToTop) >> 56 << 8);
  }
};

#if defined(__SSE2__)
// Masks made by x86's byte-mask instruction.
struct Sse2Masks {
  static unsigned of(ChunkHits hits) {
    using Bytes = char __attribute__((vector_size(16)));
    return static_cast<unsigned>(__builtin_ia32_pmovmskb128(std::bit_cast<Bytes>(hits)));
  }
};
using NativeMasks = Sse2Masks;
#else
using NativeMasks = PortableMasks;
#endif

// The 16 bytes at p, which may lie past the end of a text.
inline Chunk load_chunk(const char* p) {
  Chunk chunk;
  __builtin_memcpy(&chunk, p, sizeof chunk);
  return chunk;
}

// The bytes of a chunk from low to high (at most 127 apart). They are moved
// to the lowest signed values, so that one comparison finds them.
inline ChunkHits bytes_in_range(Chunk chunk, unsigned char low, unsigned char high) {
  using SignedChunk = signed char __attribute__((vector_size(16)));
  auto moved = std::bit_cast<SignedChunk>(chunk + static_cast<unsigned char>(0x80 - low));
  return std::bit_cast<ChunkHits>(moved <= static_cast<signed char>(-0x80 + (high - low)));
}

}  // namespace vask
