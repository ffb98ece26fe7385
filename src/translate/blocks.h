// Blocks: what the jumps share with the block statements (families.h).
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "base/format.h"
#include "translate/block_stack.h"

namespace vask {

class Translator;

// A line that writes generated labels ("?Top%04X"), in two forms made from
// one text at compile time: as it is written, and with a "%s" after each
// "?" for the prefix ("?%sTop%04X"). Every "?" of it starts a label.
struct LabelLine {
  consteval LabelLine(const char* text);

  Format plain;
  Format prefixed;
};

// The text of a line with "%s" after each "?", which must start "?Top",
// "?Els" or "?End".
struct PrefixedText {
  std::array<char, Format::kMaxLength + 1> chars{};
  std::size_t size = 0;
};
consteval PrefixedText with_prefix_conversions(std::string_view text) {
  PrefixedText out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (out.size + 3 > out.chars.size()) throw "a prefixed label line is at most 48 characters long";
    out.chars[out.size++] = text[i];
    if (text[i] != '?') continue;
    std::string_view kind = text.substr(i + 1, 3);
    if (kind != "Top" && kind != "Els" && kind != "End") throw "a '?' of a label line starts a label";
    out.chars[out.size++] = '%';
    out.chars[out.size++] = 's';
  }
  return out;
}

consteval LabelLine::LabelLine(const char* text)
    : plain(text),
      prefixed([](std::string_view written) consteval {
        PrefixedText out = with_prefix_conversions(written);
        return Format(std::string_view(out.chars.data(), out.size));
      }(text)) {}

// Appends the line with a prefix in each label: the values with the prefix
// put in front of each label number.
[[gnu::cold]] void append_prefixed_labels(Text& text, const LabelLine& line, const LabelPrefix& prefix,
                                          std::span<const FormatValue> values);

// Appends a line of labels, with the values in order, as append_format does;
// each label with the run's prefix.
inline void append_labels(Text& text, const LabelPrefix& prefix, const LabelLine& line,
                          std::initializer_list<FormatValue> values) {
  if (prefix.empty()) [[likely]]
    return append_format(text, line.plain, values);
  append_prefixed_labels(text, line, prefix, {values.begin(), values.size()});
}

// The level of the n-th construct enclosing the construct level; error 7 past the outermost.
int step_out_constructs(Translator& t, int construct_level, int n);

// What stands before a jump's target: "short " for a short jump, nothing for a near one.
PaddedText jump_distance(bool near);

}  // namespace vask
