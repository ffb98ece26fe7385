#include "driver/streams.h"

#include <gtest/gtest.h>

#include <string>

namespace vask {
namespace {

std::string text_of(std::span<char> bytes) { return {bytes.data(), bytes.size()}; }

// A window is refilled only when it would come up short; the unread rest
// moves to the front and the source is read on behind it.
TEST(InputStream, WindowsRefillWhenShort) {
  std::string source;
  for (char c = 'a'; c <= 'z'; ++c) source += std::string(10, c);
  MemoryReader reader(source);
  InputStream input(reader, 100);
  EXPECT_FALSE(input.holds(1));
  EXPECT_EQ(text_of(input.window(30)), source.substr(0, 30));
  EXPECT_TRUE(input.holds(100));
  input.consume(95);
  EXPECT_FALSE(input.holds(30));
  EXPECT_EQ(text_of(input.window(30)), source.substr(95, 30));
  input.consume(30);
  std::string rest;
  while (!input.window(64).empty()) {
    std::span<char> bytes = input.window(64);
    rest += text_of(bytes);
    input.consume(bytes.size());
  }
  EXPECT_EQ(rest, source.substr(125));
}

// Past the last byte read lie zero bytes, which may be read 16 at a time.
TEST(InputStream, ZeroBytesFollowTheSource) {
  MemoryReader reader("abc");
  InputStream input(reader, 64);
  std::span<char> bytes = input.window(64);
  ASSERT_EQ(text_of(bytes), "abc");
  EXPECT_EQ(std::string(bytes.data() + 3, InputStream::kSpareBytes), std::string(InputStream::kSpareBytes, '\0'));
}

}  // namespace
}  // namespace vask
