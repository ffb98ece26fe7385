#include "translate/conditions.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "base/chars.h"

namespace vask {
namespace {

// The suffixes, indexed by the x86 condition code: flipping the lowest bit
// gives the opposite.
constexpr std::array<TextSlot, 16> kSuffixes = {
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

constexpr const auto& kSearchOrder = kConditionOperators;

// The condition code of each operator of the search order, from the operator table.
constexpr std::array<int, kSearchOrder.size()> kSearchCodes = [] {
  std::array<int, kSearchOrder.size()> codes{};
  for (std::size_t i = 0; i < kSearchOrder.size(); ++i)
    for (const ConditionOperator& op : kOperators)
      if (op.text == kSearchOrder[i]) codes[i] = op.code;
  return codes;
}();

// Whether every operator of the search order is made of operator chars only.
constexpr bool operators_of_operator_chars() {
  for (std::string_view op : kSearchOrder)
    for (char c : op)
      if (operator_kind(static_cast<unsigned char>(c)) == 0) return false;
  return true;
}
static_assert(operators_of_operator_chars());

// An operator is at most three characters long, so the operator kinds of
// the three characters from a position (base/chars.h) decide which one the
// search order finds there: for each of the 512 combinations, the index in
// the search order plus one, or 0 for none, worked out with the search order
// itself.
constexpr unsigned kKindBits = 3;
static_assert(kOperatorChars.size() < 1u << kKindBits);
constexpr std::array<uint8_t, 1 << 3 * kKindBits> kOperatorAt = [] {
  std::array<uint8_t, 1 << 3 * kKindBits> found{};
  for (std::size_t key = 0; key < found.size(); ++key) {
    char text[3];
    for (std::size_t j = 0; j < 3; ++j) {
      std::size_t kind = key >> j * kKindBits & 7;
      text[j] = kind == 0 ? ' ' : kOperatorChars[kind - 1];
    }
    for (std::size_t i = 0; i < kSearchOrder.size(); ++i)
      if (std::string_view(text, 3).starts_with(kSearchOrder[i])) {
        found[key] = static_cast<uint8_t>(i + 1);
        break;
      }
  }
  return found;
}();

// The operator of the search order that the shape's characters from
// position on begin with, as a Condition.
Condition operator_at(const char* chars, std::size_t size, std::size_t position) {
  std::size_t kind = operator_kind(static_cast<unsigned char>(chars[position]));
  if (kind == 0) return {};
  auto kind_at = [&](std::size_t i) -> std::size_t {
    return i < size ? operator_kind(static_cast<unsigned char>(chars[i])) : 0;
  };
  return {kOperatorAt[kind | kind_at(position + 1) << kKindBits |
                      kind_at(position + 2) << 2 * kKindBits]};
}

// Collapses the leftmost `count` operators, one after another, in one pass
// that moves the rest of the shape left as it goes. Searching on after an
// operator finds what searching again from the start would: no operator
// holds the "C", and none that starts before it fits without it, or it
// would have been found first.
void collapse_operators(Shape& shape, Condition* found, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) found[i] = {};
  char* chars = shape.data();
  std::size_t size = shape.size();
  // Up to the first char an operator is made of, the shape stays as it is;
  // most block statements hold none at all.
  std::size_t in = 0;
  while (in < size && operator_kind(static_cast<unsigned char>(chars[in])) == 0) ++in;
  std::size_t out = in;
  for (std::size_t taken = 0; in < size;) {
    if (taken < count && (found[taken] = operator_at(chars, size, in)).found()) {
      in += found[taken++].text().size();
      chars[out++] = 'C';
      continue;
    }
    chars[out++] = chars[in++];
  }
  shape.resize(out);
}

}  // namespace

std::string_view Condition::text() const { return found() ? kSearchOrder[order - 1] : std::string_view(); }

PaddedText Condition::suffix(bool invert) const {
  if (!found()) return kSuffixes[0].first(0);
  std::size_t code = static_cast<std::size_t>(kSearchCodes[order - 1] ^ (invert ? 1 : 0));
  return kSuffixes[code].text();
}

void find_two_condition_operators(Shape& shape, Condition& first, Condition& second) {
  Condition found[2];
  collapse_operators(shape, found, 2);
  first = found[0];
  second = found[1];
}

Condition leftmost_condition(const Shape& shape) {
  for (std::size_t position = 0; position < shape.size(); ++position)
    if (Condition found = operator_at(shape.begin(), shape.size(), position); found.found()) return found;
  return {};
}

}  // namespace vask
