#include "document.h"

#include <utility>

namespace vask::lsp {
namespace {

// The UTF-16 units of the UTF-8 sequence that starts with byte c: two for
// the 4-byte ones, none for a continuation byte, one for any other.
std::size_t utf16_units(unsigned char c) {
  if ((c & 0xC0) == 0x80) return 0;
  return c >= 0xF0 ? 2 : 1;
}

}  // namespace

Document::Document(std::string text) : text_(std::move(text)) { find_line_starts(); }

void Document::find_line_starts() {
  starts_.assign(1, 0);
  for (std::size_t i = text_.find('\n'); i != std::string::npos; i = text_.find('\n', i + 1)) starts_.push_back(i + 1);
}

std::string_view Document::line(std::size_t index) const {
  if (index >= starts_.size()) return {};
  std::size_t start = starts_[index];
  std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] - 1 : text_.size();
  std::string_view text(text_.data() + start, end - start);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

void Document::replace(std::string text) {
  text_ = std::move(text);
  find_line_starts();
}

std::optional<std::size_t> Document::offset(Position position) const {
  if (position.line >= starts_.size()) {
    // The position just past a text that ends with a line end.
    if (position.line == starts_.size() && position.character == 0 && !text_.empty() && text_.back() == '\n')
      return text_.size();
    return std::nullopt;
  }
  std::optional<std::size_t> column = byte_column(position.line, position.character);
  if (!column) return std::nullopt;
  return starts_[position.line] + *column;
}

bool Document::replace(Position start, Position end, std::string_view text) {
  std::optional<std::size_t> from = offset(start);
  std::optional<std::size_t> to = offset(end);
  if (!from || !to || *to < *from) return false;
  text_.replace(*from, *to - *from, text);
  find_line_starts();
  return true;
}

std::optional<std::size_t> Document::byte_column(std::size_t line_index, std::size_t character) const {
  if (line_index >= starts_.size()) return std::nullopt;
  std::string_view text = line(line_index);
  std::size_t units = 0;
  std::size_t i = 0;
  for (; i < text.size() && units < character; ++i) units += utf16_units(static_cast<unsigned char>(text[i]));
  while (i < text.size() && utf16_units(static_cast<unsigned char>(text[i])) == 0) ++i;  // the rest of a character
  return i;  // a column past the line's end stands for its end
}

std::size_t Document::character(std::size_t line_index, std::size_t byte_column) const {
  std::string_view text = line(line_index);
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size() && i < byte_column; ++i)
    units += utf16_units(static_cast<unsigned char>(text[i]));
  return units;
}

}  // namespace vask::lsp
