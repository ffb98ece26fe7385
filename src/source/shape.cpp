#include "source/shape.h"

#include <array>

#include "base/errors.h"

namespace vask {
namespace {

// What a byte begins for the plain reader, and what a punctuation token
// does to the statement being gathered: one look-up per token. The order
// matters: the kinds of punctuation come last.
enum class PlainRole : unsigned char {
  line_end,      // the NUL after the line's text, left to the token reader
  blank,
  identifier,
  address,
  enclosed,      // begins an expression or a string: a quote is punctuation first in a statement
  punctuation,   // ends no statement
  ends,          // ";"
  opens_block,   // "{": ends the statement, which is a block statement
  closes_block,  // "}": the statement is a block statement
  question,      // "?": ends the statement after an operand, "-" or "*"
};

constexpr std::array<PlainRole, 256> kPlainRoles = [] {
  std::array<PlainRole, 256> roles{};
  for (int c = 0; c < 256; ++c) {
    switch (token_start_of(static_cast<unsigned char>(c))) {
      case TokenStart::blank: roles[c] = PlainRole::blank; break;
      case TokenStart::identifier: roles[c] = PlainRole::identifier; break;
      case TokenStart::address: roles[c] = PlainRole::address; break;
      case TokenStart::punctuation: roles[c] = PlainRole::punctuation; break;
      case TokenStart::expression: roles[c] = PlainRole::enclosed; break;
      case TokenStart::string: roles[c] = PlainRole::enclosed; break;
      case TokenStart::line_end: roles[c] = PlainRole::line_end; break;
    }
    if (ends_line_as_read(static_cast<unsigned char>(c))) roles[c] = PlainRole::line_end;
  }
  roles[';'] = PlainRole::ends;
  roles['{'] = PlainRole::opens_block;
  roles['}'] = PlainRole::closes_block;
  roles['?'] = PlainRole::question;
  return roles;
}();

bool is_punctuation(PlainRole role) { return role >= PlainRole::punctuation; }

// The characters that continue a plain identifier; a single space does too.
constexpr std::array<bool, 256> kPlainIdentifierChars = [] {
  std::array<bool, 256> chars{};
  for (int c = 0; c < 256; ++c) chars[c] = continues_identifier(static_cast<unsigned char>(c));
  return chars;
}();

// The end of the plain identifier that starts at position: past alphanumerics,
// ":$_", tabs and single spaces (two spaces in a row would be merged into one,
// which only the token reader does, so the identifier ends at them).
std::size_t plain_identifier_end(const char* line, std::size_t position) {
  std::size_t end = position + 1;
  for (;;) {
    while (kPlainIdentifierChars[static_cast<unsigned char>(line[end])]) ++end;
    if (line[end] != ' ' || line[end + 1] == ' ') return end;
    ++end;
  }
}

bool is_space_or_tab(char c) { return c == ' ' || c == '\t'; }

// A table of stops that holds the bytes where the line as read ends.
constexpr std::array<uint8_t, 256> line_ends_as_read() {
  std::array<uint8_t, 256> stops{};
  for (int c = 0; c < 256; ++c) stops[c] = ends_line_as_read(static_cast<unsigned char>(c));
  return stops;
}

// The bytes that end the plain reader's scan inside an identifier's
// bracket: its "]", and what it leaves to the token reader: the line's end,
// a nested bracket, a parenthesis (which may nest there) and a space (which
// may be one of two).
constexpr std::array<uint8_t, 256> kBracketStops = [] {
  std::array<uint8_t, 256> stops = line_ends_as_read();
  stops['['] = stops[']'] = stops['('] = stops[')'] = stops[' '] = 1;
  return stops;
}();

// The end of an identifier that has met a "[" at open ("tbl[bx]", "byte ptr
// [si+]"): past the bracket and on, as plain_identifier_end, over further
// bytes, single spaces and brackets; 0 when the token reader has to read it.
[[gnu::noinline]] std::size_t bracketed_identifier_end(const char* line, std::size_t open) {
  std::size_t end = open;
  do {
    std::size_t close = end + 1;
    for (;;) {
      while (kBracketStops[static_cast<unsigned char>(line[close])] == 0) ++close;
      if (line[close] != ' ' || line[close + 1] == ' ') break;
      ++close;
    }
    if (line[close] != ']') return 0;
    end = plain_identifier_end(line, close);
  } while (line[end] == '[');
  return end;
}

// The characters that end the plain reader's scan of an address: its "]",
// and a "[" or the line's end, which it leaves to the token reader.
constexpr std::array<uint8_t, 256> kAddressStops = [] {
  std::array<uint8_t, 256> stops = line_ends_as_read();
  stops['['] = stops[']'] = 1;
  return stops;
}();

// Whether a statement ends with a punctuation token of the role (not plain
// punctuation) after the shape character previous, and its effect on is_block.
bool ends_statement(PlainRole role, char previous, bool& block) {
  switch (role) {
    case PlainRole::ends: return true;
    case PlainRole::opens_block: block = true; return true;
    case PlainRole::closes_block: block = true; return false;
    case PlainRole::question: return previous == 'A' || previous == '-' || previous == '*';
    default: return false;
  }
}

// Whether a statement ends with the shape character c, and its effect on
// is_block. Inline: the test for plain punctuation, the most common, comes first.
inline bool ends_statement(char c, char previous, bool& block) {
  PlainRole role = kPlainRoles[static_cast<unsigned char>(c)];
  return role != PlainRole::punctuation && ends_statement(role, previous, block);
}

// An operand token read by the plain reader out of line: its text, the
// position past it (0 when the token reader has to read it) and whether it
// holds a bracket.
struct OperandToken {
  const char* text = nullptr;
  std::size_t length = 0;
  std::size_t end = 0;
  uint32_t holds_bracket = 0;
};

// The address "[...]" with no "[" inside, expression "(...)" (nesting) or
// string '...' or "..." at position, as the token reader reads it, when it
// ends on its line within its limit. An expression of one byte that is not
// alphanumeric ("(+)") is punctuation in the shape, which the token reader
// gives. Out of line: these are rarer than identifiers and punctuation.
[[gnu::noinline]] OperandToken read_plain_operand(const char* line, std::size_t position) {
  char opener = line[position];
  if (opener == '[') {
    std::size_t close = position + 1;
    while (kAddressStops[static_cast<unsigned char>(line[close])] == 0) ++close;
    if (line[close] != ']' || close - position > kQuotedMax) return {};
    return {line + position, close + 1 - position, close + 1, 1};
  }
  bool expression = opener == '(';
  char closer = expression ? ')' : opener;
  int depth = 1;
  uint32_t holds_bracket = 0;
  std::size_t end = position + 1;
  for (;; ++end) {
    char c = line[end];
    if (kPlainRoles[static_cast<unsigned char>(c)] == PlainRole::line_end) return {};
    if (c == closer && --depth == 0) break;
    if (expression && c == '(') ++depth;
    holds_bracket |= c == '[' || c == ']';
  }
  if (!expression) {
    if (end - position > kQuotedMax) return {};
    return {line + position, end + 1 - position, end + 1, holds_bracket};
  }
  std::size_t length = end - position - 1;
  if (length > kExpressionMax || (length == 1 && !begins_identifier(line[position + 1]))) return {};
  return {line + position + 1, length, end + 1, holds_bracket};
}

// How far the plain reader got in a statement: its tokens so far (their
// shape characters and operands are in the statement) and where the next
// one starts; complete when the statement ended.
struct PlainProgress {
  std::size_t position = 0;
  std::size_t size = 0;
  std::size_t operand_count = 0;
  uint32_t bracket_operands = 0;
  char previous = 0;
  bool block = false;
  bool complete = false;
};

// Most statements are plain: on one line, made of one-character punctuation,
// identifiers of alphanumerics, ":$_", tabs, single spaces and brackets ended
// by punctuation, addresses with no "[" inside, strings and expressions,
// within the limits. Reads the plain tokens of the statement at position of
// line into statement, up to its end or to the first token that is not
// plain, which the token reader then reads on from. The rules are the token
// reader's, for these tokens only.
PlainProgress read_plain_statement(const char* line, std::size_t position, Statement& statement) {
  char* shape = statement.shape.data();
  std::size_t size = 0;
  std::size_t operand_count = 0;
  uint32_t bracket_operands = 0;
  bool block = false;
  char previous = 0;
  auto stop = [&] {
    return PlainProgress{position, size, operand_count, bracket_operands, previous, block, false};
  };
  for (;;) {
    char c = line[position];
    PlainRole role = kPlainRoles[static_cast<unsigned char>(c)];
    // Checked once for the two characters of an identifier and its punctuation.
    if (size >= kShapeMax - 1) return stop();
    if (role == PlainRole::identifier) {
      std::size_t end = plain_identifier_end(line, position);
      // The punctuation that ends the identifier is the next token.
      char next = line[end];
      PlainRole next_role = kPlainRoles[static_cast<unsigned char>(next)];
      uint32_t holds_bracket = 0;
      if (!is_punctuation(next_role)) {
        if (next != '[' || (end = bracketed_identifier_end(line, end)) == 0) return stop();
        next = line[end];
        next_role = kPlainRoles[static_cast<unsigned char>(next)];
        if (!is_punctuation(next_role)) return stop();
        holds_bracket = 1;
      }
      if (end - position > kIdentifierMax || operand_count == kOperandMax) return stop();
      bracket_operands |= holds_bracket << operand_count;
      std::size_t length = end - position;
      while (is_space_or_tab(line[position + length - 1])) --length;  // blanks before the next token
      statement.operands[operand_count++].assign(line + position, length);
      shape[size++] = 'A';  // an operand ends no statement
      previous = 'A';
      position = end;
      c = next;
      role = next_role;
    } else if (!is_punctuation(role)) {
      if (role == PlainRole::blank) {
        ++position;
        continue;
      }
      if (role == PlainRole::line_end) return stop();
      if (role == PlainRole::enclosed && size == 0 && c != '(') {
        role = PlainRole::punctuation;  // a quote that begins the statement
      } else {
        OperandToken operand = read_plain_operand(line, position);
        if (operand.end == 0 || operand_count == kOperandMax) return stop();
        bracket_operands |= operand.holds_bracket << operand_count;
        statement.operands[operand_count++].assign(operand.text, operand.length);
        shape[size++] = 'A';
        previous = 'A';
        position = operand.end;
        continue;
      }
    }
    ++position;
    shape[size++] = c;
    if (role != PlainRole::punctuation && ends_statement(role, previous, block)) break;
    previous = c;
  }
  statement.shape.resize(size);
  statement.operand_count = operand_count;
  statement.bracket_operands = bracket_operands;
  statement.is_block = block;
  statement.lead = shape[0];
  return {position, size, operand_count, bracket_operands, previous, block, true};
}

// Reads the rest of a statement token by token, as the token reader cuts
// them, from where the plain reader stopped; false when the source ends
// first. Kept apart from the plain reader, so that the registers it needs
// are saved only when it runs.
[[gnu::noinline]] bool build_shape_from_tokens(TokenReader& tokens, Statement& statement,
                                               const PlainProgress& plain) {
  char* shape = statement.shape.data();
  std::size_t operand_count = plain.operand_count;
  uint32_t bracket_operands = plain.bracket_operands;
  bool block = plain.block;
  char previous = plain.previous;
  std::size_t size = plain.size;
  // A plain first token is an operand or the punctuation it is.
  char lead = shape[0];
  auto take = [&](const Token& token, std::size_t index) {
    char c = token.operand ? 'A' : token.text[0];
    // "(+)" is punctuation in the shape but, like every expression, an operand as the lead.
    if (index == 0) lead = token.start == TokenStart::expression ? 'A' : c;
    shape[index] = c;
    size = index + 1;
    if (token.operand) ++operand_count;
    if (size > kShapeMax || operand_count > kOperandMax)
      fail_at_line(ErrorKind::statement_too_big, tokens.lines().line_counter());
    if (token.operand) {
      statement.operands[operand_count - 1].assign(token.text, token.length);
      if (token.holds_bracket) bracket_operands |= uint32_t{1} << (operand_count - 1);
    }
    if (ends_statement(c, previous, block)) return true;
    previous = c;
    return false;
  };
  tokens.move_to(plain.position);
  if (!tokens.read_statement(take, plain.size)) return false;
  statement.shape.resize(size);
  statement.operand_count = operand_count;
  statement.bracket_operands = bracket_operands;
  statement.is_block = block;
  statement.lead = lead;
  return true;
}

}  // namespace

// A plain statement is read in one pass over its line; any other one as
// far as it is plain, and token by token from there. The shape is written straight into the statement; each operand
// text goes from the token straight into its slot.
bool build_shape(TokenReader& tokens, Statement& statement) {
  if (!tokens.skip_to_token()) return false;
  PlainProgress plain = read_plain_statement(tokens.lines().line_as_read(), tokens.position(), statement);
  if (!plain.complete) return build_shape_from_tokens(tokens, statement, plain);
  tokens.move_to(plain.position);
  return true;
}

}  // namespace vask
