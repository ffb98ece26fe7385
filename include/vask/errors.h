// The errors and warnings of a translation: every error ends the run, and
// one type carries each of them to the one place that prints it, in the form
// the command line chose; a warning only reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vask {

// Every error the tool reports, each with its number and its words in the
// message table; the order is the table's.
enum class ErrorKind {
  input_open,              // 0, names the source file
  input_read,              // 0
  output_open,             // 1, names the assembly file
  output_write,            // 1
  output_is_source,        // 1
  stdout_write,            // 1, standard output: the assembly cannot be written to it
  stdout_is_source,        // 1: standard output is the source file
  console_write,           // 1: the console's texts cannot be written to standard output
  syntax,                  // 2, names the line
  statement_not_finished,  // 2
  statement_too_big,       // 3
  identifier_too_long,     // 3
  expression_too_long,     // 4
  nesting_too_deep,        // 5
  block_syntax,            // 6
  block_not_closed,        // 6
  block_missing,           // 7
  string_too_long,         // 8
  string_spans_lines,      // 9
  identifier_spans_lines,  // 10
  warning,                 // 11: a warning that ends the run (-Werror)
  usage,                   // a wrong command line: status 1, no number shown
};

// A fatal error on its way to the driver, which alone reports it.
struct FatalError {
  ErrorKind kind;
  int number;
  std::string message;  // the words and the line counter or file name: "syntax error at or near line 7"
  uint64_t line = 0;    // the editor's line it was found at; 0 for the file and usage errors
  std::string file{};   // the file a file error is about, as it was opened or typed
  std::string reason{}; // why a file error happened ("No such file or directory"), or ""

  // The process status: the error number, but never 0 for a failure.
  int exit_status() const { return number == 0 ? 1 : number; }
};

// The number and words of an error.
int error_number(ErrorKind kind);
const char* error_words(ErrorKind kind);

// How the error lines are written.
enum class ErrorStyle {
  plain,  // "\nerror 02: syntax error at or near line 7\n\n"
  gnu,    // "FILE:7: error 02: syntax error\n"
  vc,     // "FILE(7) : error 02: syntax error\n"
};

struct ErrorForm {
  ErrorStyle style = ErrorStyle::plain;
  std::string source;    // the file being read, named by the gnu and vc styles
  bool reasons = false;  // file errors say why
  bool new_line = true;  // the gnu and vc styles first end a line of progress marks
};

// Whether text holds a control character: a byte below 0x20, or DEL.
bool has_control_character(std::string_view text);

// The text with each control character written as \xNN (two lower-case hex
// digits), so that no file name or quoted source text a message holds
// starts a line of its own or sends a terminal a command.
std::string escape_control_characters(std::string_view text);

// The text of an error for standard error, in the given form. A usage error
// is "vask: MESSAGE\n" in every form; the driver writes the usage line after it.
// An error of standard output is "vask: error 01: WORDS (REASON)\n" in every form.
// A warning that ends the run (-Werror) is written as an error that names
// -Werror: "FILE:7: error: MESSAGE [-Werror]\n" in the gnu form. The gnu
// and vc lines and the usage errors are written with their control
// characters escaped; the plain form as it always was.
std::string error_text(const FatalError& error, const ErrorForm& form = {});

// A trap of the notation seen at a source line: a statement translated as
// it stands, but rarely meant so, or into a line no assembler takes.
struct Warning {
  uint64_t line = 0;    // the editor's line
  std::string message;  // the words, without the line
};

// The text of a warning for standard error, in the form of the errors, its
// control characters escaped:
// "\nwarning: MESSAGE at line 7\n\n", "FILE:7: warning: MESSAGE\n" (gnu) or
// "FILE(7) : warning: MESSAGE\n" (vc).
std::string warning_text(const Warning& warning, const ErrorForm& form = {});

}  // namespace vask
