#include "document.h"

#include <algorithm>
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
  // The lines before the change keep their starts, those after it move.
  std::size_t first = start.line + 1;
  std::size_t last = std::min(end.line + 1, starts_.size());
  std::ptrdiff_t moved = static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(*to - *from);
  std::vector<std::size_t> inserted;
  for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
    inserted.push_back(*from + i + 1);
  if (first > last) first = last;  // an insertion past a final line end
  for (std::size_t i = last; i < starts_.size(); ++i) starts_[i] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(starts_[i]) + moved);
  starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(first), starts_.begin() + static_cast<std::ptrdiff_t>(last));
  starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(first), inserted.begin(), inserted.end());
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
