/*
 * Gathers the tokens of a statement in pending_ until statement_written moves it into the outline;
 * jumps and block events told in between attach to that pending statement. A statement's tokens
 * must therefore come before its block events, which take their line from its first token. Byte
 * ranges go into bytes_ in step with outline_.statements, and finish turns them into assembly
 * lines once the whole text exists. Comments take a path of their own: one is held back so that it
 * lands after the other pieces of its line.
 */
#include "translate/outline_recorder.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vask {
namespace {

// The kind of piece a token is.
PieceKind piece_of(TokenKind kind, bool operand) {
  switch (kind) {
    case TokenKind::string:
      return PieceKind::string;
    case TokenKind::expression:
      // The token kind alone does not settle the piece: an expression that is no operand counts as
      // punctuation.
      return operand ? PieceKind::expression : PieceKind::punctuation;
    case TokenKind::address:
      return PieceKind::address;
    case TokenKind::identifier:
      return PieceKind::operand;
    case TokenKind::punctuation:
      break;
  }
  return PieceKind::punctuation;
}

}  // namespace

OutlineRecorder::OutlineRecorder(Outline& outline, std::size_t source_size) : outline_(outline) {
  outline_.pieces.reserve(source_size / 4);
  outline_.statements.reserve(source_size / 16);
  bytes_.reserve(source_size / 16);
}

// Adds a piece, after the comment of a line before it.
void OutlineRecorder::add_piece(const OutlinePiece& piece) {
  if (comment_.line != 0 && comment_.line < piece.line) {
    outline_.pieces.push_back(comment_);
    comment_.line = 0;
  }
  outline_.pieces.push_back(piece);
}

void OutlineRecorder::token(uint64_t line, std::size_t column, std::size_t length, TokenKind kind, bool operand) {
  add_piece({line, column, length, piece_of(kind, operand)});
  // Only the first token sets the start; each later one moves the end, possibly onto another line.
  if (!reading_) {
    pending_.first_line = line;
    pending_.first_column = column;
    reading_ = true;
  }
  pending_.last_line = line;
  pending_.end_column = column + length;
}

void OutlineRecorder::column_one(uint64_t line, std::size_t column, std::string_view text, bool label) {
  add_piece({line, column, text.size(), label ? PieceKind::label : PieceKind::column_one});
  // The piece keeps the label's last char, the name drops it: "lbl:" is a piece of 4 chars named
  // "lbl".
  if (label) outline_.labels.push_back({std::string(text.substr(0, text.size() - 1)), line});
}

void OutlineRecorder::comment(uint64_t line, std::size_t column, std::size_t length) {
  if (comment_.line != 0) outline_.pieces.push_back(comment_);
  comment_ = {line, column, length, PieceKind::comment};
}

void OutlineRecorder::statement_written(uint64_t begin, uint64_t end, std::size_t post_lines) {
  pending_.post_lines = post_lines;
  outline_.statements.push_back(std::move(pending_));
  bytes_.push_back({begin, end});
  // Role and block are plain values that a move leaves behind, so without this reset the next
  // statement would inherit them.
  pending_ = {};
  reading_ = false;
}

void OutlineRecorder::jumps_to(std::string_view label) { pending_.targets.emplace_back(label); }

void OutlineRecorder::set_block(BlockRole role, uint64_t label) {
  pending_.role = role;
  // at() throws for a label number that no block_opened has recorded. A second block event in one
  // statement replaces the first one's role.
  pending_.block = blocks_.at(label);
}

void OutlineRecorder::block_opened(uint64_t label, int depth) {
  // The index is the size before the push, and must be in the map before set_block looks it up.
  blocks_[label] = static_cast<long>(outline_.blocks.size());
  outline_.blocks.push_back({pending_.first_line, {}, 0, depth});
  set_block(BlockRole::opens, label);
}

void OutlineRecorder::block_else(uint64_t label) {
  set_block(BlockRole::opens_else, label);
  outline_.blocks[static_cast<std::size_t>(pending_.block)].else_lines.push_back(pending_.first_line);
}

void OutlineRecorder::block_closed(uint64_t label) {
  set_block(BlockRole::closes, label);
  outline_.blocks[static_cast<std::size_t>(pending_.block)].closing_line = pending_.first_line;
}

void OutlineRecorder::block_left(uint64_t label) { set_block(BlockRole::leaves, label); }

void OutlineRecorder::finish(std::string_view assembly, bool failed) {
  uint64_t line = 1;
  std::size_t counted = 0;  // assembly bytes whose line ends are in line
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    auto begin = static_cast<std::size_t>(std::min<uint64_t>(bytes_[i].begin, assembly.size()));
    auto end = static_cast<std::size_t>(std::min<uint64_t>(bytes_[i].end, assembly.size()));
    line += static_cast<uint64_t>(std::count(assembly.begin() + counted, assembly.begin() + begin, '\n'));
    counted = begin;
    OutlineStatement& statement = outline_.statements[i];
    statement.assembly_lines = static_cast<std::size_t>(std::count(assembly.begin() + begin, assembly.begin() + end, '\n'));
    statement.assembly_line = statement.assembly_lines != 0 ? line : 0;
  }
  if (failed && reading_) outline_.failed = std::move(pending_);
  if (comment_.line != 0) outline_.pieces.push_back(comment_);
}

}  // namespace vask
