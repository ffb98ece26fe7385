// Translates every example of a documentation page and compares the result
// with the lines the page says the example becomes, so the page cannot drift
// from the translator.
//
//   doc_examples markdown PAGE.md   examples of a Markdown page:
//     - a fenced block "```vask" (the source lines, as in a source file)
//       followed by a fenced block "```asm" (the assembly file, exactly;
//       "```asm --line-markers", "--line-comments" or "--keep-comments":
//       the assembly file with that option, the source named prog.v) or
//       "```error" (the error text, without its surrounding empty lines),
//       and then, when the example warns, a fenced block "```warning" with
//       its warnings, one a line, as -W shows them without the empty lines;
//     - a row of a table whose first two header cells are "Statement" and
//       "Becomes": the statement in a code span is one code line (a tab in
//       front); every code span of the second cell is one line written: a
//       label when it ends in ":", else an instruction line (a tab in
//       front), an error text when it begins with "error ", or a warning
//       when it begins with "warning: "; a cell without code spans means
//       nothing is written.
//   Every example is translated with warnings on; one that warns without
//   showing the warning fails, so no example of a page warns falsely.
//   doc_examples manpage PAGE.1     the example of a manual page: in its
//     EXAMPLES section the first .EX/.EE block is a source file, the second
//     the assembly file it becomes.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "vask/translate.h"

namespace {

// One example: the source to translate and what must come of it.
struct Example {
  int line = 0;           // where the page shows it
  std::string source;
  std::string expected;   // the assembly file, or the error text when is_error
  bool is_error = false;
  std::string warnings;   // the warnings it gives, one a line
  vask::TranslateOptions options;
};

// The options an asm fence names after its "```asm", for a source named prog.v.
vask::TranslateOptions fence_options(const std::string& fence) {
  vask::TranslateOptions options;
  options.source_name = "prog.v";
  options.line_markers = fence.find(" --line-markers") != std::string::npos;
  options.line_comments = fence.find(" --line-comments") != std::string::npos;
  options.keep_comments = fence.find(" --keep-comments") != std::string::npos;
  return options;
}

std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot read\n";
    std::exit(2);
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool starts_with(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

std::string trim(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The lines of a fenced block opened at lines[i]; i is left after its closing fence.
std::string fenced_text(const std::vector<std::string>& lines, std::size_t& i) {
  std::string text;
  for (++i; i < lines.size() && !starts_with(lines[i], "```"); ++i) text += lines[i] + "\n";
  ++i;
  return text;
}

// The cells of a table row, with "\|" read as a bar inside a cell.
std::vector<std::string> table_cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  std::string text = trim(row);
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (text[i] == '|') {
      cells.push_back(trim(cell));
      cell.clear();
    } else {
      cell += text[i];
    }
  }
  return cells;
}

// The texts of the code spans of a cell, in order.
std::vector<std::string> code_spans(const std::string& cell) {
  std::vector<std::string> spans;
  for (std::size_t open = cell.find('`'); open != std::string::npos;) {
    std::size_t close = cell.find('`', open + 1);
    if (close == std::string::npos) break;
    spans.push_back(cell.substr(open + 1, close - open - 1));
    open = cell.find('`', close + 1);
  }
  return spans;
}

// A table row: one statement and the lines it becomes.
bool row_example(const std::string& row, int line, Example& example) {
  std::vector<std::string> cells = table_cells(row);
  if (cells.size() < 2) return false;
  std::vector<std::string> statement = code_spans(cells[0]);
  if (statement.size() != 1) return false;
  example.line = line;
  example.source = "\t" + statement[0] + "\n";
  for (const std::string& span : code_spans(cells[1])) {
    if (starts_with(span, "warning: ")) {
      example.warnings += span + "\n";
    } else if (starts_with(span, "error ")) {
      example.is_error = true;
      example.expected = span;
    } else if (!span.empty() && span.back() == ':') {
      example.expected += span + "\n";
    } else {
      example.expected += "\t" + span + "\n";
    }
  }
  return true;
}

std::vector<Example> markdown_examples(const std::vector<std::string>& lines, int& faults) {
  std::vector<Example> examples;
  bool in_example_table = false;
  for (std::size_t i = 0; i < lines.size();) {
    const std::string& line = lines[i];
    if (line == "```vask") {
      Example example;
      example.line = static_cast<int>(i + 1);
      example.source = fenced_text(lines, i);
      while (i < lines.size() && trim(lines[i]).empty()) ++i;
      if (i < lines.size() && (starts_with(lines[i], "```asm") || lines[i] == "```error")) {
        example.is_error = lines[i] == "```error";
        example.options = fence_options(lines[i]);
        example.expected = fenced_text(lines, i);
        if (example.is_error) example.expected = trim(example.expected.substr(0, example.expected.find('\n')));
        while (i < lines.size() && trim(lines[i]).empty()) ++i;
        if (i < lines.size() && lines[i] == "```warning") example.warnings = fenced_text(lines, i);
        examples.push_back(example);
      } else {
        std::cout << "line " << example.line << ": a vask block without an asm or error block after it\n";
        ++faults;
      }
      continue;
    }
    if (starts_with(line, "```")) {
      fenced_text(lines, i);
      continue;
    }
    std::string row = trim(line);
    if (row.empty() || row[0] != '|') {
      in_example_table = false;
    } else {
      std::vector<std::string> cells = table_cells(row);
      if (cells.size() >= 2 && cells[0] == "Statement" && cells[1] == "Becomes") {
        in_example_table = true;
      } else if (in_example_table && !starts_with(row, "|-") && !starts_with(row, "| -")) {
        Example example;
        if (row_example(row, static_cast<int>(i + 1), example)) {
          examples.push_back(example);
        } else {
          std::cout << "line " << i + 1 << ": a table row without a statement in a code span\n";
          ++faults;
        }
      }
    }
    ++i;
  }
  return examples;
}

// The text of a roff no-fill block as the reader sees it.
std::string roff_text(const std::string& line) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\' || i + 1 == line.size()) {
      text += line[i];
      continue;
    }
    char escape = line[++i];
    if (escape == 'e') text += '\\';
    else if (escape == '-') text += '-';
    else if (escape != '&') text += std::string("\\") + escape;
  }
  return text;
}

std::vector<Example> manpage_examples(const std::vector<std::string>& lines, int& faults) {
  std::vector<std::string> blocks;
  std::vector<int> block_lines;
  bool in_examples = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (starts_with(lines[i], ".SH")) in_examples = trim(lines[i].substr(3)) == "EXAMPLES";
    if (!in_examples || lines[i] != ".EX") continue;
    std::string text;
    block_lines.push_back(static_cast<int>(i + 1));
    for (++i; i < lines.size() && lines[i] != ".EE"; ++i) text += roff_text(lines[i]) + "\n";
    blocks.push_back(text);
  }
  if (blocks.size() < 2) {
    std::cout << "no source and assembly blocks in the EXAMPLES section\n";
    ++faults;
    return {};
  }
  Example example;
  example.line = block_lines[0];
  example.source = blocks[0];
  example.expected = blocks[1];
  return {example};
}

// The text with its tabs and line ends made visible, indented.
std::string visible(const std::string& text) {
  std::string shown = "    ";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\t') shown += "\\t";
    else if (text[i] == '\n') shown += i + 1 < text.size() ? "\\n\n    " : "\\n";
    else shown += text[i];
  }
  return shown;
}

// The warnings of a translation as -W shows them, one a line.
std::string warning_lines(const vask::Translation& run) {
  std::string lines;
  for (const vask::Warning& warning : run.warnings)
    lines += "warning: " + warning.message + " at line " + std::to_string(warning.line) + "\n";
  return lines;
}

bool check(const Example& example) {
  vask::TranslateOptions options = example.options;
  options.warnings = true;
  vask::Translation run = vask::translate(example.source, options);
  std::string actual = run.status == 0 ? run.assembly : trim(run.error.substr(1, run.error.size() - 3));
  bool as_expected = (run.status != 0) == example.is_error && actual == example.expected;
  if (!as_expected) {
    std::cout << "line " << example.line << ": the example does not translate as shown\n"
              << "  source:\n" << visible(example.source) << "\n"
              << "  expected:\n" << visible(example.expected) << "\n"
              << "  actual:\n" << visible(actual) << "\n";
  }
  std::string warnings = warning_lines(run);
  if (warnings != example.warnings) {
    std::cout << "line " << example.line << ": the example does not warn as shown\n"
              << "  source:\n" << visible(example.source) << "\n"
              << "  expected warnings:\n" << visible(example.warnings) << "\n"
              << "  actual warnings:\n" << visible(warnings) << "\n";
    as_expected = false;
  }
  return as_expected;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "markdown" && std::string(argv[1]) != "manpage")) {
    std::cerr << "usage: doc_examples markdown|manpage PAGE\n";
    return 2;
  }
  std::vector<std::string> lines = read_lines(argv[2]);
  int faults = 0;
  std::vector<Example> examples = std::string(argv[1]) == "markdown"
                                      ? markdown_examples(lines, faults)
                                      : manpage_examples(lines, faults);
  if (examples.empty()) {
    std::cout << argv[2] << ": no examples found\n";
    return 1;
  }
  int failed = 0;
  for (const Example& example : examples) failed += check(example) ? 0 : 1;
  std::cout << examples.size() << " examples, " << failed << " do not translate as shown\n";
  return failed + faults == 0 ? 0 : 1;
}
