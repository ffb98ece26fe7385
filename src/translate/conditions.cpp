#include "translate/conditions.h"

#include <array>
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

// True for the characters an operator of the search order begins with.
constexpr std::array<bool, 256> kBeginsOperator = [] {
  std::array<bool, 256> begins{};
  for (std::string_view candidate : kSearchOrder)
    begins[static_cast<unsigned char>(candidate.front())] = true;
  return begins;
}();

}  // namespace

bool find_condition_operator(std::string& shape, std::string& op) {
  std::string_view view = shape;
  for (std::size_t position = 0; position < view.size(); ++position) {
    if (!kBeginsOperator[static_cast<unsigned char>(view[position])]) continue;
    for (std::string_view candidate : kSearchOrder) {
      if (begins_with(view.substr(position), candidate)) {
        op = candidate;
        shape[position] = 'C';
        shape.erase(position + 1, candidate.size() - 1);
        return true;
      }
    }
  }
  op.clear();
  return false;
}

bool lookup_condition_suffix(const std::string& op, std::string& suffix, bool invert) {
  suffix = condition_suffix(op, invert);
  return !suffix.empty();
}

std::string_view condition_suffix(std::string_view op, bool invert) {
  for (const ConditionOperator& row : kOperators)
    if (is_pattern(op, row.text)) return kSuffixes[static_cast<std::size_t>(row.code ^ (invert ? 1 : 0))];
  return {};
}

}  // namespace vask
