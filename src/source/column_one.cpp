#include "source/column_one.h"

#include <bit>

#include "source/observer.h"

namespace vask {
namespace {

// The bytes of a chunk that may be in a label's name: letters, digits, "$" and "_".
ChunkHits label_bytes(Chunk chunk) {
  return bytes_in_range(chunk, '0', '9') | bytes_in_range(chunk | 0x20, 'a', 'z') | (chunk == '$') |
         (chunk == '_');
}

// The length of a label at the start of line, its ":" included; 0 when there is none.
// The name is looked at 16 bytes at a time: a line may be read past its end.
std::size_t label_length(const char* line) {
  std::size_t length = 0;
  unsigned others;  // the bytes that end the name
  while ((others = ~NativeMasks::of(label_bytes(load_chunk(line + length))) & 0xFFFF) == 0) length += 16;
  length += static_cast<unsigned>(std::countr_zero(others));
  return line[length] == ':' ? length + 1 : 0;
}

// Tells an observed run's observer of the column-one text at the start of the line.
void observe_column_one(LineReader& lines, std::string_view text, bool label) {
  if (ReadingObserver* observer = lines.observer())
    observer->column_one(lines.editor_line(), static_cast<std::size_t>(text.data() - lines.line_origin()), text,
                         label);
}

// The length of the text of line before its first ";" or its end, looked
// at 16 bytes at a time: a line may be read past its end.
std::size_t text_before_semicolon(const char* line) {
  std::size_t length = 0;
  unsigned stops;
  while ((stops = NativeMasks::of((load_chunk(line + length) == ';') | (load_chunk(line + length) == kLineEnd) |
                                  (load_chunk(line + length) == '\0'))) == 0)
    length += 16;
  return length + static_cast<unsigned>(std::countr_zero(stops));
}

// Copies column-one text up to its ";", over as many lines as it takes.
// Returns the index of the ";" in its line, or -1 when the source ends first.
long copy_column_one_text(LineReader& lines, const WarningSink* warnings) {
  for (bool joined = false;; joined = true) {
    char* line = lines.line();
    std::size_t count = text_before_semicolon(line);
    lines.assembly().write(std::string_view(line, count));
    observe_column_one(lines, std::string_view(line, count), false);
    if (line[count] == ';') return static_cast<long>(count);
    uint64_t line_number = lines.editor_line();
    if (!lines.read_source_line()) return -1;
    if (!joined && warnings != nullptr)
      warnings->warn(line_number, WarningKind::column_one_unended);
  }
}

}  // namespace

bool pass_column_one(LineReader& lines, Watch* watch) {
  for (;;) {
    char* line = lines.line();
    std::size_t cut;  // the bytes passed on: the text and its ":" or ";"
    if (watch != nullptr && watch->marks != nullptr) watch->marks->mark_text(lines.assembly(), lines.editor_line());
    if (std::size_t label = label_length(line)) {
      lines.assembly().write(std::string_view(line, label));
      observe_column_one(lines, std::string_view(line, label), true);
      cut = label;
    } else {
      long semicolon = copy_column_one_text(lines, watch != nullptr ? watch->warnings : nullptr);
      if (semicolon < 0) return false;
      cut = static_cast<std::size_t>(semicolon) + 1;
    }
    lines.assembly().put('\n');
    lines.remove_prefix(cut);
    if (!is_blank_line(lines.line())) return true;

    // Nothing is left of the line: the next one is examined afresh.
    if (!lines.read_source_line()) return false;
    if (lines.text_start() != 0) return true;  // the line starts with blanks
  }
}

}  // namespace vask
