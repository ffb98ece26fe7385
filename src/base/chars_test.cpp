#include "base/chars.h"

#include <gtest/gtest.h>

namespace vask {
namespace {

TEST(CharacterClasses, AreFixedByteSets) {
  for (int c = 0; c < 256; ++c) {
    auto b = static_cast<unsigned char>(c);
    bool blank = c == 9 || c == 10 || c == 11 || c == 12 || c == 13 || c == 32;
    EXPECT_EQ(is_blank(b), blank) << c;
    EXPECT_EQ(is_digit(b), c >= '0' && c <= '9') << c;
    EXPECT_EQ(is_alnum(b), (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << c;
  }
}

}  // namespace
}  // namespace vask
