/*
 * Runs one translation of a document in the constructor and answers each editor question from its
 * result: the outline says where statements, pieces, labels and blocks stand, the translation
 * holds the errors, warnings and assembly. A request's position is first turned into a place (line
 * from 1, byte column), binary searches then find the statement or piece there, and range turns
 * the answer back into lines from 0 and characters. The searches rely on the outline being in
 * source order. The analysis keeps a reference to the document and reads its lines again for later
 * answers, so the document must outlive it with its text unchanged.
 */
#include "analysis.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace vask::lsp {
namespace {

// The protocol's numbers.
constexpr int kSeverityError = 1;
constexpr int kSeverityWarning = 2;
constexpr int kSymbolNamespace = 3;
constexpr int kSymbolFunction = 12;

// The semantic token types and modifiers, in the legend's order.
constexpr std::array kTokenTypes = {"comment", "string", "number", "operator", "label", "macro", "variable"};
// Each value is the index of its name in kTokenTypes and is sent to the client as a bare number,
// so the two lists must change together.
enum TokenType { kComment, kString, kNumber, kOperator, kLabel, kMacro, kVariable };
constexpr std::array kTokenModifiers = {"declaration", "defaultLibrary"};
// The modifiers are a bit set: bit n stands for entry n of kTokenModifiers, so entry 0 is 1 and
// entry 1 is 2.
constexpr unsigned kDeclaration = 1;
constexpr unsigned kDefaultLibrary = 2;

// The x86 registers, which an operand may be: a highlighter's knowledge, as
// the translator copies every operand through as it stands.
constexpr std::array<std::string_view, 46> kRegisters = {
    "al",  "ah",  "bl",  "bh",  "cl",  "ch",  "dl",  "dh",  "ax",  "bx",  "cx",  "dx",  "si",  "di",  "bp",  "sp",
    "eax", "ebx", "ecx", "edx", "esi", "edi", "ebp", "esp", "cs",  "ds",  "es",  "ss",  "fs",  "gs",  "cr0", "cr2",
    "cr3", "cr4", "dr0", "dr1", "dr2", "dr3", "dr6", "dr7", "st",  "ip",  "eip", "flags", "eflags", "tr"};

bool is_register(std::string_view text) {
  // The longest name in the table, "eflags", has 6 bytes, so a longer operand is refused before a
  // copy of it is made.
  if (text.size() > 6) return false;
  std::string lower(text);
  // Only ASCII capitals are lowered, whatever the locale: "EAX" is looked up as "eax".
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return std::find(kRegisters.begin(), kRegisters.end(), lower) != kRegisters.end();
}

// The error number as vask writes it, two hex digits.
std::string error_code(int number) {
  // The digits are hexadecimal, so error 10 becomes "0a" and error 2 becomes "02".
  char text[8];
  std::snprintf(text, sizeof text, "%02x", static_cast<unsigned>(number));
  return text;
}

bool holds(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The outline is filled during the translate call, so the block table can only be built after it.
// A block whose opening statement is not among the statements, as when the run failed in it, keeps
// -1, which definition and document_symbols test before they use the index.
Analysis::Analysis(const Document& document) : document_(document) {
  TranslateOptions options;
  options.warnings = true;
  options.outline = &outline_;
  translation_ = translate(document.text(), options);
  opening_of_block_.assign(outline_.blocks.size(), -1);
  for (std::size_t i = 0; i < outline_.statements.size(); ++i)
    if (outline_.statements[i].role == BlockRole::opens)
      opening_of_block_[static_cast<std::size_t>(outline_.statements[i].block)] = static_cast<long>(i);
}

// The assembly's lines are found once a hover asks for them: most
// translations are replaced by the next change before any hover.
const std::vector<std::string_view>& Analysis::assembly_lines() const {
  // An empty cache means "not split yet": assembly that is not empty gives at least one line, so
  // the split runs once. The views point into translation_.assembly, which must not change after
  // this.
  if (!assembly_lines_.empty() || translation_.assembly.empty()) return assembly_lines_;
  std::string_view assembly = translation_.assembly;
  for (std::size_t start = 0; start < assembly.size();) {
    std::size_t end = assembly.find('\n', start);
    // The LF stays with its line, and a last line without one is kept too: "a\nb" gives "a\n" and
    // "b".
    end = end == std::string_view::npos ? assembly.size() : end + 1;
    assembly_lines_.push_back(assembly.substr(start, end - start));
    start = end;
  }
  return assembly_lines_;
}

json Analysis::semantic_legend() {
  return {{"tokenTypes", kTokenTypes}, {"tokenModifiers", kTokenModifiers}};
}

Analysis::Place Analysis::place_of(Position position) const {
  // The client counts lines from 0, the outline from 1. When byte_column yields no value, the
  // start of the line is taken.
  return {position.line + 1, document_.byte_column(position.line, position.character).value_or(0)};
}

json Analysis::range(uint64_t first_line, std::size_t first_column, uint64_t last_line, std::size_t end_column) const {
  auto at = [this](uint64_t line, std::size_t column) {
    std::size_t index = line == 0 ? 0 : static_cast<std::size_t>(line - 1);
    return json{{"line", index}, {"character", document_.character(index, column)}};
  };
  return {{"start", at(first_line, first_column)}, {"end", at(last_line, end_column)}};
}

json Analysis::range_of(const OutlineStatement& statement) const {
  return range(statement.first_line, statement.first_column, statement.last_line, statement.end_column);
}

json Analysis::whole_line(uint64_t line) const {
  std::size_t index = line == 0 ? 0 : static_cast<std::size_t>(line - 1);
  return range(line, 0, line, document_.line(index).size());
}

json Analysis::location(const std::string& uri, json range) const { return {{"uri", uri}, {"range", std::move(range)}}; }

// The range of the first statement that spans the line, or the whole line.
// The statements follow each other: their last lines are in order too.
json Analysis::range_near(uint64_t line) const {
  const auto& statements = outline_.statements;
  auto spanning = std::lower_bound(statements.begin(), statements.end(), line,
                                   [](const OutlineStatement& s, uint64_t l) { return s.last_line < l; });
  if (spanning != statements.end() && spanning->first_line <= line) return range_of(*spanning);
  // The statement an error ended the run in is not in the list, so it is tried on its own; a
  // first_line of 0 means there is none.
  if (outline_.failed.first_line != 0 && outline_.failed.first_line <= line && line <= outline_.failed.last_line)
    return range_of(outline_.failed);
  return whole_line(line);
}

json Analysis::diagnostics() const {
  json list = json::array();
  // The first error ends the translation, so the list holds at most one error, followed by the
  // warnings.
  if (translation_.status != 0) {
    json where = range_near(translation_.error_line);
    list.push_back({{"range", where},
                    {"severity", kSeverityError},
                    {"code", error_code(translation_.error_number)},
                    {"source", "vask"},
                    {"message", translation_.error_message}});
  }
  for (const Warning& warning : translation_.warnings)
    list.push_back(
        {{"range", range_near(warning.line)}, {"severity", kSeverityWarning}, {"source", "vask"}, {"message", warning.message}});
  return list;
}

const OutlineStatement* Analysis::statement_at(Place place) const {
  const auto& statements = outline_.statements;
  // Finds the first statement that starts after the place; the one before it is the only
  // candidate, as statements follow each other without overlapping. Its end column is exclusive:
  // for a statement over columns 0 to 5 of a line, column 4 is inside and column 5 is not.
  auto after = std::upper_bound(statements.begin(), statements.end(), place, [](Place p, const OutlineStatement& s) {
    return p.line != s.first_line ? p.line < s.first_line : p.column < s.first_column;
  });
  if (after == statements.begin()) return nullptr;
  const OutlineStatement& statement = *std::prev(after);
  bool before_end = place.line != statement.last_line ? place.line < statement.last_line : place.column < statement.end_column;
  return before_end ? &statement : nullptr;
}

const OutlinePiece* Analysis::piece_at(Place place) const {
  const auto& pieces = outline_.pieces;
  // The same search as in statement_at, but a piece lies on a single line, so the candidate must
  // be on the place's own line.
  auto after = std::upper_bound(pieces.begin(), pieces.end(), place, [](Place p, const OutlinePiece& piece) {
    return p.line != piece.line ? p.line < piece.line : p.column < piece.column;
  });
  if (after == pieces.begin()) return nullptr;
  const OutlinePiece& piece = *std::prev(after);
  return piece.line == place.line && place.column < piece.column + piece.length ? &piece : nullptr;
}

std::string_view Analysis::text_of(const OutlinePiece& piece) const {
  std::string_view line = document_.line(static_cast<std::size_t>(piece.line - 1));
  // substr throws when its start is past the end, hence the min; a length that reaches too far is
  // cut by substr itself.
  return line.substr(std::min(piece.column, line.size()), piece.length);
}

const OutlineLabel* Analysis::label_named(std::string_view name) const {
  // When a name is defined twice, the first definition wins.
  for (const OutlineLabel& label : outline_.labels)
    if (label.name == name) return &label;
  return nullptr;
}

const OutlineLabel* Analysis::label_at(Place place) const {
  const OutlinePiece* piece = piece_at(place);
  if (piece == nullptr) return nullptr;
  std::string_view text = text_of(*piece);
  // A label's piece includes its colon, which the outline's names leave out: "start:" is looked up
  // as "start".
  if (piece->kind == PieceKind::label) return label_named(text.substr(0, text.size() - 1));
  if (piece->kind == PieceKind::operand) return label_named(text);
  return nullptr;
}

std::string Analysis::block_note(const OutlineStatement& statement) const {
  // Indexed by BlockRole, so the words must stay in the order of its values.
  static const char* const kWhat[] = {"", "Opens", "Opens an else part of", "Closes", "Jumps to the end of"};
  const OutlineBlock& block = outline_.blocks[static_cast<std::size_t>(statement.block)];
  std::string note = std::string(kWhat[static_cast<int>(statement.role)]) + " the block of lines " +
                     std::to_string(block.opening_line);
  note += block.closing_line != 0 ? " to " + std::to_string(block.closing_line) : " (not closed)";
  for (std::size_t i = 0; i < block.else_lines.size(); ++i)
    note += (i == 0 ? ", else at " : ", ") + std::to_string(block.else_lines[i]);
  return note + ", depth " + std::to_string(block.depth) + ".";
}

json Analysis::hover(Position position) const {
  const OutlineStatement* statement = statement_at(place_of(position));
  if (statement == nullptr) return nullptr;
  std::string text;
  if (statement->assembly_lines == 0) {
    text = "(writes no line)\n";
  } else {
    text = "```asm\n";
    // assembly_line counts from 1: a statement with assembly_line 12 and 3 lines shows entries 11,
    // 12 and 13. Each entry brings its own line end, which puts the closing fence on a new line.
    for (std::size_t i = 0; i < statement->assembly_lines; ++i)
      text += assembly_lines()[static_cast<std::size_t>(statement->assembly_line - 1) + i];
    text += "```\n";
    if (statement->post_lines == 1) text += "\nThe last line is the post-increment.\n";
    if (statement->post_lines > 1)
      text += "\nThe last " + std::to_string(statement->post_lines) + " lines are the post-increments.\n";
  }
  if (statement->role != BlockRole::none) text += "\n" + block_note(*statement) + "\n";
  return {{"contents", {{"kind", "markdown"}, {"value", text}}}, {"range", range_of(*statement)}};
}

json Analysis::definition(const std::string& uri, Position position) const {
  Place place = place_of(position);
  const OutlineLabel* label = label_at(place);
  const OutlineStatement* statement = statement_at(place);
  // The label under the cursor comes first, then the first label the statement jumps to or calls,
  // and last the opening of its block. So on a jump the cursor may stand on any part of the
  // statement.
  if (label == nullptr && statement != nullptr && !statement->targets.empty())
    label = label_named(statement->targets.front());
  if (label != nullptr) return location(uri, range(label->line, 0, label->line, label->name.size()));
  if (statement == nullptr || statement->block < 0) return nullptr;
  long opening = opening_of_block_[static_cast<std::size_t>(statement->block)];
  if (opening < 0) return nullptr;
  return location(uri, range_of(outline_.statements[static_cast<std::size_t>(opening)]));
}

json Analysis::references(const std::string& uri, Position position, bool with_declaration) const {
  const OutlineLabel* label = label_at(place_of(position));
  // Away from a label the answer is null; a label that nothing uses gives a list without uses.
  if (label == nullptr) return nullptr;
  json list = json::array();
  if (with_declaration) list.push_back(location(uri, range(label->line, 0, label->line, label->name.size())));
  for (const OutlineStatement& statement : outline_.statements) {
    if (!holds(statement.targets, label->name)) continue;
    // The targets only say that the statement uses the label, not where, so the operands on its
    // lines are compared with the name. Several statements can share a line: the statement_at test
    // keeps an operand with its own statement, or two jumps to one label on the same line would
    // each list both operands.
    for (uint64_t line = statement.first_line; line <= statement.last_line; ++line) {
      auto piece = std::lower_bound(outline_.pieces.begin(), outline_.pieces.end(), line,
                                    [](const OutlinePiece& p, uint64_t l) { return p.line < l; });
      for (; piece != outline_.pieces.end() && piece->line == line; ++piece)
        if (piece->kind == PieceKind::operand && text_of(*piece) == label->name &&
            statement_at({piece->line, piece->column}) == &statement)
          list.push_back(location(uri, range(line, piece->column, line, piece->column + piece->length)));
    }
  }
  return list;
}

json Analysis::document_symbols() const {
  uint64_t last_line = document_.line_count();
  json symbols = json::array();
  for (const OutlineLabel& label : outline_.labels) {
    // One byte more than the name, to take in the colon.
    json where = range(label.line, 0, label.line, label.name.size() + 1);
    symbols.push_back({{"name", label.name}, {"kind", kSymbolFunction}, {"range", where}, {"selectionRange", where}});
  }
  // The blocks, each within the innermost block opened before it and still open.
  std::vector<std::pair<json, uint64_t>> open;  // a block's symbol and its last line
  auto close_until = [&](uint64_t line) {
    while (!open.empty() && open.back().second < line) {
      // The symbol is moved out before the pop destroys its entry; after the pop, open.back() is
      // the parent.
      json done = std::move(open.back().first);
      open.pop_back();
      (open.empty() ? symbols : open.back().first["children"]).push_back(std::move(done));
    }
  };
  for (std::size_t i = 0; i < outline_.blocks.size(); ++i) {
    const OutlineBlock& block = outline_.blocks[i];
    close_until(block.opening_line);
    // A block that was never closed is taken to reach the document's last line.
    uint64_t closing = block.closing_line != 0 ? block.closing_line : last_line;
    long opening = opening_of_block_[i];
    json selection = opening >= 0 ? range_of(outline_.statements[static_cast<std::size_t>(opening)])
                                  : whole_line(block.opening_line);
    std::string name = "block " + std::to_string(block.opening_line) + "-" + std::to_string(closing);
    open.push_back({{{"name", name},
                     {"detail", "depth " + std::to_string(block.depth)},
                     {"kind", kSymbolNamespace},
                     {"range", range(block.opening_line, 0, closing, document_.line(static_cast<std::size_t>(closing - 1)).size())},
                     {"selectionRange", selection},
                     {"children", json::array()}},
                    closing});
  }
  // The largest line number is past every block's end, so this empties the stack.
  close_until(~uint64_t{0});
  return symbols;
}

json Analysis::folding_ranges() const {
  json ranges = json::array();
  for (const OutlineBlock& block : outline_.blocks) {
    if (block.closing_line == 0) continue;
    uint64_t start = block.opening_line;
    auto fold = [&](uint64_t end) {
      if (end > start) ranges.push_back({{"startLine", start - 1}, {"endLine", end - 2}, {"kind", "region"}});
    };
    for (uint64_t line : block.else_lines) {
      fold(line);
      start = line;
    }
    fold(block.closing_line);
  }
  return ranges;
}

json Analysis::semantic_tokens() const {
  std::vector<unsigned> data;
  data.reserve(outline_.pieces.size() * 5);
  uint64_t previous_line = 1;
  std::size_t previous_start = 0;
  for (const OutlinePiece& piece : outline_.pieces) {
    std::string_view text = text_of(piece);
    unsigned type = kVariable;
    unsigned modifiers = 0;
    switch (piece.kind) {
      case PieceKind::operand:
        // The order of the tests decides: a label that bears a register's name is coloured as a
        // register where it is used.
        if (!text.empty() && text[0] >= '0' && text[0] <= '9') {
          type = kNumber;
        } else if (is_register(text)) {
          modifiers = kDefaultLibrary;
        } else if (label_named(text) != nullptr) {
          type = kLabel;
        }
        break;
      case PieceKind::punctuation:
        type = kOperator;
        break;
      case PieceKind::string:
        type = kString;
        break;
      case PieceKind::expression:
      case PieceKind::address:
        // Expressions and addresses stay plain variables, the type set before the switch.
        break;
      case PieceKind::column_one:
        type = kMacro;
        break;
      case PieceKind::label:
        type = kLabel;
        modifiers = kDeclaration;
        break;
      case PieceKind::comment:
        type = kComment;
        break;
    }
    auto index = static_cast<std::size_t>(piece.line - 1);
    std::size_t start = document_.character(index, piece.column);
    // Measured between two converted columns, because the piece's length is in bytes and the
    // client counts characters.
    std::size_t length = document_.character(index, piece.column + piece.length) - start;
    // Skipped before previous_line and previous_start are set, so the next token's distance is
    // still taken from the last one sent.
    if (length == 0) continue;
    unsigned delta_line = static_cast<unsigned>(piece.line - previous_line);
    data.insert(data.end(), {delta_line, static_cast<unsigned>(delta_line == 0 ? start - previous_start : start),
                             static_cast<unsigned>(length), type, modifiers});
    previous_line = piece.line;
    previous_start = start;
  }
  return {{"data", std::move(data)}};
}

}  // namespace vask::lsp
