// A deterministic generator of realistic vask sources, for the benchmarks.
#pragma once

#include <cstdint>
#include <string>

namespace vask::bench {

// One statement form: how often it is chosen among its family, how many
// constructs must be open around it, and its text. In the text "$" and a
// letter stand for an operand (see SourceGenerator::append_operand); "\n"
// continues the statement on the next line.
struct Form {
  unsigned weight;
  int constructs;
  const char* text;
};

// Produces a source unit by unit: a header, then procedures and data
// sections, then a footer. The same seed always gives the same bytes.
class SourceGenerator {
 public:
  explicit SourceGenerator(uint64_t seed = 1);

  // The segment directives that open a source.
  void append_header(std::string& text);
  // One procedure (with its blocks, jumps, labels and comments), sometimes
  // preceded by a data section.
  void append_unit(std::string& text);
  // The directives that end a source.
  void append_footer(std::string& text);

 private:
  uint64_t next();
  unsigned below(unsigned n);
  bool chance(unsigned percent) { return below(100) < percent; }
  template <std::size_t N>
  const char* pick(const char* const (&choices)[N]) {
    return choices[below(N)];
  }
  template <std::size_t N>
  const Form& pick_form(const Form (&forms)[N], int constructs);

  void expand(std::string& text, const char* form, int indent);
  void append_operand(std::string& text, char kind);
  void append_label_name(std::string& text);

  void append_body(std::string& text, int constructs);
  void append_block(std::string& text, int constructs);
  void append_statement_line(std::string& text, int constructs);
  void append_statement(std::string& text, int constructs, int indent);
  void append_comment(std::string& text);
  void append_data_section(std::string& text);
  void append_line_start(std::string& text, int indent);

  uint64_t state_;
  unsigned procedure_ = 0;
  unsigned label_ = 0;
};

// A whole source of at least `bytes` bytes (ending at a unit boundary).
std::string generate_source(std::size_t bytes, uint64_t seed = 1);

}  // namespace vask::bench
