#include "translate/translator.h"

#include <algorithm>

#include "translate/auto_increment.h"
#include "translate/families.h"
#include "translate/observer.h"
#include "translate/warnings.h"

namespace vask {

// The translator of the statements that the token reader reads.
Translator::Translator(TokenReader& tokens, Watch* watch, std::string_view label_prefix,
                       TranslationObserver* observer)
    : main_text(tokens.lines().assembly().statement_text()),
      tokens_(tokens),
      assembly_(tokens.lines().assembly()),
      watch_(watch),
      warnings_(watch != nullptr ? watch->warnings : nullptr),
      observer_(observer) {
  if (!label_prefix.empty()) blocks.label_prefix = LabelPrefix(label_prefix);
  if (watch_ != nullptr) watch_->shape = statement.shape.data();
}

// The shape, its auto-increments, then the family that its first token selects.
template <bool kObserved>
bool Translator::translate_statement_as() {
  if constexpr (kObserved) {
    if (!build_shape_observed(tokens_, statement, *observer_)) return false;
  } else {
    if (!build_shape(tokens_, statement)) return false;
  }
  assembly_.open_statement();
  post_text.clear();
  post_flag = expand_auto_increments(statement, main_text, post_text);

  if (statement.is_block)
    translate_block_statement(*this);
  else if (statement.lead == 'A')
    translate_operand_first(*this);
  else
    translate_operator_first(*this);
  if (watch_ != nullptr) after_family();
  return true;
}

template bool Translator::translate_statement_as<false>();
template bool Translator::translate_statement_as<true>();

// For a run that marks lines or warns, once the statement is written: the
// warnings of its steps and of the statement, the marks in front of its lines, and where the
// next statement begins.
void Translator::after_family() {
  std::size_t start = assembly_.statement_start();
  if (warnings_ != nullptr) {
    warn_of_step_names(*this, start);
    warn_of_exchange_test(*this);
    warn_of_step_traps(*this, start);
  }
  if (watch_->marks != nullptr)
    watch_->marks->mark_statement(assembly_, start, watch_->first_line, current_line().line);
  if (observer_ != nullptr) tell_observer(start);
  tokens_.watch_next_statement();
}

// For an observed run: what a block statement did to the block stack, told
// from the stack before it and after it (the levels above the depth keep
// what they held), so that the block statements test nothing for it.
void Translator::tell_block_of_statement() {
  int before = construct_before_;
  int after = blocks.construct_level();
  construct_before_ = after;
  if (!statement.is_block) return;
  auto label_at = [this](int level) { return blocks.levels[static_cast<std::size_t>(level)].label; };
  if (after < before) return observer_->block_closed(label_at(before));
  if (blocks.levels[static_cast<std::size_t>(blocks.depth)].kind == 1) {
    int enclosing = 0;  // the constructs around the new one
    for (int level = 0; level < after; ++level) enclosing += blocks.levels[static_cast<std::size_t>(level)].kind;
    return observer_->block_opened(label_at(after), enclosing);
  }
  observer_->block_else(label_at(after));
}

// For an observed run: the block the statement opened, closed or went on
// with, where its lines stand in the whole assembly, and how many of them
// are post-increments.
void Translator::tell_observer(std::size_t start) {
  tell_block_of_statement();
  std::string_view post = post_flag ? post_text.view() : std::string_view();
  auto post_lines = static_cast<std::size_t>(std::count(post.begin(), post.end(), '\n'));
  observer_->statement_written(assembly_.offset_of(start), assembly_.offset_of(assembly_.final_size()), post_lines);
}

// For a run that warns: the warning of a raw instruction with an operator
// of the notation after its first operand.
void Translator::warn_of_raw_instruction() { warn_of_raw_operator(*this); }

void Translator::emit_one(const Format& format, FormatValue value) {
  append_format(main_text, format, {value});
  finish_statement();
}

void Translator::emit_two(const Format& format, FormatValue first, FormatValue second) {
  append_format(main_text, format, {first, second});
  finish_statement();
}

// The main text stands in the assembly buffer already; the post text follows
// it there, copied 16 bytes at a time, as its buffer has room past its end.
void Translator::append_post_text() {
  char* out = main_text.make_room(post_text.size());
  main_text.end_at(copy_in_sixteens(out, post_text.data(), post_text.size()));
}

// A tab, then every token but the terminator, each after a blank, in room
// made once for every token at its longest.
void Translator::append_raw_instruction() {
  const Shape& shape = statement.shape;
  char* out = main_text.make_room(2 + shape.size() * (1 + Operand::kCapacity));
  *out++ = '\t';
  std::size_t operand = 0;
  for (std::size_t i = 0; i + 1 < shape.size(); ++i) {
    *out++ = ' ';
    if (shape[i] == 'A') {
      PaddedText text = statement.operands[operand++].text();
      out = copy_in_sixteens(out, text.data(), text.size());
    } else {
      *out++ = shape[i];
    }
  }
  *out++ = '\n';
  main_text.end_at(out);
}

void Translator::fail(ErrorKind kind) { fail_at_line(kind, current_line()); }

SourceLine Translator::current_line() { return tokens_.lines().source_line(); }

}  // namespace vask
