#include "base/errors.h"

#include <array>
#include <cstdio>

namespace vask {
namespace {

struct ErrorEntry {
  ErrorKind kind;
  int number;
  const char* words;
};

// Indexed by ErrorKind; two messages share number 3.
constexpr std::array<ErrorEntry, 10> kErrors = {{
    {ErrorKind::syntax, 2, "syntax error at or near line"},
    {ErrorKind::statement_too_big, 3, "statement too big at or near line"},
    {ErrorKind::identifier_too_long, 3, "identifier too long at or near line"},
    {ErrorKind::expression_too_long, 4, "Expression too long at or near line"},
    {ErrorKind::nesting_too_deep, 5, "nesting too deep at or near line"},
    {ErrorKind::block_syntax, 6, "block syntax error at or near line"},
    {ErrorKind::block_missing, 7, "block does not exist at or near line"},
    {ErrorKind::string_too_long, 8, "String or address too long at or near line"},
    {ErrorKind::string_spans_lines, 9, "String or address spans lines at or near line"},
    {ErrorKind::identifier_spans_lines, 10, "part of identifier spans lines at or near line"},
}};

const ErrorEntry& entry(ErrorKind kind) { return kErrors[static_cast<size_t>(kind)]; }

}  // namespace


int error_number(ErrorKind kind) { return entry(kind).number; }

const char* error_words(ErrorKind kind) { return entry(kind).words; }

// The words, a blank and what the words are about.
std::string message_of(const char* words, const std::string& subject) {
  std::string message = words;
  message += ' ';
  message += subject;
  return message;
}

void fail_at_line(ErrorKind kind, uint64_t line) {
  throw FatalError{error_number(kind), message_of(error_words(kind), std::to_string(line)), line};
}

void fail_with_file(int number, const char* words, const std::string& name) {
  throw FatalError{number, message_of(words, name)};
}

std::string error_text(const FatalError& error) {
  char head[16];
  std::snprintf(head, sizeof head, "\nerror %02x: ", static_cast<unsigned>(error.number));
  std::string text = head;
  text += error.message;
  text += "\n\n";
  return text;
}

}  // namespace vask
