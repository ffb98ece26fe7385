#include "translate/auto_increment.h"

#include <string_view>

#include "base/chars.h"
#include "base/chunk.h"
#include "base/format.h"

namespace vask {
namespace {

// The mnemonic of a step by sign.
constexpr TextSlot kIncrement = "inc";
constexpr TextSlot kDecrement = "dec";
PaddedText step_mnemonic(char sign) { return (sign == '+' ? kIncrement : kDecrement).text(); }

// The run of alphanumerics of the operand that starts at or after `from`.
PaddedText name_after(const Operand& operand, std::size_t from) {
  std::string_view text = operand.view();
  while (from < text.size() && !is_alnum(static_cast<unsigned char>(text[from]))) ++from;
  std::size_t end = from;
  while (end < text.size() && is_alnum(static_cast<unsigned char>(text[end]))) ++end;
  return operand.part(from, end - from);
}

// The run of alphanumerics of the operand that ends at or before `from` (an index, or -1).
PaddedText name_before(const Operand& operand, std::ptrdiff_t from) {
  std::string_view text = operand.view();
  auto alnum_at = [&](std::ptrdiff_t i) { return is_alnum(static_cast<unsigned char>(text[static_cast<std::size_t>(i)])); };
  while (from >= 0 && !alnum_at(from)) --from;
  std::ptrdiff_t start = from;
  while (start >= 0 && alnum_at(start)) --start;
  return operand.part(static_cast<std::size_t>(start + 1), static_cast<std::size_t>(from - start));
}

// The line of a step.
constexpr Format kStep = "\t%s %s\n";

// Whether c is the sign of a step.
bool is_sign(char c) { return c == '+' || c == '-'; }

// The first c in text from `from` on, or npos.
std::size_t find_char(std::string_view text, char c, std::size_t from = 0) {
  for (std::size_t i = from; i < text.size(); ++i)
    if (text[i] == c) return i;
  return std::string_view::npos;
}

// "[+x" or "[-x": a step before the statement.
bool expand_pre_step(Operand& operand, Text& main_text) {
  std::string_view text = operand.view();
  std::size_t open = find_char(text, '[');
  if (open == std::string_view::npos || open + 1 >= text.size() || !is_sign(text[open + 1])) return false;
  append_format(main_text, kStep, {step_mnemonic(text[open + 1]), name_after(operand, open + 2)});
  operand.erase(open + 1);
  return true;
}

// "x+]" or "x-]": a step after the statement.
bool expand_post_step(Operand& operand, Text& post_text) {
  std::string_view text = operand.view();
  std::size_t close = find_char(text, ']', 1);
  if (close == std::string_view::npos || !is_sign(text[close - 1])) return false;
  std::size_t sign = close - 1;
  append_format(post_text, kStep,
                {step_mnemonic(text[sign]),
                 name_before(operand, static_cast<std::ptrdiff_t>(sign) - 1)});
  operand.erase(sign);
  return true;
}

// Whether the slot holds chars side by side that a step needs: a sign after
// a "[" or before a "]". The text is taken 16 chars at a time, with the 16
// chars one further on. A pair past the text's end (the slot holds what
// followed the text on its line) only sends the operand the slow way, which
// reads the text alone. A slot is readable 16 bytes from any place of the
// longest operand and the next.
bool may_hold_step(std::string_view text) {
  for (std::size_t at = 0; at + 1 < text.size(); at += 15) {
    Chunk chars = load_chunk(text.data() + at);
    Chunk next = load_chunk(text.data() + at + 1);
    ChunkHits pairs = ((chars == '[') & ((next == '+') | (next == '-'))) |
                      (((chars == '+') | (chars == '-')) & (next == ']'));
    if (NativeMasks::of(pairs) != 0) return true;
  }
  return false;
}

// The steps, one after another, until none is left.
[[gnu::noinline]] bool expand_steps(Operand& operand, Text& main_text, Text& post_text) {
  bool posted = false;
  for (;;) {
    bool pre = expand_pre_step(operand, main_text);
    bool post = expand_post_step(operand, post_text);
    posted = posted || post;
    if (!pre && !post) return posted;
  }
}

}  // namespace

bool expand_operand_steps(Operand& operand, Text& main_text, Text& post_text) {
  // Most operands with a bracket have no step: they are passed over at once.
  return may_hold_step(operand.view()) && expand_steps(operand, main_text, post_text);
}

}  // namespace vask
