#include "base/chunk.h"

#include <gtest/gtest.h>

#include <utility>

namespace vask {
namespace {

// Every way of making a mask gives bit i for byte i, for every pattern of hits.
template <class Masks>
void expect_masks_of_every_pattern() {
  for (unsigned pattern = 0; pattern < 1u << 16; ++pattern) {
    Chunk chunk;
    for (int i = 0; i < 16; ++i) chunk[i] = (pattern >> i & 1) != 0 ? 'x' : 'y';
    ASSERT_EQ(Masks::of(chunk == 'x'), pattern);
  }
}

TEST(ChunkMasks, GiveBitIForByteI) {
  expect_masks_of_every_pattern<PortableMasks>();
#if defined(__SSE2__)
  expect_masks_of_every_pattern<Sse2Masks>();
#endif
}

// A range finds exactly its bytes, at either end of the byte values and
// across the middle, where the signed comparison it rests on turns over.
TEST(ChunkMasks, BytesInRangeAreTheRange) {
  const std::pair<int, int> ranges[] = {{'\n', '\r'}, {0x09, 0x0D}, {'0', '9'}, {'a', 'z'},
                                        {0x00, 0x7F}, {0x80, 0xFF}, {0x70, 0x90}, {0xFF, 0xFF}};
  for (auto [low, high] : ranges) {
    auto outside = static_cast<unsigned char>(high < 0xFF ? high + 1 : low - 1);
    for (int c = 0; c < 256; ++c) {
      Chunk chunk;
      for (int i = 0; i < 16; ++i) chunk[i] = outside;
      chunk[c % 16] = static_cast<unsigned char>(c);
      unsigned expected = c >= low && c <= high ? 1u << (c % 16) : 0;
      ChunkHits hits = bytes_in_range(chunk, static_cast<unsigned char>(low), static_cast<unsigned char>(high));
      EXPECT_EQ(PortableMasks::of(hits), expected) << low << ".." << high << " " << c;
      EXPECT_EQ(NativeMasks::of(hits), expected) << low << ".." << high << " " << c;
    }
  }
}

}  // namespace
}  // namespace vask
