// What the server knows of a document: one translation of its whole text,
// with the outline, and the answers to the client's questions made from it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "document.h"
#include "vask/outline.h"
#include "vask/translate.h"

namespace vask::lsp {

using nlohmann::json;

class Analysis {
 public:
  // Translates the document's text, as vask would with -W.
  explicit Analysis(const Document& document);

  // The answers, in the protocol's terms; the document must be the one translated.
  json diagnostics() const;
  json hover(Position position) const;
  json definition(const std::string& uri, Position position) const;
  json references(const std::string& uri, Position position, bool with_declaration) const;
  json document_symbols() const;
  json folding_ranges() const;
  json semantic_tokens() const;

  // The token types and modifiers the semantic tokens name, by index.
  static json semantic_legend();

  const Translation& translation() const { return translation_; }
  const Outline& outline() const { return outline_; }

 private:
  // A place in the translator's terms: a line from 1, a byte column.
  struct Place {
    uint64_t line;
    std::size_t column;
  };
  Place place_of(Position position) const;
  json range(uint64_t first_line, std::size_t first_column, uint64_t last_line, std::size_t end_column) const;
  json range_of(const OutlineStatement& statement) const;
  json whole_line(uint64_t line) const;
  json location(const std::string& uri, json range) const;
  json range_near(uint64_t line) const;

  // The statement or piece at the place; null when none is there.
  const OutlineStatement* statement_at(Place place) const;
  const OutlinePiece* piece_at(Place place) const;
  // The text of a piece, as it stands in the document.
  std::string_view text_of(const OutlinePiece& piece) const;
  // The label whose name the piece at the place is, used or defined; null when none.
  const OutlineLabel* label_at(Place place) const;
  const OutlineLabel* label_named(std::string_view name) const;
  // What a hover says of a block statement's block.
  std::string block_note(const OutlineStatement& statement) const;

  const Document& document_;
  Outline outline_;
  Translation translation_;
  const std::vector<std::string_view>& assembly_lines() const;
  mutable std::vector<std::string_view> assembly_lines_;  // of translation_.assembly, each with its line end
  std::vector<long> opening_of_block_;            // the statement that opened each block
};

}  // namespace vask::lsp
