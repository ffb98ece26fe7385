#include "source/lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace vask {
namespace {

TEST(BlankLines, HoldOnlyBlankBytes) {
  EXPECT_TRUE(is_blank_line("\n"));
  EXPECT_TRUE(is_blank_line(" \t\r\v\f\n"));
  EXPECT_FALSE(is_blank_line("  \x1A\n"));
  EXPECT_FALSE(is_blank_line("  \0\n"));
}

// The text of the line that lines holds, up to its line end.
std::string text_of(LineReader& lines) {
  const char* line = lines.line();
  return std::string(line, std::strchr(line, kLineEnd));
}

// Reads a whole source through a LineReader: the lines it returns, what it
// wrote to the assembly file, its line count and its progress marks.
struct LineRun {
  std::vector<std::string> lines;
  std::vector<std::size_t> starts;  // each line's text start
  std::vector<std::pair<uint64_t, uint64_t>> places;  // each line's counter and editor's line
  std::string assembly;
  uint64_t counter = 0;
  std::string progress;
};

LineRun read_all(const std::string& source, std::size_t buffer_size = 512) {
  MemoryReader reader(source);
  StringWriter writer;
  InputStream input(reader, buffer_size);  // small by default, so lines cross refills
  OutputStream output(writer);
  char* marks = nullptr;
  std::size_t marks_size = 0;
  std::FILE* progress = open_memstream(&marks, &marks_size);
  LineRun run;
  {
    LineReader lines(input, output, progress);
    while (lines.read_source_line()) {
      run.lines.push_back(text_of(lines));
      run.starts.push_back(lines.text_start());
      run.places.emplace_back(lines.line_counter(), lines.editor_line());
    }
    run.counter = lines.line_counter();
  }
  output.flush();
  std::fclose(progress);
  run.progress.assign(marks, marks_size);
  std::free(marks);
  run.assembly = writer.text;
  return run;
}

// The bytes past a source's last 299 are read slowly, the others in place:
// a source is read as it is and followed by that many blank lines.
std::vector<LineRun> read_both_ways(const std::string& source) {
  return {read_all(source), read_all(source + std::string(kPhysicalLineMax, '\n'))};
}

TEST(ReadSourceLine, CutsAtTheFirstBackslashOutsideQuotes) {
  struct Case {
    const char* text;
    const char* kept;
  } cases[] = {
      {"\tx = 1 \\ a note", "\tx = 1 "},
      {"\tal='\\';", "\tal='\\';"},
      {"\tmsg \"a\\b\" \\ c", "\tmsg \"a\\b\" "},
      {"\tmsg \"it's\" \\ c", "\tmsg \"it's\" "},  // the apostrophe lies inside the double quotes
      {"\tdb 'open \\ quote", "\tdb 'open \\ quote"},  // an unclosed quote protects the rest
      {"\tdb 'a\r\\' \\ b", "\tdb 'a"},                 // but not past the line end
      {"\tno comment", "\tno comment"},
  };
  for (const Case& c : cases) {
    LineRun run = read_all(std::string(c.text) + "\n");
    ASSERT_EQ(run.lines.size(), 1u) << c.text;
    EXPECT_EQ(run.lines[0], c.kept) << c.text;
  }
  using namespace std::string_literals;
  EXPECT_EQ(read_all("\tx\0y \\ z\n\tnext\n"s).lines, (std::vector<std::string>{"\tx", "\tnext"}));
  // Each line starts outside quotes.
  EXPECT_EQ(read_all("\ta='x\n\tb \\ c\n").lines, (std::vector<std::string>{"\ta='x", "\tb "}));
}

// A line read in place ends at its LF, or at a LF written where its text
// ends: at its comment or its CR, or, with a quote, where the slow search found.
TEST(ReadSourceLine, LinesReadInPlaceEndAtTheirLineEnd) {
  const char* texts[] = {"\tax=bx;\n", "\tax=bx; \\ c\n", "\tax=bx;\r\n", "\tal='a';\n"};
  for (const char* text : texts) {
    // The first line, which is due a progress mark, is read slowly.
    std::string source = "\tfirst\n" + std::string(text) + std::string(kPhysicalLineMax, '\n');
    MemoryReader reader(source);
    StringWriter writer;
    InputStream input(reader);
    OutputStream output(writer);
    LineReader lines(input, output, nullptr);
    ASSERT_TRUE(lines.read_source_line() && lines.read_source_line()) << text;
    std::size_t length = std::string_view(text).find_first_of("\r\n\\");
    EXPECT_EQ(text_of(lines), std::string(text, length)) << text;
  }
}

TEST(ReadSourceLine, EmptySourceCountsNothing) {
  LineRun run = read_all("");
  EXPECT_TRUE(run.lines.empty());
  EXPECT_EQ(run.counter, 0u);
  EXPECT_EQ(run.progress, "");
}

TEST(ReadSourceLine, CutsLineEndsCommentsAndSkipsBlankLines) {
  LineRun run = read_all("\ta;\r\n\n  \\ note\n\tb; \\ c\n\tx\ry\n\tlast");
  EXPECT_EQ(run.lines, (std::vector<std::string>{"\ta;", "\tb; ", "\tx", "\tlast"}));
  EXPECT_EQ(run.counter, 6u);
}

TEST(ReadSourceLine, RawLinesKeepTheirLineEnds) {
  using namespace std::string_literals;
  LineRun run = read_all("!\tdb 0\r\n!\n \t!x\n!\tmid\0gone\n!"s);
  EXPECT_EQ(run.assembly, std::string("\tdb 0\r\n\n\tmid"));
  EXPECT_EQ(run.lines, (std::vector<std::string>{" \t!x"}));
  EXPECT_EQ(run.counter, 5u);
  // The same, read in place, between lines read in place.
  for (const LineRun& placed : read_both_ways("\ta\n!\tdb 0\r\n!\n \t!x\n!\tmid\0gone\n!"s + std::string(300, 'r') + "\n\tb\n")) {
    EXPECT_EQ(placed.assembly, "\tdb 0\r\n\n\tmid" + std::string(298, 'r'));
    EXPECT_EQ(placed.lines, (std::vector<std::string>{"\ta", " \t!x", "rr", "\tb"}));
  }
}

TEST(ReadSourceLine, PhysicalLinesAreAtMost299Bytes) {
  // 297 characters and CR LF are one physical line; 298 and CR LF are two.
  EXPECT_EQ(read_all("\t" + std::string(296, 'x') + "\r\n").counter, 1u);
  LineRun two = read_all("\t" + std::string(297, 'x') + "\r\n");
  EXPECT_EQ(two.counter, 2u);
  EXPECT_EQ(two.lines.size(), 1u);
  // A 400-byte line: its second chunk is examined by itself.
  LineRun long_line = read_all(std::string(299, ' ') + "!raw" + std::string(97, 'y') + "\n");
  EXPECT_EQ(long_line.counter, 2u);
  EXPECT_EQ(long_line.assembly, "raw" + std::string(97, 'y') + "\n");
  // A text that runs to the end of its 299 bytes leaves the next line whole.
  std::string full = "\t'" + std::string(297, 'q');
  EXPECT_EQ(read_all(full + "z;\n").lines, (std::vector<std::string>{full, "z;"}));
}

// Lines read through buffers of several sizes cross refills at every
// position; what is read stays the same.
TEST(ReadSourceLine, TheBufferSizeChangesNothing) {
  using namespace std::string_literals;
  const std::string kinds[] = {"\tmov ax,bx", "\tdb 'a;\\b' \\ c", "!raw\0x"s, "\tx\ry",
                               "  \\ note", "\t" + std::string(298, 'L'), "lbl:"};
  std::string source;
  for (std::size_t i = 0; source.size() < 6000; ++i)
    source += kinds[i % std::size(kinds)] + std::string(i % 23, 'p') + (i % 5 == 0 ? "\r\n" : "\n");
  source += "\tlast";
  LineRun whole = read_all(source, 1 << 16);
  for (std::size_t size : {299, 300, 311, 512, 1000}) {
    LineRun run = read_all(source, size);
    EXPECT_EQ(run.lines, whole.lines) << size;
    EXPECT_EQ(run.assembly, whole.assembly) << size;
    EXPECT_EQ(run.counter, whole.counter) << size;
    EXPECT_EQ(run.progress, whole.progress) << size;
  }
  EXPECT_EQ(whole.lines.back(), "\tlast");
}

// The bytes are examined 16 at a time: what ends the text is found wherever
// it lies, on either side of a step, in the line or past a closing quote.
TEST(ReadSourceLine, FindsTheTextEndAtEveryOffset) {
  using namespace std::string_literals;
  for (std::size_t n = 0; n < 40; ++n) {
    std::string text = "\tx" + std::string(n, 'a');
    std::string quoted = "\t'" + std::string(n % 19, 'q') + "'" + std::string(n, 'b');
    for (const LineRun& run : read_both_ways(text + "\\ c\n" + text + "\r\n" + text + "\0z\n"s + quoted +
                                             "\\'\n" + text + "\n" + text)) {
      EXPECT_EQ(run.lines, (std::vector<std::string>{text, text, text, quoted, text, text})) << n;
    }
  }
}

// The text starts past its leading blanks however many there are; a line of
// blanks alone, or of blanks and a comment, is skipped.
TEST(ReadSourceLine, TextStartsPastTheLeadingBlanks) {
  const std::string blanks = " \t\v\f";  // CR and LF would end the text
  for (std::size_t n = 0; n < 40; ++n) {
    std::string lead;
    for (std::size_t i = 0; i < n; ++i) lead += blanks[i % (i % 7 == 6 ? 4 : 2)];
    for (const LineRun& run : read_both_ways(lead + "\n" + lead + "\\ c\n" + lead + "\x01;\n" + lead + "'\n" + lead)) {
      std::string kept[] = {lead + "\x01;", lead + "'"};
      EXPECT_EQ(run.lines, (std::vector<std::string>(std::begin(kept), std::end(kept)))) << n;
      EXPECT_EQ(run.starts, (std::vector<std::size_t>{n, n})) << n;
    }
  }
}

// A VT or an FF is blank but ends nothing: it is kept in the text wherever
// it stands, and a comment after it is cut as after any blank.
TEST(ReadSourceLine, VerticalTabsAndFormFeedsEndNothing) {
  struct Case {
    std::string text;
    std::vector<std::string> kept;
  } cases[] = {
      {"\tx\vy;", {"\tx\vy;"}},
      {"\tx\f\\ c", {"\tx\f"}},
      {"\v\f\\ c", {}},
      {"\tq\v'\\' \\ c", {"\tq\v'\\' "}},
      {"\t" + std::string(20, 'a') + "\v" + std::string(20, 'b'), {"\t" + std::string(20, 'a') + "\v" + std::string(20, 'b')}},
  };
  for (const Case& c : cases) {
    for (const LineRun& run : read_both_ways(c.text + "\n")) EXPECT_EQ(run.lines, c.kept) << c.text;
  }
}

// While lines are read, the counter is always the number of physical lines
// read so far, with a progress mark before lines 1, 257, 513 and so on,
// whatever cuts the in-place reads short: marks, refills, raw lines.
TEST(ReadSourceLine, CounterFollowsEveryLine) {
  std::string source;
  for (int i = 0; i < 700; ++i) source += i % 97 == 0 ? "!r\n" : "\tl" + std::to_string(i) + "\n";
  for (std::size_t buffer_size : {299, 1000, 1 << 16}) {
    MemoryReader reader(source);
    StringWriter writer;
    InputStream input(reader, buffer_size);
    OutputStream output(writer);
    LineReader lines(input, output, nullptr);
    while (lines.read_source_line()) {
      ASSERT_EQ(text_of(lines), "\tl" + std::to_string(lines.line_counter() - 1)) << buffer_size;
    }
    EXPECT_EQ(lines.line_counter(), 700u) << buffer_size;
  }
  std::string marks = read_all(source).progress;
  EXPECT_EQ(marks, "...");
}

// The editor's line counts line ends: the pieces of a line longer than 299
// bytes are one line, read in place or slowly, whatever the piece holds; a
// line of 299 bytes with its LF is one piece.
TEST(ReadSourceLine, EditorsLineCountsLineEnds) {
  using Places = std::vector<std::pair<uint64_t, uint64_t>>;
  const std::string x400(400, 'x');
  struct Case {
    std::string source;
    Places places;  // of the lines kept: the counter and the editor's line
  } cases[] = {
      {"\tab;" + x400 + "\n\tcd;\n", {{1, 1}, {2, 1}, {3, 2}}},
      {"\tab; \\" + x400 + "\n\tcd;\n", {{1, 1}, {2, 1}, {3, 2}}},
      {"\t\\" + std::string(400, '\\') + "\n\tcd;\n", {{3, 2}}},
      {"!" + x400 + "\n\tcd;\n", {{2, 1}, {3, 2}}},
      {"\t'" + x400 + x400 + "\n\tcd;\n", {{1, 1}, {2, 1}, {3, 1}, {4, 2}}},
      {"\tab;\\" + std::string(293, 'x') + "\n\tcd;\n", {{1, 1}, {2, 2}}},
      {"\tab;\\" + std::string(294, 'x') + "\n\tcd;\n", {{1, 1}, {3, 2}}},
  };
  for (const Case& c : cases)
    for (const LineRun& run : read_both_ways(c.source)) EXPECT_EQ(run.places, c.places) << c.source.substr(0, 8);
}

TEST(ReadSourceLine, ProgressMarkEvery256Lines) {
  std::string lines256;
  for (int i = 0; i < 256; ++i) lines256 += "\n";
  EXPECT_EQ(read_all(lines256).progress, ".");
  EXPECT_EQ(read_all(lines256 + "\n").progress, "..");
}

}  // namespace
}  // namespace vask
