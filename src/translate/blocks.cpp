#include "translate/blocks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "translate/conditions.h"
#include "translate/families.h"
#include "translate/translator.h"
#include "translate/patterns.h"

namespace vask {

namespace {

// What a block form's line is filled with, besides its own text.
enum class Fill {
  nothing,          // the form writes no line
  label,            // the block's label number, for every conversion
  suffix,           // the condition's suffix, then the label number for every other conversion
  inverted_suffix,  // the inverted suffix, then the label number
  short_exit,       // "short " and the label of the enclosing construct
  near_exit,        // "" and the label of the enclosing construct
};

// The label lines that end a construct, and the jump from a finished part to
// its end with the else label after it.
constexpr LabelLine kClosingLabels = "?Els%04X:\n?End%04X:\n";
constexpr LabelLine kLeavePart = "\tjmp %s?End%04X\n?Els%04X:\n";

// One form of an opening part or a closing part, compared with the collapsed shape.
struct BlockForm {
  consteval BlockForm(std::string_view part, std::string_view condition, const char* line, Fill fill)
      : key(whole_key(part)), condition(condition), line(line), fill(fill) {}

  PatternKey<1> key;  // fits the part
  std::string_view condition;  // the one operator the form accepts; empty for any
  LabelLine line;
  Fill fill;
};

// The opening parts, each ending in the top label; the label is the new level's own.
constexpr BlockForm kOpeningForms[] = {
    {"{", "", "?Top%04X:\n", Fill::label},
    {"C{", "", "\tj%s ?Els%04X\n?Top%04X:\n", Fill::inverted_suffix},
    {".C{", "", "\tj%s ?Top%04X\n\tjmp ?Els%04X\n?Top%04X:\n", Fill::suffix},
    {"?C{", "<>", "\tjcxz ?Els%04X\n?Top%04X:\n", Fill::label},
};

// The closing parts, without their terminator (";" or ","); the label is the innermost level's.
constexpr BlockForm kClosingForms[] = {
    {"}", "", "", Fill::nothing},
    {".}", "", "\tjmp %s?End%04X\n", Fill::short_exit},
    {"..}", "", "\tjmp %s?End%04X\n", Fill::near_exit},
    {"}C", "", "\tj%s ?Top%04X\n", Fill::suffix},
    {"}.", "", "\tjmp ?Top%04X\n", Fill::label},
    {"}?C", "==", "\tjcxz ?Top%04X\n", Fill::label},
    {"}-.", "", "\tloop ?Top%04X\n", Fill::label},
    {"}-C", "==", "\tloopz ?Top%04X\n", Fill::label},
    {"}-C", "<>", "\tloopnz ?Top%04X\n", Fill::label},
};

// The first form of the table that fits the part of the shape from begin
// to end and accepts the condition, or null.
const BlockForm* find_form(std::span<const BlockForm> forms, const Shape& shape, std::size_t begin,
                           std::size_t end, const Condition& condition) {
  uint64_t word = chars_word(shape.begin() + begin, end - begin);  // readable as shape_word is
  for (const BlockForm& form : forms)
    if (form.key.fits({word}) && (form.condition.empty() || is_pattern(condition.text(), form.condition)))
      return &form;
  return nullptr;
}

// True for the closing parts ".}," and "..},", which leave for the enclosing construct.
bool leaves_construct(std::string_view closing_part) {
  return closing_part == ".}," || closing_part == "..},";
}

// Whether the part holds the char.
bool holds(std::string_view part, char c) { return std::find(part.begin(), part.end(), c) != part.end(); }

// The label number of a level of the block stack.
uint64_t level_label(const Translator& t, int level) {
  return t.blocks.levels[static_cast<std::size_t>(level)].label;
}

// Appends the line of a form; the label, the condition and the construct it
// may leave fill it as the form says.
void append_form(Translator& t, const BlockForm& form, const Condition& condition, uint64_t label,
                 int construct_level) {
  switch (form.fill) {
    case Fill::nothing:
      break;
    case Fill::label:
      append_labels(t.main_text, t.blocks.label_prefix, form.line, {label, label});
      break;
    case Fill::suffix:
    case Fill::inverted_suffix:
      append_labels(t.main_text, t.blocks.label_prefix, form.line,
                    {condition.suffix(form.fill == Fill::inverted_suffix), label, label, label});
      break;
    case Fill::short_exit:
    case Fill::near_exit: {
      int enclosing = step_out_constructs(t, construct_level, 1);
      append_labels(t.main_text, t.blocks.label_prefix, form.line,
                    {jump_distance(form.fill == Fill::near_exit), level_label(t, enclosing)});
      break;
    }
  }
}

// Makes a further level the innermost one; error 5 when it would be the 31st.
void push_level(Translator& t) {
  if (t.blocks.depth + 1 >= kBlockLevels) t.fail(ErrorKind::nesting_too_deep);
  ++t.blocks.depth;
}

// The innermost level of the block stack.
BlockLevel& innermost(Translator& t) {
  return t.blocks.levels[static_cast<std::size_t>(t.blocks.depth)];
}

// Gives the innermost level its kind and the next label number, and writes the
// lines of the opening part (the shape from begin on), which end in the top label.
[[gnu::always_inline]] inline void open_block(Translator& t, int kind, std::size_t begin, const Condition& condition) {
  const Shape& shape = t.statement.shape;
  const BlockForm* form = find_form(kOpeningForms, shape, begin, shape.size(), condition);
  if (form == nullptr) t.fail(ErrorKind::block_syntax);
  BlockLevel& level = innermost(t);
  level.kind = kind;
  level.label = t.blocks.take_label();
  level.opened_at = t.current_line();
  append_form(t, *form, condition, level.label, -1);  // no opening form leaves a construct
}

// Writes the lines of the closing part before the terminator at `end` for
// the innermost level of the construct at construct_level.
void close_part(Translator& t, std::size_t end, const Condition& condition, int construct_level) {
  const BlockForm* form = find_form(kClosingForms, t.statement.shape, 0, end, condition);
  if (form == nullptr) t.fail(ErrorKind::block_syntax);
  append_form(t, *form, condition, innermost(t).label, construct_level);
}

// "{", "=={", ".<{", "?<>{": a new construct with its opening level.
void translate_opening(Translator& t, const Condition& condition) {
  push_level(t);
  open_block(t, 1, 0, condition);
  t.finish_statement();
}

// "};", "}<>;", "}-.;", ".};": ends the innermost level and the construct.
void translate_closing(Translator& t, const Condition& condition, int construct_level) {
  if (t.blocks.depth < 0) t.fail(ErrorKind::block_syntax);
  close_part(t, t.statement.shape.size() - 1, condition, construct_level);
  uint64_t finished = innermost(t).label;
  if (innermost(t).kind == 0) --t.blocks.depth;
  append_labels(t.main_text, t.blocks.label_prefix, kClosingLabels, {finished, innermost(t).label});
  --t.blocks.depth;
  t.finish_statement();
}

// "},{", "},<{", "}.,.{": ends the current part of a construct and opens its
// else part; the closing part takes the first condition when it holds one.
void translate_else(Translator& t, std::size_t comma, const Condition& first,
                    const Condition& second, int construct_level) {
  const Shape& shape = t.statement.shape;
  std::string_view closing = shape.substr(0, comma + 1);
  std::string_view opening = shape.substr(comma + 1);
  if (t.blocks.depth < 0)
    t.fail(leaves_construct(closing) ? ErrorKind::block_missing : ErrorKind::block_syntax);

  bool near = !opening.empty() && opening.front() == '.';
  const Condition none{};
  bool closing_has_condition = holds(closing, 'C');
  const Condition& closing_condition = closing_has_condition ? first : none;
  const Condition& opening_condition = closing_has_condition ? second : first;

  uint64_t finished = innermost(t).label;
  close_part(t, comma, closing_condition, construct_level);
  append_labels(t.main_text, t.blocks.label_prefix, kLeavePart,
                {jump_distance(near), level_label(t, construct_level), finished});
  if (innermost(t).kind == 1) push_level(t);
  open_block(t, 0, comma + 1 + (near ? 1 : 0), opening_condition);
  t.finish_statement();
}

}  // namespace

// A ";" or a "{" ends a statement, so it can only be the last character of the shape.
void translate_block_statement(Translator& t) {
  int construct_level = t.blocks.construct_level();
  Shape& shape = t.statement.shape;
  Condition first, second;
  find_two_condition_operators(shape, first, second);
  const char* comma = std::find(shape.begin(), shape.end(), ',');
  if (comma != shape.end()) {
    if (!shape.ends_with('{')) t.fail(ErrorKind::block_syntax);
    translate_else(t, static_cast<std::size_t>(comma - shape.begin()), first, second, construct_level);
  } else if (shape.ends_with(';')) {
    translate_closing(t, first, construct_level);
  } else {
    translate_opening(t, first);
  }
}

int step_out_constructs(Translator& t, int construct_level, int n) {
  int level = construct_level;
  if (level < 0) t.fail(ErrorKind::block_missing);
  for (int step = 0; step < n; ++step) {
    if (--level < 0) t.fail(ErrorKind::block_missing);
    if (t.blocks.levels[static_cast<std::size_t>(level)].kind == 0) --level;
  }
  return level;
}

// A conversion of the prefixed line takes the prefix where its run ends in
// the "?" of a label, and the next of the values anywhere else.
void append_prefixed_labels(Text& text, const LabelLine& line, const LabelPrefix& prefix,
                            std::span<const FormatValue> values) {
  std::array<FormatValue, 8> filled{};
  std::size_t given = 0, count = 0;
  const Format& format = line.prefixed;
  for (const Format::Piece* piece = format.begin(); piece != &format.last(); ++piece) {
    if (format.runs()[piece->begin + piece->length - 1] == '?')
      filled[count++] = prefix.text();
    else if (given < values.size())
      filled[count++] = values[given++];
  }
  append_format(text, format, std::span<const FormatValue>(filled.data(), count));
}

constexpr TextSlot kShort = "short ";

PaddedText jump_distance(bool near) { return near ? kShort.first(0) : kShort.text(); }

}  // namespace vask
