#include "translate/conditions.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "translate/patterns.h"

namespace vask {
namespace {

// Indexed by the x86 condition code: flipping the lowest bit gives the opposite.
constexpr std::array<std::string_view, 16> kSuffixes = {
    "o", "no", "b", "ae", "z", "nz", "be", "a", "s", "ns", "pe", "po", "l", "ge", "le", "g",
};

struct ConditionOperator {
  std::string_view text;
  int code;
};

// The 20 operators with their condition codes.
constexpr std::array<ConditionOperator, 20> kOperators = {{
    {"+-", 0},  {"-+", 1},  {"<<", 2},  {">>=", 3}, {"=>>", 3}, {"==", 4}, {"<>", 5},
    {"<<=", 6}, {"=<<", 6}, {">>", 7},  {"--", 8},  {"++", 9},  {"&&", 10}, {"||", 11},
    {"<", 12},  {">=", 13}, {"=>", 13}, {"<=", 14}, {"=<", 14}, {">", 15},
}};

// The order in which operators are tried at one position: longest first.
constexpr std::array<std::string_view, 20> kSearchOrder = {
    ">>=", "=>>", "<<=", "=<<", ">=", "=>", "<=", "=<", "+-", "-+",
    "--",  "++",  "<>",  "<<",  ">>", "<",  ">",  "==", "&&", "||",
};

// A table's entries chained by their first character, still in the table's
// order, so that a text is held only against the entries that can match it.
template <std::size_t N>
struct FirstCharIndex {
  static constexpr uint8_t kNone = 255;
  std::array<uint8_t, 256> first;  // the first entry with that first character
  std::array<uint8_t, N> next;     // the next entry with the same first character
};

template <std::size_t N>
constexpr FirstCharIndex<N> index_by_first_char(const std::array<std::string_view, N>& texts) {
  FirstCharIndex<N> index{};
  index.first.fill(FirstCharIndex<N>::kNone);
  for (std::size_t i = N; i-- > 0;) {
    uint8_t& first = index.first[static_cast<unsigned char>(texts[i].front())];
    index.next[i] = first;
    first = static_cast<uint8_t>(i);
  }
  return index;
}

constexpr auto kSearchIndex = index_by_first_char(kSearchOrder);
constexpr auto kOperatorIndex = index_by_first_char([] {
  std::array<std::string_view, kOperators.size()> texts{};
  for (std::size_t i = 0; i < kOperators.size(); ++i) texts[i] = kOperators[i].text;
  return texts;
}());

// The first operator of the search order that text begins with; empty when none.
std::string_view operator_at(std::string_view text) {
  for (uint8_t i = kSearchIndex.first[static_cast<unsigned char>(text.front())];
       i != kSearchIndex.kNone; i = kSearchIndex.next[i])
    if (begins_with(text, kSearchOrder[i])) return kSearchOrder[i];
  return {};
}

}  // namespace

bool find_condition_operator(Shape& shape, std::string_view& op) {
  std::string_view view = shape;
  for (std::size_t position = 0; position < view.size(); ++position) {
    std::string_view found = operator_at(view.substr(position));
    if (found.empty()) continue;
    op = found;
    shape[position] = 'C';
    shape.erase(position + 1, found.size() - 1);
    return true;
  }
  op = {};
  return false;
}

std::string_view condition_suffix(std::string_view op, bool invert) {
  if (op.empty()) return {};
  for (uint8_t i = kOperatorIndex.first[static_cast<unsigned char>(op.front())];
       i != kOperatorIndex.kNone; i = kOperatorIndex.next[i])
    if (is_pattern(op, kOperators[i].text))
      return kSuffixes[static_cast<std::size_t>(kOperators[i].code ^ (invert ? 1 : 0))];
  return {};
}

}  // namespace vask
