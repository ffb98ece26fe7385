// Fatal errors: every error ends the run; the driver prints it and exits.
#pragma once

#include <cstdint>
#include <string>

namespace vask {

// The errors found while a source is read and translated, each with its
// number and its words; the message is the words, a blank and the line.
enum class ErrorKind {
  syntax,                  // 2
  statement_too_big,       // 3
  identifier_too_long,     // 3
  expression_too_long,     // 4
  nesting_too_deep,        // 5
  block_syntax,            // 6
  block_missing,           // 7
  string_too_long,         // 8
  string_spans_lines,      // 9
  identifier_spans_lines,  // 10
};

// Numbers of the two file errors.
inline constexpr int kInputFileError = 0;
inline constexpr int kOutputFileError = 1;

// A fatal error on its way to the driver, which alone reports it.
struct FatalError {
  int number;
  std::string message;
  uint64_t line = 0;  // the source line it was found at; 0 for the file errors

  // The process status: the error number, but never 0 for a failure.
  int exit_status() const { return number == 0 ? 1 : number; }
};

// The number and words of an error found in the source.
int error_number(ErrorKind kind);
const char* error_words(ErrorKind kind);

// Ends the run with an error in the source, found at the given line.
[[noreturn]] void fail_at_line(ErrorKind kind, uint64_t line);

// Ends the run with a file error: "can't open input file NAME" and the like.
[[noreturn]] void fail_with_file(int number, const char* words, const std::string& name);

// The text shown on standard error: "\nerror %02x: %s\n\n".
std::string error_text(const FatalError& error);

}  // namespace vask
