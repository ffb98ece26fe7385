// The fuzz target: one whole run over bytes in memory, the same code path as
// the binary with the two files replaced. Besides crashes and sanitizer
// reports it stops on any outcome that no source may have.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vask/errors.h"
#include "vask/io.h"
#include "vask/limits.h"
#include "vask/translate.h"

namespace {

// Ends the fuzz run with a finding.
void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "vask_fuzz: %s\n", what);
  std::abort();
}

// The physical lines of source: up to and including each LF, at most 299 bytes.
uint64_t count_physical_lines(std::string_view source) {
  uint64_t lines = 0;
  while (!source.empty()) {
    std::size_t lf = source.substr(0, vask::kPhysicalLineMax).find('\n');
    std::size_t length = lf == std::string_view::npos ? std::min(source.size(), vask::kPhysicalLineMax) : lf + 1;
    source.remove_prefix(length);
    ++lines;
  }
  return lines;
}

// True when text is "\nerror NN: WORDS LINE\n\n" for one of the source errors.
bool is_source_error_text(const vask::Translation& run) {
  constexpr vask::ErrorKind kKinds[] = {
      vask::ErrorKind::syntax,           vask::ErrorKind::statement_not_finished,
      vask::ErrorKind::statement_too_big,
      vask::ErrorKind::identifier_too_long, vask::ErrorKind::expression_too_long,
      vask::ErrorKind::nesting_too_deep, vask::ErrorKind::block_syntax,
      vask::ErrorKind::block_not_closed,
      vask::ErrorKind::block_missing,    vask::ErrorKind::string_too_long,
      vask::ErrorKind::string_spans_lines, vask::ErrorKind::identifier_spans_lines,
  };
  for (vask::ErrorKind kind : kKinds) {
    if (vask::error_number(kind) != run.status) continue;
    char head[16];
    std::snprintf(head, sizeof head, "\nerror %02x: ", static_cast<unsigned>(run.status));
    std::string prefix = std::string(head) + vask::error_words(kind) + " at or near line ";
    std::string_view text = run.error;
    if (text.substr(0, prefix.size()) != prefix || text.size() < prefix.size() + 3) continue;
    text.remove_prefix(prefix.size());
    if (text.substr(text.size() - 2) != "\n\n") continue;
    text.remove_suffix(2);
    if (text.find_first_not_of("0123456789") == std::string_view::npos) return true;
  }
  return false;
}

// Lines put before a source to move it to where a stream's buffer ends:
// comment lines, which write nothing, or raw lines, which write themselves.
struct Padding {
  std::string source;   // the lines
  std::string written;  // what they write
};

// More than a buffer's worth of copies of line.
std::string repeated(const std::string& line) {
  std::string lines;
  while (lines.size() < 2 * vask::kStreamBufferSize) lines += line;
  return lines;
}

// The text of a padding line of a physical line's length, after its first byte.
const std::string kLineText = std::string(vask::kPhysicalLineMax - 2, 'x') + '\n';

// Comment lines of `bytes` bytes in all.
Padding comment_padding(std::size_t bytes) {
  static const std::string kLines = repeated('\\' + kLineText);
  std::size_t whole = bytes / vask::kPhysicalLineMax * vask::kPhysicalLineMax;
  Padding pad{kLines.substr(0, whole), ""};
  std::size_t rest = bytes - whole;  // one more comment line, or an empty line of one byte
  if (rest > 1) pad.source += '\\' + std::string(rest - 2, 'x');
  if (rest > 0) pad.source += '\n';
  return pad;
}

// Raw lines that write `bytes` bytes in all: each writes all but its "!".
Padding raw_padding(std::size_t bytes) {
  static const std::string kLines = repeated('!' + kLineText);
  static const std::string kWritten = repeated(kLineText);
  std::size_t per_line = vask::kPhysicalLineMax - 1;
  std::size_t lines = bytes / per_line;
  Padding pad{kLines.substr(0, lines * vask::kPhysicalLineMax), kWritten.substr(0, lines * per_line)};
  if (std::size_t rest = bytes - lines * per_line; rest > 0) {
    std::string text = std::string(rest - 1, 'x') + '\n';
    pad.source += '!' + text;
    pad.written += text;
  }
  return pad;
}

// Takes the first line of text (with its LF, if it has one) off it.
std::string_view take_line(std::string_view& text) {
  std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
  text.remove_prefix(line.size());
  return line;
}

// Whether line is plain's line next; plain's last line may have been given
// the line end it lacked, so that an added line after it starts a line.
bool is_line(std::string_view line, std::string_view next) {
  if (line == next) return !next.empty();
  return !next.empty() && !next.ends_with('\n') && line.size() == next.size() + 1 && line.starts_with(next) &&
         line.ends_with('\n');
}

// True when marked is plain with lines put in, each starting with added:
// the lines of plain, in their order, and between them only added lines.
// (Taking each line that equals plain's next as plain's loses nothing, as
// an added line equal to it could stand in its place.)
bool adds_only_lines(std::string_view marked, std::string_view plain, std::string_view added) {
  std::string_view next = take_line(plain);
  while (!marked.empty()) {
    std::string_view line = take_line(marked);
    if (is_line(line, next))
      next = take_line(plain);
    else if (!line.starts_with(added))
      return false;
  }
  return next.empty();
}

// A run with the options that mark lines or warn: the same status, error and
// assembly as the plain run's, but for lines starting with added.
void require_only_added_lines(std::string_view source, const vask::Translation& plain,
                              const vask::TranslateOptions& options, std::string_view added, const char* what) {
  vask::Translation marked = vask::translate(source, options);
  require(adds_only_lines(marked.assembly, plain.assembly, added) && marked.status == plain.status &&
              marked.error == plain.error,
          what);
}

// With -Werror the run ends at the first warning, status 11; without one it
// is the plain run.
void require_warnings_end_the_run(std::string_view source, const vask::Translation& plain) {
  vask::TranslateOptions warned;
  warned.warnings = true;
  bool any_warning = !vask::translate(source, warned).warnings.empty();
  vask::TranslateOptions ending;
  ending.warnings_are_errors = true;
  vask::Translation ended = vask::translate(source, ending);
  if (any_warning) {
    require(ended.status == 11 && plain.assembly.starts_with(ended.assembly),
            "-Werror does not end the run at the first warning");
  } else {
    require(ended.status == plain.status && ended.assembly == plain.assembly && ended.error == plain.error,
            "-Werror changes a run without warnings");
  }
}

// True when prefixed is plain with prefix put after some of its "?"s. The
// prefix starts with a letter that no label vask makes has after its "?"
// (Top, Els, End), so where the two differ is where a prefix must be.
bool only_labels_prefixed(std::string_view plain, std::string_view prefixed, std::string_view prefix) {
  std::size_t i = 0, j = 0;
  while (i < plain.size() && j < prefixed.size()) {
    if (plain[i] == prefixed[j]) {
      ++i, ++j;
    } else if (j > 0 && prefixed[j - 1] == '?' && prefixed.substr(j, prefix.size()) == prefix) {
      j += prefix.size();
    } else {
      return false;
    }
  }
  return i == plain.size() && j == prefixed.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  vask::Translation first = vask::translate(source);
  vask::Translation second = vask::translate(source);
  require(first.assembly == second.assembly && first.status == second.status &&
              first.error == second.error && first.lines == second.lines,
          "the same source translated twice gives different results");
  if (first.status == 0) {
    require(first.error.empty(), "a complete run reports an error");
    require(first.lines == count_physical_lines(source), "a complete run did not read every line");
  } else {
    require(is_source_error_text(first), "an error with a status or text no source error has");
  }
  // Warnings, line markers, line comments and kept comments add lines and
  // change nothing else; -Werror ends the run exactly when there is a warning.
  vask::TranslateOptions watched;
  watched.warnings = true;
  watched.line_markers = true;
  watched.source_name = "f.v";
  require_only_added_lines(source, first, watched, "%line ", "warnings or line markers change the translation");
  vask::TranslateOptions commented;
  commented.line_comments = true;
  commented.source_name = "f.v";
  require_only_added_lines(source, first, commented, "; f.v:", "line comments change the translation");
  vask::TranslateOptions kept;
  kept.keep_comments = true;
  require_only_added_lines(source, first, kept, ";", "kept comments change the translation");
  require_warnings_end_the_run(source, first);

  // A label prefix goes into the labels vask makes and changes nothing else.
  vask::TranslateOptions prefixed;
  prefixed.label_prefix = "Z9";
  vask::Translation labelled = vask::translate(source, prefixed);
  require(only_labels_prefixed(first.assembly, labelled.assembly, prefixed.label_prefix) &&
              labelled.status == first.status && labelled.error == first.error,
          "a label prefix changes the translation besides the labels");

  // Every output byte comes from a few source bytes; a run must not blow up.
  require(first.assembly.size() <= 64 * size + 64, "the output grows far beyond the source");

  // Output is written as the source is read and never taken back, and no
  // statement looks past its own end: a shorter source writes a beginning
  // of the same output.
  if (size > 0) {
    std::size_t cut = static_cast<std::size_t>(data[size - 1]) * size / 256;
    vask::Translation shorter = vask::translate(source.substr(0, cut));
    require(std::string_view(first.assembly).substr(0, shorter.assembly.size()) == shorter.assembly,
            "a beginning of the source writes what the whole source does not");
  }

  // The same source across the end of the input stream's first buffer, or
  // its output across the end of the output stream's; as these runs read or
  // write a whole buffer, only one source in four takes one of them.
  if (size == 0 || data[0] % 8 > 1) return 0;
  Padding pad;
  if (data[0] % 8 == 0) {
    std::size_t offset = 1 + data[size - 1] * std::min<std::size_t>(size, 4096) / 256;
    pad = comment_padding(vask::kStreamBufferSize - offset);
  } else {
    std::size_t offset = 1 + data[size - 1] * first.assembly.size() / 256;
    pad = raw_padding(vask::kStreamBufferSize - offset);
  }
  pad.source += source;
  vask::Translation moved = vask::translate(pad.source);
  require(moved.assembly == pad.written + first.assembly && moved.status == first.status,
          "the source moved across a stream's buffer end translates differently");
  return 0;
}
