// What a run that outlines the source is told as the source is read: where
// the reader found each token, each piece of column-one text and each comment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "source/tokens.h"

namespace vask {

// Lines are the editor's, counted from 1 by line ends; columns from 0 in
// bytes of the physical line (a part of a line longer than 299 bytes is one).
class ReadingObserver {
 public:
  virtual ~ReadingObserver() = default;
  // A token of a statement, its quotes, brackets or parentheses included.
  virtual void token(uint64_t line, std::size_t column, std::size_t length, TokenKind kind, bool operand) = 0;
  // Column-one text passed to the assembler as it stands in the line: a
  // label with its ":", other text without its ";", a raw line with its "!".
  virtual void column_one(uint64_t line, std::size_t column, std::string_view text, bool label) = 0;
  // A comment, from its backslash to the end of its line.
  virtual void comment(uint64_t line, std::size_t column, std::size_t length) = 0;
};

// Reads the tokens of the next statement into statement as build_shape
// does, telling the observer where each token stood.
struct Statement;
bool build_shape_observed(TokenReader& tokens, Statement& statement, ReadingObserver& observer);

}  // namespace vask
