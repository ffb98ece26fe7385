#include "base/chars.h"

#include <gtest/gtest.h>

namespace vask {
namespace {

// The token reader tells a token by its first byte's classes: every byte
// must be exactly one of alphanumeric, blank, punctuation, or the line end
// or an opener of an expression, address or string, which it tests by value.
TEST(CharacterClasses, SplitTheBytesForTheTokenReader) {
  for (int c = 0; c < 256; ++c) {
    auto b = static_cast<unsigned char>(c);
    bool named = b == kLineEnd || b == '(' || b == '[' || b == '\'' || b == '"';
    int kinds = is_alnum(b) + is_blank(b) + is_in(b, kPunctuation) + named;
    EXPECT_EQ(kinds, 1) << c;
    // A statement mark is punctuation; an alphanumeric carries an identifier on.
    EXPECT_TRUE(!is_in(b, kStatementMark) || is_in(b, kPunctuation)) << c;
    EXPECT_TRUE(!is_alnum(b) || is_in(b, kNameChar)) << c;
  }
  // The runs inside brackets and quotes stop at the line end, so that none leaves the line.
  EXPECT_TRUE(is_in(kLineEnd, kBracketStop) && is_in(kLineEnd, kQuoteStop));
  EXPECT_FALSE(is_alnum(0xC1) || is_blank(0xA0));  // bytes past ASCII are punctuation
}

}  // namespace
}  // namespace vask
