#include "translate/auto_increment.h"

#include "driver/format.h"
#include "source/lines.h"

namespace vask {
namespace {

const char* step_mnemonic(char sign) { return sign == '+' ? "inc" : "dec"; }

// The run of alphanumerics that starts at or after `from`.
std::string_view name_after(std::string_view text, std::size_t from) {
  while (from < text.size() && !is_alnum(static_cast<unsigned char>(text[from]))) ++from;
  std::size_t end = from;
  while (end < text.size() && is_alnum(static_cast<unsigned char>(text[end]))) ++end;
  return text.substr(from, end - from);
}

// The run of alphanumerics that ends at or before `from` (an index, or -1).
std::string_view name_before(std::string_view text, std::ptrdiff_t from) {
  auto alnum_at = [&](std::ptrdiff_t i) { return is_alnum(static_cast<unsigned char>(text[static_cast<std::size_t>(i)])); };
  while (from >= 0 && !alnum_at(from)) --from;
  std::ptrdiff_t start = from;
  while (start >= 0 && alnum_at(start)) --start;
  return text.substr(static_cast<std::size_t>(start + 1), static_cast<std::size_t>(from - start));
}

// Kept as a constant: a format written at the call would be built on the stack there.
constexpr Format kStep = "\t%s %s\n";

bool is_sign(char c) { return c == '+' || c == '-'; }

// The first c in text from `from` on, or npos; a loop in line, as operands
// are short and a call to memchr costs more.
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
  append_format(main_text, kStep, {step_mnemonic(text[open + 1]), name_after(text, open + 2)});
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
                {step_mnemonic(text[sign]), name_before(text, static_cast<std::ptrdiff_t>(sign) - 1)});
  operand.erase(sign);
  return true;
}

}  // namespace

bool expand_operand_steps(Operand& operand, Text& main_text, Text& post_text) {
  bool posted = false;
  for (;;) {
    bool pre = expand_pre_step(operand, main_text);
    bool post = expand_post_step(operand, post_text);
    posted = posted || post;
    if (!pre && !post) return posted;
  }
}

}  // namespace vask
