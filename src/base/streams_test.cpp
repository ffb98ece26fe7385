#include "base/streams.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/padded.h"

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
  EXPECT_EQ(input.unread(), 0u);
  EXPECT_EQ(text_of(input.window(30)), source.substr(0, 30));
  EXPECT_EQ(input.unread(), 100u);
  input.consume(95);
  EXPECT_EQ(input.unread(), 5u);
  EXPECT_EQ(*input.next(), source[95]);
  EXPECT_EQ(text_of(input.window(30)), source.substr(95, 30));
  EXPECT_EQ(input.next(), input.window(30).data());  // moved to the front by the refill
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

// A statement's lines go out only once it is closed: flushing while it is
// open, or opening the next one, drops them; what came before stays.
TEST(OutputStream, OnlyClosedStatementsGoOut) {
  StringWriter writer;
  OutputStream output(writer, 64);
  output.write("raw\n");
  output.open_statement();
  append_format(output.statement_text(), "\tinc %s\n", {padded("ax")});
  output.close_statement();
  output.open_statement();
  output.statement_text().append("\tdropped\n");
  output.open_statement();
  output.statement_text().append("\tkept\n");
  output.close_statement();
  output.put(':');
  output.open_statement();
  output.statement_text().append("\tfailed\n");
  output.flush();
  EXPECT_EQ(writer.text, "raw\n\tinc ax\n\tkept\n:");
}

// Bytes go out in order whatever their sizes against the buffer: a write
// larger than the buffer passes straight on, a statement larger than the
// room left grows the buffer.
TEST(OutputStream, AnySizeGoesOutInOrder) {
  StringWriter writer;
  OutputStream output(writer, 16);
  std::string expected;
  for (std::size_t size : {5, 11, 1, 40, 16, 3}) {
    std::string bytes(size, static_cast<char>('a' + size % 26));
    output.write(bytes);
    output.open_statement();
    std::string lines(size * 3, static_cast<char>('A' + size % 26));
    output.statement_text().append(lines);
    output.close_statement();
    expected += bytes + lines;
  }
  output.put('!');
  output.flush();
  EXPECT_EQ(writer.text, expected + "!");
}

// Where a line of the output starts, for the marks: after an LF, at the very
// start, and after bytes handed on by a flush or by a write past the buffer;
// a marker put in front of a closed statement goes out before its lines.
TEST(OutputStream, KnowsWhereLinesStartAndTakesMarkersBeforeStatements) {
  StringWriter writer;
  OutputStream output(writer, 16);
  EXPECT_TRUE(output.line_ends_before(output.final_size()));
  output.write("bits 16");
  EXPECT_FALSE(output.line_ends_before(output.final_size()));
  output.flush();
  EXPECT_FALSE(output.line_ends_before(output.final_size()));
  output.write(std::string(20, 'x') + "\n");  // past the buffer, straight on
  EXPECT_TRUE(output.line_ends_before(output.final_size()));
  output.open_statement();
  std::size_t start = output.statement_start();
  output.statement_text().append("\tinc ax\n");
  output.close_statement();
  output.insert_final(start, "%line 3+0 t.v\n");
  EXPECT_TRUE(output.line_ends_before(output.final_size()));
  output.flush();
  EXPECT_EQ(writer.text, "bits 16" + std::string(20, 'x') + "\n%line 3+0 t.v\n\tinc ax\n");
}

}  // namespace
}  // namespace vask
