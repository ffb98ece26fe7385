// Raising the errors and passing on the warnings, inside the library. Their
// types and texts are the library's face: vask/errors.h.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "vask/errors.h"

namespace vask {

// A source line by the two counts of lines: the line counter of physical
// lines, by which a line longer than 299 bytes is several, and the editor's
// line, counted by line ends, by which it is one. The default error form
// shows the counter; every line a tool reads shows the editor's line.
struct SourceLine {
  uint64_t counter = 0;
  uint64_t line = 0;
};

// Ends the run with an error in the source, found at the given line.
[[noreturn]] void fail_at_line(ErrorKind kind, SourceLine at);

// Ends the run with a file error about the named file; the reason is the
// text of the system's error number (0: none).
[[noreturn]] void fail_with_file(ErrorKind kind, const std::string& name, int system_error = 0);

// Ends the run with an error of standard output, which is no file a
// message could name; the reason is the text of the system's error number.
[[noreturn]] void fail_on_standard_output(ErrorKind kind, int system_error = 0);

// Ends the run with a wrong command line: "unknown option '-k'" and the like.
[[noreturn]] void fail_usage(const std::string& message);

// Every trap of the notation the translation warns of, each with its words
// in the warning table; the order is the table's.
enum class WarningKind {
  column_one_unended,  // column-one text runs on into the next line
  quote_lead,          // a statement led by a quote hides a comment
  runs_on,             // a statement runs on into the next line's operand; fill: that line
  step_before_test,    // a post-step changes the flags the next statement tests; fill: the step
  step_never_run,      // a post-step after a jump that leaves; fill: the step
  raw_operator,        // an operator written through; fills: the operators, the line written
  two_operands,        // two-operand mul, idiv or div; fills: the line, the operator, the source
  runs_on_comment,     // runs_on after a ";" set off by a blank, as a comment starts; fill: that line
  long_line,           // the rest of a line longer than 299 bytes is read as a new line
  rest_ignored,        // a CR or NUL drops the rest of its line
  exchange_test,       // an exchange tested at once; fills: the operand, the operand, the other
  step_no_register,    // an auto-increment steps no register; fill: the step
};

// The words of a warning, each "%s" filled in turn by the next of fills.
std::string warning_words(WarningKind kind, std::initializer_list<std::string_view> fills = {});

// Where the warnings of a translation go: each to the handler as it is seen;
// or, when they end the run, the first as the error that ends it.
struct WarningSink {
  std::function<void(const Warning&)> handler;
  bool ends_run = false;

  void warn(uint64_t line, WarningKind kind, std::initializer_list<std::string_view> fills = {}) const;
};

}  // namespace vask
