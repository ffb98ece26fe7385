#include "base/errors.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace vask {
namespace {

struct ErrorEntry {
  ErrorKind kind;
  int number;
  const char* words;
};

// Indexed by ErrorKind; several messages share a number. An error found at
// a source line adds " at or near line N" to its words.
constexpr ErrorEntry kErrors[] = {
    {ErrorKind::input_open, 0, "can't open input file"},
    {ErrorKind::input_read, 0, "can't read input file"},
    {ErrorKind::output_open, 1, "can't open output file"},
    {ErrorKind::output_write, 1, "can't write output file"},
    {ErrorKind::output_is_source, 1, "can't open output file"},
    {ErrorKind::stdout_write, 1, "can't write the assembly to standard output"},
    {ErrorKind::stdout_is_source, 1, "can't write the assembly to standard output"},
    {ErrorKind::console_write, 1, "can't write to standard output"},
    {ErrorKind::syntax, 2, "syntax error"},
    {ErrorKind::statement_not_finished, 2, "statement not finished"},
    {ErrorKind::statement_too_big, 3, "statement too big"},
    {ErrorKind::identifier_too_long, 3, "identifier too long"},
    {ErrorKind::expression_too_long, 4, "Expression too long"},
    {ErrorKind::nesting_too_deep, 5, "nesting too deep"},
    {ErrorKind::block_syntax, 6, "block syntax error"},
    {ErrorKind::block_not_closed, 6, "block not closed"},
    {ErrorKind::block_missing, 7, "block does not exist"},
    {ErrorKind::string_too_long, 8, "String or address too long"},
    {ErrorKind::string_spans_lines, 9, "String or address spans lines"},
    {ErrorKind::identifier_spans_lines, 10, "part of identifier spans lines"},
    {ErrorKind::warning, 11, ""},
    {ErrorKind::usage, 1, ""},
};

// True when every row stands at the index of its kind and every kind has a row.
constexpr bool rows_in_kind_order() {
  for (std::size_t i = 0; i < std::size(kErrors); ++i)
    if (static_cast<std::size_t>(kErrors[i].kind) != i) return false;
  return std::size(kErrors) == static_cast<std::size_t>(ErrorKind::usage) + 1;
}
static_assert(rows_in_kind_order(), "kErrors must list the error kinds in their order");

struct WarningEntry {
  WarningKind kind;
  const char* words;
};

// Indexed by WarningKind: the words of each warning, "%s" where a fill goes.
// A warning's line is added where it is written.
constexpr WarningEntry kWarnings[] = {
    {WarningKind::column_one_unended, "column-one text without \";\", running on into the next line"},
    {WarningKind::quote_lead,
     "statement led by a quote, which keeps the backslash after it from starting a comment"},
    {WarningKind::runs_on, "statement running on over the line end into another operand on line %s (a \";\" missing?)"},
    {WarningKind::step_before_test, "post-increment \"%s\", which changes the flags that the next statement tests"},
    {WarningKind::step_never_run, "post-increment \"%s\" after a jump that leaves, never run"},
    {WarningKind::raw_operator, "no form of the notation for \"%s\" after an operand; written through as \"%s\""},
    {WarningKind::two_operands,
     "two-operand \"%s\", which no assembler takes (the one-operand form is \"%s%s;\")"},
    {WarningKind::runs_on_comment, "statement running on over the line end into another operand on line %s "
                                   "(a \";\" missing? a comment starts with \"\\\", not \";\")"},
    {WarningKind::long_line, "line longer than 299 bytes: the rest is read as a new line"},
    {WarningKind::rest_ignored, "the rest of the line is ignored"},
    {WarningKind::exchange_test, "exchange, then a test of %s: a comparison is `%s-%s?`"},
    {WarningKind::step_no_register,
     "auto-increment \"%s\", which steps no register (a step takes the letters and digits next to its sign)"},
};

constexpr bool warnings_in_kind_order() {
  for (std::size_t i = 0; i < std::size(kWarnings); ++i)
    if (static_cast<std::size_t>(kWarnings[i].kind) != i) return false;
  return std::size(kWarnings) == static_cast<std::size_t>(WarningKind::step_no_register) + 1;
}
static_assert(warnings_in_kind_order(), "kWarnings must list the warning kinds in their order");

const ErrorEntry& entry(ErrorKind kind) { return kErrors[static_cast<std::size_t>(kind)]; }

// The words, a blank and what the words are about.
std::string message_of(const char* words, const std::string& subject) {
  std::string message = words;
  message += ' ';
  message += subject;
  return message;
}

// The words an error line of the gnu and vc styles shows: for an error at a
// line, its words alone, since the line's head names the line.
std::string words_without_line(const FatalError& error) {
  return error.line == 0 ? error.message : error_words(error.kind);
}

// Why a file error happened, in parentheses after a blank; "" for any other error.
std::string reason_of(const FatalError& error, const ErrorForm& form) {
  if (!form.reasons || error.reason.empty()) return "";
  return " (" + error.reason + ")";
}

// The head of a gnu or vc line: the file, and the line when there is one (not 0).
std::string line_head(const std::string& file, uint64_t line, const ErrorForm& form) {
  std::string head = file;
  if (form.style == ErrorStyle::gnu) {
    if (line != 0) head += ':' + std::to_string(line);
    return head + ": ";
  }
  if (line != 0) head += '(' + std::to_string(line) + ')';
  return head + " : ";
}

// Whether an error is about standard output, which has no file name to head its line.
bool is_standard_output_error(ErrorKind kind) {
  return kind == ErrorKind::stdout_write || kind == ErrorKind::stdout_is_source || kind == ErrorKind::console_write;
}

// The line of a trap of the notation: "warning: " or, when it ends the run
// under -Werror, "error: " with " [-Werror]" after the words, as compilers
// write a warning made an error.
std::string trap_text(const char* severity, const Warning& warning, const char* tail, const ErrorForm& form) {
  if (form.style == ErrorStyle::plain)
    return "\n" + (severity + escape_control_characters(warning.message)) + " at line " +
           std::to_string(warning.line) + tail + "\n\n";
  std::string text = form.new_line ? "\n" : "";
  return text + escape_control_characters(line_head(form.source, warning.line, form) + severity + warning.message) +
         tail + "\n";
}

}  // namespace

bool has_control_character(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

std::string escape_control_characters(std::string_view text) {
  if (!has_control_character(text)) return std::string(text);
  std::string escaped;
  for (unsigned char c : text) {
    if (c >= 0x20 && c != 0x7f) {
      escaped += static_cast<char>(c);
      continue;
    }
    char code[8];
    std::snprintf(code, sizeof code, "\\x%02x", c);
    escaped += code;
  }
  return escaped;
}

int error_number(ErrorKind kind) { return entry(kind).number; }

const char* error_words(ErrorKind kind) { return entry(kind).words; }

void fail_at_line(ErrorKind kind, SourceLine at) {
  throw FatalError{kind, error_number(kind),
                   message_of(error_words(kind), "at or near line " + std::to_string(at.counter)), at.line};
}

void fail_with_file(ErrorKind kind, const std::string& name, int system_error) {
  std::string reason;
  if (kind == ErrorKind::output_is_source)
    reason = "it would overwrite the source file";
  else if (system_error != 0)
    reason = std::strerror(system_error);
  throw FatalError{kind, error_number(kind), message_of(error_words(kind), name), 0, name, reason};
}

void fail_on_standard_output(ErrorKind kind, int system_error) {
  std::string reason = kind == ErrorKind::stdout_is_source ? "it is the source file" : std::strerror(system_error);
  throw FatalError{kind, error_number(kind), error_words(kind), 0, "", reason};
}

void fail_usage(const std::string& message) {
  throw FatalError{ErrorKind::usage, error_number(ErrorKind::usage), message};
}

std::string error_text(const FatalError& error, const ErrorForm& form) {
  if (error.kind == ErrorKind::usage) return "vask: " + escape_control_characters(error.message) + "\n";
  if (error.kind == ErrorKind::warning) return trap_text("error: ", {error.line, error.message}, " [-Werror]", form);
  char number[16];
  std::snprintf(number, sizeof number, "error %02x: ", static_cast<unsigned>(error.number));
  if (is_standard_output_error(error.kind))
    return (form.new_line ? "\nvask: " : "vask: ") + (number + error.message) + " (" + error.reason + ")\n";
  if (form.style == ErrorStyle::plain)
    return "\n" + (number + error.message) + reason_of(error, form) + "\n\n";
  std::string text = form.new_line ? "\n" : "";
  const std::string& file = error.file.empty() ? form.source : error.file;
  return text +
         escape_control_characters(line_head(file, error.line, form) + number + words_without_line(error) +
                                   reason_of(error, form)) +
         "\n";
}

std::string warning_words(WarningKind kind, std::initializer_list<std::string_view> fills) {
  std::string_view words = kWarnings[static_cast<std::size_t>(kind)].words;
  std::string message;
  const std::string_view* fill = fills.begin();
  for (std::size_t at; (at = words.find("%s")) != std::string_view::npos; words.remove_prefix(at + 2)) {
    message += words.substr(0, at);
    if (fill != fills.end()) message += *fill++;
  }
  return message += words;
}

void WarningSink::warn(uint64_t line, WarningKind kind, std::initializer_list<std::string_view> fills) const {
  std::string message = warning_words(kind, fills);
  if (ends_run) throw FatalError{ErrorKind::warning, error_number(ErrorKind::warning), std::move(message), line};
  if (handler) handler({line, std::move(message)});
}

std::string warning_text(const Warning& warning, const ErrorForm& form) {
  return trap_text("warning: ", warning, "", form);
}

}  // namespace vask
