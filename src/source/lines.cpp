#include "source/lines.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "source/observer.h"

namespace vask {

// Most lines keep the LF they end with as their line end.
static_assert(kLineEnd == '\n');

namespace {

// The hits of the bytes of a chunk that are one of Bytes.
template <unsigned char... Bytes>
ChunkHits hits_of(Chunk chunk) {
  return ((chunk == Bytes) | ...);
}

// The number of the lowest bit set in mask, which is not 0.
std::size_t first_bit(unsigned mask) { return static_cast<unsigned>(__builtin_ctz(mask)); }

// The offset of the first of the 16 bytes at p that is one of Bytes; 16 when none is.
template <unsigned char... Bytes>
std::size_t first_in_chunk(const char* p) {
  return first_bit(NativeMasks::of(hits_of<Bytes...>(load_chunk(p))) | 1u << 16);
}

// The first byte of [p, limit) that is one of Bytes, or limit. The bytes are
// read 16 at a time, past limit too: the input stream keeps spare bytes.
template <unsigned char... Bytes>
char* find_first(char* p, char* limit) {
  for (; p < limit; p += 16) {
    std::size_t offset = first_in_chunk<Bytes...>(p);
    if (offset < 16) return std::min(p + offset, limit);
  }
  return limit;
}

// Where a line's code text and the line itself end: the byte that ends the
// text (kLineEnd written over it) and the byte after the line.
struct LineBounds {
  char* code_end;
  char* line_end;
};

// The end of the physical line that holds p: past its LF, or limit.
char* physical_line_end(char* p, char* limit) {
  char* newline = find_first<'\n'>(p, limit);
  return newline == limit ? limit : newline + 1;
}

// The bounds of a line from p, a quote outside quotes before which nothing
// ends the text: the code text ends at the first NUL, CR or LF, or at the
// backslash that starts a comment outside quotes, or at limit. A quote
// protects everything up to its mate, but not the line end; quotes do not
// carry over from one line to the next, and there is no escape inside them.
LineBounds bounds_from_quote(char* p, char* limit) {
  while (p != limit && (*p == '\'' || *p == '"')) {
    char* close = *p == '\'' ? find_first<'\0', '\r', '\n', '\''>(p + 1, limit)
                             : find_first<'\0', '\r', '\n', '"'>(p + 1, limit);
    if (close == limit || *close != *p) {
      p = close;
      break;
    }
    p = find_first<'\0', '\r', '\n', '\\', '\'', '"'>(close + 1, limit);
  }
  return {p, physical_line_end(p, limit)};
}

// The bounds of the line at text from p, its first NUL, CR, LF, backslash or
// quote, or limit; most lines end their text at their LF.
inline LineBounds bounds_at_stop(char* p, char* limit) {
  if (p != limit && *p == '\n') return {p, p + 1};
  if (p != limit && (*p == '\'' || *p == '"')) return bounds_from_quote(p, limit);
  return {p, physical_line_end(p, limit)};
}

// The bounds of the line at text.
LineBounds line_bounds(char* text, char* limit) {
  return bounds_at_stop(find_first<'\0', '\r', '\n', '\\', '\'', '"'>(text, limit), limit);
}

// The bytes that may end a line's text, or start a quote: NUL, LF, CR and
// the two between them (VT and FF, which end nothing but are found by the
// same test), backslash and the quotes.
ChunkHits stops_of(Chunk chunk) { return bytes_in_range(chunk, '\n', '\r') | hits_of<'\0', '\\', '\'', '"'>(chunk); }

}  // namespace

LineReader::LineReader(InputStream& input, OutputStream& assembly, std::FILE* progress, Watch* watch)
    : input_(input), assembly_(assembly), progress_(progress), marks_(watch != nullptr ? watch->marks : nullptr),
      warnings_(watch != nullptr ? watch->warnings : nullptr),
      observer_(watch != nullptr ? watch->observer : nullptr),
      watched_(marks_ != nullptr || warnings_ != nullptr || observer_ != nullptr),
      line_(buffer_) {
  buffer_[0] = kLineEnd;  // an empty line until the first is read
}

// Most lines are read in place; any other line is read slowly.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
bool LineReader::read_source_line() {
  switch (read_in_place()) {
    case InPlace::kept:
      return true;
    case InPlace::blank:
      break;
    case InPlace::not_here:
      if (Slowly read = read_line_slowly(); read != Slowly::blank) return read == Slowly::kept;
  }
  return read_past_blank_lines();
}
#pragma GCC diagnostic pop

// Reads on past blank lines, in place as long as it may, and slowly where
// it must, until a line is kept.
bool LineReader::read_past_blank_lines() {
  for (;;) {
    switch (read_in_place()) {
      case InPlace::kept:
        return true;
      case InPlace::blank:
        continue;
      case InPlace::not_here:
        if (Slowly read = read_line_slowly(); read != Slowly::blank) return read == Slowly::kept;
    }
  }
}

// Starts a run of in-place reads: as many lines as come before the next
// progress mark and as the buffer holds whole physical lines for. False
// when the next line is to be read slowly, as every line is in a run that
// marks lines or warns.
bool LineReader::start_run() {
  if (watched_ || unended_pending_) return false;
  uint64_t lines_to_mark = (256 - line_counter_ % 256) % 256;
  lines_left_in_run_ = std::min<uint64_t>(lines_to_mark, input_.unread() / kPhysicalLineMax);
  line_counter_ += lines_left_in_run_;
  return lines_left_in_run_ != 0;
}

// Reads the next physical line where it stands, if it is one of most lines.
// The first 16 bytes, which hold the whole of most lines, are tested once
// for the first stop and for the first byte that is neither a space nor a
// tab; the other blanks are stops.
[[gnu::always_inline]] inline LineReader::InPlace LineReader::read_in_place() {
  if (lines_left_in_run_ == 0 && !start_run()) return InPlace::not_here;
  char* text = input_.next();
  if (text[0] == '!') {  // copied, and passed over like a blank line
    --lines_left_in_run_;
    copy_raw_line(text, text + kPhysicalLineMax);
    return InPlace::blank;
  }
  Chunk chunk = load_chunk(text);
  unsigned stops = NativeMasks::of(stops_of(chunk));
  // The text starts at the first byte that is not a space or a tab, unless
  // that is a VT or an FF, or there are 16 spaces and tabs; a stop is
  // neither, so the text starts before it or there.
  std::size_t start = first_bit(~NativeMasks::of(hits_of<' ', '\t'>(chunk)));
  bool start_is_known = start != 16;
  // The first stop. With none in the chunk, the next 16 bytes are tested the
  // same way (most lines are shorter than 32 bytes); with none in them
  // either, the byte after them is the first that may be one.
  char* first_stop = stops != 0 ? text + first_bit(stops)
                                : text + 16 + first_bit(NativeMasks::of(stops_of(load_chunk(text + 16))) | 1u << 16);
  LineBounds bounds;
  if (*first_stop == '\n') {
    bounds = {first_stop, first_stop + 1};
  } else if (*first_stop == '\\' || *first_stop == '\r') {  // a comment or a CR: the line runs on to its LF
    bounds = {first_stop, physical_line_end(first_stop, text + kPhysicalLineMax)};
    if (bounds.line_end == text + kPhysicalLineMax) return InPlace::not_here;  // it may have no line end
  } else {  // a quote, a NUL, a VT or FF, or no stop in 32 bytes
    char* limit = text + kPhysicalLineMax;
    bounds = line_bounds(text, limit);
    // A text that runs to limit, and a line that may have no line end.
    if (bounds.line_end == limit) return InPlace::not_here;
    start_is_known = false;
  }
  --lines_left_in_run_;
  input_.consume(static_cast<std::size_t>(bounds.line_end - text));
  line_ = text;
  // Most lines end at their LF, which is left as it stands.
  if (*bounds.code_end != kLineEnd) *bounds.code_end = kLineEnd;
  if (!start_is_known) start = static_cast<std::size_t>(skip_blank_bytes(text + start) - text);
  text_start_ = start;
  return text[start] != kLineEnd ? InPlace::kept : InPlace::blank;
}

// Reads lines the way that covers every case: progress marks, raw lines, a
// refill of the buffer, a text that runs to the end of the bytes at hand;
// and the marks: the comments kept from the lines before go out first,
// after the statements that ended there. Past a blank or raw line it goes
// back to reading in place when it may (blank).
LineReader::Slowly LineReader::read_line_slowly() {
  if (marks_ != nullptr) marks_->write_comments(assembly_);
  line_counter_ -= lines_left_in_run_;  // the run ends here
  lines_left_in_run_ = 0;
  for (;;) {
    std::span<char> window = input_.window(kPhysicalLineMax);
    if (window.empty()) return Slowly::end;
    if (line_counter_++ % 256 == 0 && progress_ != nullptr) std::fputc('.', progress_);
    if (unended_pending_) {
      ++unended_before_;
      unended_pending_ = false;
    }
    char* text = window.data();
    char* limit = text + window.size();

    if (text[0] == '!') {
      if (marks_ != nullptr) marks_->mark_text(assembly_, editor_line());
      if (warnings_ != nullptr) warn_of_raw_line(text, physical_line_end(text, limit));
      if (observer_ != nullptr) observe_raw_line(text, limit);
      copy_raw_line(text, limit);
      if (start_run()) return Slowly::blank;
      continue;
    }
    // No line end may be written at limit, where the next line may begin.
    LineBounds bounds = line_bounds(text, limit);
    if (watched_) watch_line(text, bounds.code_end, bounds.line_end, limit);
    count_line_end(text, bounds.line_end);
    char* line = text;
    if (bounds.code_end == limit) {
      line = buffer_;
      std::memcpy(line, text, window.size());
    }
    if (keep_line(line, bounds.code_end - text, bounds.line_end - text)) return Slowly::kept;
    if (start_run()) return Slowly::blank;
  }
}

// Copies the raw line at text, which ends by limit, and takes it as read.
// It goes out as it came, line-end bytes included, up to a NUL byte.
void LineReader::copy_raw_line(char* text, char* limit) {
  char* line_end = physical_line_end(text, limit);
  count_line_end(text, line_end);
  input_.consume(static_cast<std::size_t>(line_end - text));
  std::string_view raw(text + 1, static_cast<std::size_t>(line_end - text - 1));
  assembly_.write(raw.substr(0, raw.find('\0')));
}

// Ends the run of in-place reads, so that the next line is read slowly.
void LineReader::count_unended_line() {
  unended_pending_ = true;
  last_unended_ = line_counter();
  line_counter_ -= lines_left_in_run_;
  lines_left_in_run_ = 0;
}

namespace {

// Whether the bytes [begin, end) hold one that is neither blank, nor a line
// end, nor NUL: text that a reader of the source would miss.
bool holds_text(const char* begin, const char* end) {
  return std::any_of(begin, end, [](char c) {
    return c != '\0' && c != kLineEnd && !is_blank(static_cast<unsigned char>(c));
  });
}

}  // namespace

// For a run that warns, of the physical line at text (not yet cut or
// counted), whose text (or raw text) ends at cut and the line at line_end:
// the rest of a line longer than 299 bytes, read as a line of its own and
// holding something; and a CR or NUL that ends the text while the rest of
// the line holds text. Each is warned of once an editor's line.
void LineReader::warn_of_line(const char* text, const char* cut, const char* line_end) {
  uint64_t line = editor_line();
  bool continues = last_unended_ + 1 == line_counter();  // the line before ended without a line end
  if (continues && warned_long_ != line && holds_text(text, cut)) {
    warned_long_ = line;
    warnings_->warn(line, WarningKind::long_line);
  }
  if (cut != line_end && (*cut == '\r' || *cut == '\0') && warned_cut_ != line && holds_text(cut + 1, line_end)) {
    warned_cut_ = line;
    warnings_->warn(line, WarningKind::rest_ignored);
  }
}

// The same for the raw line from text to line_end, whose text ends at a NUL byte.
void LineReader::warn_of_raw_line(const char* text, const char* line_end) {
  const void* nul = std::memchr(text, '\0', static_cast<std::size_t>(line_end - text));
  warn_of_line(text, nul != nullptr ? static_cast<const char*>(nul) : line_end, line_end);
}

// For a run that marks lines, warns or outlines, of the line at text (not
// yet cut): its warnings, its comment kept for the marks and told of to the
// observer.
void LineReader::watch_line(const char* text, const char* code_end, const char* line_end, const char* limit) {
  if (warnings_ != nullptr) warn_of_line(text, code_end, line_end);
  if (marks_ != nullptr && code_end != limit && *code_end == '\\') keep_comment(code_end, line_end);
  if (observer_ != nullptr && code_end != limit && *code_end == '\\') observe_comment(text, code_end, line_end);
}

// Keeps for the marks the comment that starts at the backslash, up to the
// end of its line (its CR, LF or a NUL).
void LineReader::keep_comment(const char* backslash, const char* line_end) {
  if (!marks_->keeps_comments()) return;
  std::string_view text(backslash + 1, static_cast<std::size_t>(line_end - backslash - 1));
  marks_->keep_comment(editor_line(), text.substr(0, text.find_first_of(std::string_view("\r\n\0", 3))));
}

// Tells the observer of the raw line at text, which ends by limit.
void LineReader::observe_raw_line(char* text, char* limit) {
  std::string_view raw(text, static_cast<std::size_t>(limit - text));
  observer_->column_one(editor_line(), 0, raw.substr(0, raw.find_first_of(std::string_view("\r\n\0", 3))), false);
}

// Tells the observer of the comment at the backslash of the line at text.
void LineReader::observe_comment(const char* text, const char* backslash, const char* line_end) {
  std::string_view comment(backslash, static_cast<std::size_t>(line_end - backslash));
  comment = comment.substr(0, comment.find_first_of(std::string_view("\r\n\0", 3), 1));
  observer_->comment(editor_line(), static_cast<std::size_t>(backslash - text), comment.size());
}

// Takes the physical line as read and makes line, its text cut after
// code_length bytes, the line; false when the text is blank.
bool LineReader::keep_line(char* line, std::ptrdiff_t code_length, std::ptrdiff_t line_length) {
  input_.consume(static_cast<std::size_t>(line_length));
  line[code_length] = kLineEnd;
  line_ = line;
  line_origin_ = line;
  const char* text = skip_blank_bytes(line);
  text_start_ = static_cast<std::size_t>(text - line);
  return *text != kLineEnd;
}

}  // namespace vask
