// The translator: one statement read, dispatched to its family, translated and written.
#pragma once

#include <string_view>

#include "base/errors.h"
#include "base/format.h"
#include "base/streams.h"
#include "source/shape.h"
#include "translate/block_stack.h"

namespace vask {

class TranslationObserver;

// Translates statement after statement; holds the run's translation state.
class Translator {
 public:
  // The watch is that of a run that marks lines, warns or outlines, or
  // null; the token reader was made with the same. Every label it makes
  // starts with "?" and label_prefix. The observer of a run that outlines
  // (the watch's too) is told of every statement.
  explicit Translator(TokenReader& tokens, Watch* watch = nullptr, std::string_view label_prefix = {},
                      TranslationObserver* observer = nullptr);

  // Reads one statement and writes its translation; false when the source is used up.
  bool translate_statement() { return translate_statement_as<false>(); }
  // The same in a run with an observer, which is told of the statement's tokens.
  bool translate_observed_statement() { return translate_statement_as<true>(); }

  // The emission tails every family ends in: append, then finish_statement().
  void emit_one(const Format& format, FormatValue value);
  void emit_two(const Format& format, FormatValue first, FormatValue second);
  // Writes the main text, then the post text when the post flag is set.
  void finish_statement() {
    if (post_flag) append_post_text();
    assembly_.close_statement();
  }
  // Writes an uncovered operand-first statement as an instruction made of its
  // tokens: appended, or appended and finished.
  void append_raw_instruction();
  void write_raw_instruction() {
    append_raw_instruction();
    if (warnings_ != nullptr) warn_of_raw_instruction();
    finish_statement();
  }
  // Error 2, or another error of the statement, at the current line.
  [[noreturn]] void fail(ErrorKind kind = ErrorKind::syntax);
  // The line reading stands in: the physical lines read so far, and the editor's line.
  SourceLine current_line();

  // The current statement and its output texts. The main text is the open
  // statement's lines in the assembly buffer, appended to where they stand;
  // the post text is empty but in a statement that sets the post flag.
  Statement statement;
  Text& main_text;
  Text post_text;
  bool post_flag = false;

  // Lives for the whole run.
  BlockStack blocks;

  // Where warnings go; null when the run gives none.
  const WarningSink* warnings() const { return warnings_; }
  // What a run that marks lines or warns keeps of its statements.
  Watch& watch() { return *watch_; }
  // The observer of a run that outlines the source; null in any other.
  TranslationObserver* observer() const { return observer_; }

 private:
  template <bool kObserved>
  bool translate_statement_as();
  void append_post_text();
  [[gnu::cold, gnu::noinline]] void tell_observer(std::size_t start);
  void tell_block_of_statement();
  [[gnu::cold, gnu::noinline]] void warn_of_raw_instruction();
  [[gnu::cold, gnu::noinline]] void after_family();

  TokenReader& tokens_;
  OutputStream& assembly_;
  Watch* watch_;                 // null in the plain run
  const WarningSink* warnings_;  // the watch's, looked at by the raw instructions; null when none
  TranslationObserver* observer_;  // null but in a run that outlines
  int construct_before_ = -1;      // in a run that outlines, the innermost construct before the statement
};

}  // namespace vask
