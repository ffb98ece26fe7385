// What a translation tells a tool about the source besides the assembly:
// where each statement stands and what it wrote, the labels and the jumps to
// them, the blocks, and how the reader cut every line into pieces. Asked for
// through TranslateOptions::outline; a run that does not ask gathers none of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vask {

// Lines are counted from 1, columns from 0 in bytes of the physical line.

// A block: the statement that opened it, those that opened its else parts,
// the one that closed it (0 while open), and how many blocks enclose it.
struct OutlineBlock {
  uint64_t opening_line = 0;
  std::vector<uint64_t> else_lines;
  uint64_t closing_line = 0;
  int depth = 0;
};

// What a statement does to a block: nothing, opens it, opens an else part
// of it, closes it, or jumps to its end or top (".;", ".2;", "<1;", "}-.").
enum class BlockRole : unsigned char { none, opens, opens_else, closes, leaves };

// One statement: the source lines it spans (from the line of its first token
// to that of its last), the assembly lines it wrote (first, and how many;
// the last post_lines of them are its post-increments), the labels it jumps
// to or calls, and the block it opens, closes or leaves (an index into
// Outline::blocks, or -1).
struct OutlineStatement {
  uint64_t first_line = 0;
  uint64_t last_line = 0;
  std::size_t first_column = 0;  // of its first token, in first_line
  std::size_t end_column = 0;    // past its last token, in last_line
  uint64_t assembly_line = 0;    // the first line it wrote; 0 when it wrote none
  std::size_t assembly_lines = 0;
  std::size_t post_lines = 0;
  std::vector<std::string> targets;
  BlockRole role = BlockRole::none;
  long block = -1;
};

// A label defined in column one ("start:"), without its ":".
struct OutlineLabel {
  std::string name;
  uint64_t line = 0;
};

// A piece of a line as the reader cut it. Tokens are those the translator
// read (an operand, or one byte of punctuation), column-one text the labels
// and the text passed to the assembler (a raw line too), comments from
// their backslash to the line's end.
enum class PieceKind : unsigned char { operand, punctuation, string, expression, address, column_one, label, comment };
struct OutlinePiece {
  uint64_t line = 0;
  std::size_t column = 0;
  std::size_t length = 0;
  PieceKind kind = PieceKind::operand;
};

struct Outline {
  std::vector<OutlineStatement> statements;  // in source order; a failed one is left out
  // The statement that an error ended the run in, as far as it was read
  // (nothing written); first_line 0 when the error came outside a statement.
  OutlineStatement failed;
  std::vector<OutlineLabel> labels;
  std::vector<OutlineBlock> blocks;  // in the order they were opened
  std::vector<OutlinePiece> pieces;  // in source order
};

}  // namespace vask
