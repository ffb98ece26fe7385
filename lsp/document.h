// An open document's text as the client sent it, changed in place by the
// client's edits, and the conversion between the client's positions (a line
// and a column in UTF-16 code units) and the translator's (a line from 1
// and a column in bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vask::lsp {

// A position in the client's terms: a line from 0, a column in UTF-16 units.
struct Position {
  std::size_t line = 0;
  std::size_t character = 0;
};

class Document {
 public:
  explicit Document(std::string text = {});

  const std::string& text() const { return text_; }
  std::size_t line_count() const { return starts_.size(); }
  // The bytes of the line from 0, without its line end.
  std::string_view line(std::size_t index) const;

  // Replaces the whole text, or the part from start to end; false when a
  // position lies past the text.
  void replace(std::string text);
  bool replace(Position start, Position end, std::string_view text);

  // The byte column of a client's column in the line, whose end a column
  // past it stands for; nothing for a line past the text.
  std::optional<std::size_t> byte_column(std::size_t line, std::size_t character) const;
  // The client's column of a byte column in the line (the line's end when past it).
  std::size_t character(std::size_t line, std::size_t byte_column) const;

 private:
  void find_line_starts();
  std::optional<std::size_t> offset(Position position) const;

  std::string text_;
  std::vector<std::size_t> starts_;  // the offset of each line's first byte
};

}  // namespace vask::lsp
