#include "translate/blocks.h"

#include <string>
#include <string_view>

#include "translate/conditions.h"
#include "translate/dispatch.h"
#include "translate/patterns.h"

namespace vask {

namespace {

// What a block form's line is filled with, besides its own text.
enum class Fill {
  nothing,          // the line is fixed (or empty)
  label,            // the block's label number
  suffix,           // the condition's suffix, then the label number (twice for ".C{")
  inverted_suffix,  // the inverted suffix, then the label number
  short_exit,       // "short " and the label of the enclosing construct
  near_exit,        // "" and the label of the enclosing construct
};

// The label lines and the jump to the end of a construct. Formats are kept
// as constants: a format written at the call would be built on the stack there.
constexpr Format kTopLabel = "?Top%04X:\n";
constexpr Format kElsLabel = "?Els%04X:\n";
constexpr Format kEndLabel = "?End%04X:\n";
constexpr Format kJumpToEnd = "\tjmp %s?End%04X\n";

// One form of an opening part or a closing part, compared with the collapsed shape.
struct BlockForm {
  std::string_view part;
  std::string_view condition;  // the one operator the form accepts; empty for any
  Format line;
  Fill fill;
};

// The opening parts; the label is the new level's own.
constexpr BlockForm kOpeningForms[] = {
    {"{", "", "", Fill::nothing},
    {"C{", "", "\tj%s ?Els%04X\n", Fill::inverted_suffix},
    {".C{", "", "\tj%s ?Top%04X\n\tjmp ?Els%04X\n", Fill::suffix},
    {"?C{", "<>", "\tjcxz ?Els%04X\n", Fill::label},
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

template <std::size_t N>
const BlockForm* find_form(const BlockForm (&forms)[N], std::string_view part,
                           std::string_view condition) {
  for (const BlockForm& form : forms)
    if (is_pattern(part, form.part) &&
        (form.condition.empty() || is_pattern(condition, form.condition)))
      return &form;
  return nullptr;
}

// True for the closing parts ".}," and "..},", which leave for the enclosing construct.
bool leaves_construct(std::string_view closing_part) {
  return closing_part == ".}," || closing_part == "..},";
}

uint64_t level_label(const Translator& t, int level) {
  return t.blocks.levels[static_cast<std::size_t>(level)].label;
}

// Appends the line of a form; the label and the condition fill it as the form says.
void append_form(Translator& t, const BlockForm& form, std::string_view condition,
                 uint64_t label) {
  switch (form.fill) {
    case Fill::nothing:
      break;
    case Fill::label:
      append_format(t.main_text, form.line, {label});
      break;
    case Fill::suffix:
    case Fill::inverted_suffix:
      append_format(t.main_text, form.line,
                    {condition_suffix(condition, form.fill == Fill::inverted_suffix), label, label});
      break;
    case Fill::short_exit:
    case Fill::near_exit: {
      int enclosing = step_out_constructs(t, t.construct_level, 1);
      const char* distance = form.fill == Fill::short_exit ? "short " : "";
      append_format(t.main_text, form.line, {distance, level_label(t, enclosing)});
      break;
    }
  }
}

// Makes a further level the innermost one; error 5 when it would be the 31st.
void push_level(Translator& t) {
  if (t.blocks.depth + 1 >= kBlockLevels) t.fail(ErrorKind::nesting_too_deep);
  ++t.blocks.depth;
}

BlockLevel& innermost(Translator& t) {
  return t.blocks.levels[static_cast<std::size_t>(t.blocks.depth)];
}

// Gives the innermost level its kind and the next label number, and writes the
// lines of the opening part and the top label.
void open_block(Translator& t, int kind, std::string_view part, std::string_view condition) {
  const BlockForm* form = find_form(kOpeningForms, part, condition);
  if (form == nullptr) t.fail(ErrorKind::block_syntax);
  BlockLevel& level = innermost(t);
  level.kind = kind;
  level.label = t.blocks.take_label();
  append_form(t, *form, condition, level.label);
  append_format(t.main_text, kTopLabel, {level.label});
}

// Writes the lines of a closing part (with its terminator) for the innermost level.
void close_part(Translator& t, std::string_view part, std::string_view condition) {
  const BlockForm* form = find_form(kClosingForms, part.substr(0, part.size() - 1), condition);
  if (form == nullptr) t.fail(ErrorKind::block_syntax);
  append_form(t, *form, condition, innermost(t).label);
}

// "{", "=={", ".<{", "?<>{": a new construct with its opening level.
void translate_opening(Translator& t) {
  push_level(t);
  open_block(t, 1, t.statement.shape, t.first_condition);
  t.finish_statement();
}

// "};", "}<>;", "}-.;", ".};": ends the innermost level and the construct.
void translate_closing(Translator& t) {
  if (t.blocks.depth < 0) t.fail(ErrorKind::block_syntax);
  close_part(t, t.statement.shape, t.first_condition);
  append_format(t.main_text, kElsLabel, {innermost(t).label});
  if (innermost(t).kind == 0) --t.blocks.depth;
  append_format(t.main_text, kEndLabel, {innermost(t).label});
  --t.blocks.depth;
  t.finish_statement();
}

// "},{", "},<{", "}.,.{": ends the current part of a construct and opens its else part.
void translate_else(Translator& t) {
  const Shape& shape = t.statement.shape;
  std::size_t comma = shape.find(',');
  std::string_view closing = shape.substr(0, comma + 1);
  std::string_view opening = shape.substr(comma + 1);
  if (t.blocks.depth < 0)
    t.fail(leaves_construct(closing) ? ErrorKind::block_missing : ErrorKind::block_syntax);

  const char* distance = "short ";
  if (!opening.empty() && opening.front() == '.') {
    opening.remove_prefix(1);
    distance = "";
  }
  bool closing_has_condition = closing.find('C') != std::string_view::npos;
  std::string_view closing_condition = closing_has_condition ? t.first_condition : std::string_view();
  std::string_view opening_condition =
      closing_has_condition ? t.second_condition : t.first_condition;

  uint64_t finished = innermost(t).label;
  close_part(t, closing, closing_condition);
  append_format(t.main_text, kJumpToEnd, {distance, level_label(t, t.construct_level)});
  append_format(t.main_text, kElsLabel, {finished});
  if (innermost(t).kind == 1) push_level(t);
  open_block(t, 0, opening, opening_condition);
  t.finish_statement();
}

}  // namespace

void translate_block_statement(Translator& t) {
  Shape& shape = t.statement.shape;
  find_condition_operator(shape, t.first_condition);
  find_condition_operator(shape, t.second_condition);
  if (shape.find(',') != Shape::npos) {
    if (shape.find('{') == Shape::npos) t.fail(ErrorKind::block_syntax);
    translate_else(t);
  } else if (shape.find(';') != Shape::npos) {
    translate_closing(t);
  } else {
    translate_opening(t);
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

}  // namespace vask
