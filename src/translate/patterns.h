// The pattern tables of the operand-first and operator-first statements, and
// how the translator holds a shape against a pattern.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>

#include "source/shape.h"

namespace vask {

// Whether text begins with pattern. Compared a character at a time: patterns
// are a few characters long, most rows differ from the shape within the first
// two, and a call to memcmp costs more than that.
inline bool begins_with(std::string_view text, std::string_view pattern) {
  if (text.size() < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (text[i] != pattern[i]) return false;
  return true;
}

// Whether text is pattern, compared as begins_with does.
inline bool is_pattern(std::string_view text, std::string_view pattern) {
  return text.size() == pattern.size() && begins_with(text, pattern);
}

// Up to 8 chars as the word that memcpy reads from them in memory, zero past
// them: made at compile time, it compares with a word of the shape on either
// byte order.
constexpr uint64_t pack_chars(std::string_view chars) {
  static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);
  if (chars.size() > 8) throw "a word holds at most 8 chars";
  uint64_t word = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    std::size_t shift = std::endian::native == std::endian::little ? 8 * i : 56 - 8 * i;
    word |= uint64_t{static_cast<unsigned char>(chars[i])} << shift;
  }
  return word;
}

// The mask over the first count bytes of a word (all of them from 8 on).
constexpr uint64_t mask_of_first(std::size_t count) {
  return pack_chars(std::string_view("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", std::min<std::size_t>(count, 8)));
}

// mask_of_first(count) for a count known at run time only.
inline constexpr std::array<uint64_t, 9> kMasksOfFirst = [] {
  std::array<uint64_t, 9> masks{};
  for (std::size_t count = 0; count < masks.size(); ++count) masks[count] = mask_of_first(count);
  return masks;
}();

// A pattern as a word: a shape fits it when the shape's word, masked, is
// the pattern's chars. A whole pattern also masks the byte past its end,
// which is zero in the pattern and in the word of a shape that ends there.
struct PatternKey {
  uint64_t chars = 0;
  uint64_t mask = 0;  // none: the key fits every shape

  constexpr uint64_t first_chars() const { return chars; }
  constexpr bool fits(uint64_t word) const { return (word & mask) == chars; }
};

// Fits a shape that begins with pattern.
constexpr PatternKey beginning_key(std::string_view pattern) {
  return {pack_chars(pattern), mask_of_first(pattern.size())};
}

// Fits a shape that is pattern.
constexpr PatternKey whole_key(std::string_view pattern) {
  if (pattern.size() >= 8) throw "a whole pattern held in one word is at most 7 chars";
  return {pack_chars(pattern), mask_of_first(pattern.size() + 1)};
}

// The first 8 of size chars at chars as a word, zero past them; 8 bytes
// must be readable there.
inline uint64_t chars_word(const char* chars, std::size_t size) {
  uint64_t word;
  std::memcpy(&word, chars, 8);
  return word & kMasksOfFirst[std::min<std::size_t>(size, 8)];
}

// The 8 chars of the shape from position (at most its size) on as a word,
// zero from the shape's end on (the buffer holds leftovers there, and 8
// bytes are readable from any such position).
inline uint64_t shape_word(const Shape& shape, std::size_t position) {
  return chars_word(shape.begin() + position, shape.size() - position);
}

// The multiplier of the hash below unless another is chosen (2^64 over the golden ratio).
inline constexpr uint64_t kHashMultiplier = 0x9E3779B97F4A7C15ull;

// Which of 2^bits buckets a word falls in (a multiplicative hash).
constexpr std::size_t bucket_of(uint64_t word, int bits, uint64_t multiplier = kHashMultiplier) {
  return static_cast<std::size_t>((word * multiplier) >> (64 - bits));
}

// The first word of a shape's words, which picks its bucket.
constexpr uint64_t first_word(uint64_t word) { return word; }

// A table's rows sorted at compile time into buckets by a hash of the chars
// of their keys under `hashed`, which every key holds, each bucket in the
// table's order and ended by a key that fits every shape and has no row: a
// shape is held only against the rows of its own bucket, and the first of
// them that fits is the first of the whole table that does. Row::key is a
// key type whose default value is that catch-all: first_chars() gives the
// word it hashes, mask the bytes it holds, fits(word) holds it against a
// shape's word or words. Capacity is the most rows a table may have.
template <typename Row, std::size_t Capacity, int BucketBits>
class RowIndex {
 public:
  using Key = decltype(Row::key);
  static constexpr int kBucketBits = BucketBits;
  static constexpr std::size_t kBuckets = std::size_t{1} << kBucketBits;
  static constexpr std::size_t kEntries = Capacity + kBuckets;

  // Indexes the rows of the tables, taken one table after the other, from
  // the row numbered `from` on: the rows before it are taken another way.
  constexpr RowIndex(std::span<const std::span<const Row>> tables, uint64_t hashed, std::size_t from = 0)
      : hashed_(hashed) {
    std::size_t next[kBuckets] = {};  // where each bucket fills
    std::size_t number = 0;
    for (std::span<const Row> rows : tables)
      for (const Row& row : rows)
        if (number++ >= from) ++next[bucket_of_key(row.key)];
    if (number > Capacity) throw "a table holds at most Capacity rows";
    std::size_t entry = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
      begin_[b] = static_cast<uint16_t>(entry);
      entry += next[b] + 1;  // and the catch-all
      next[b] = begin_[b];
    }
    number = 0;
    for (std::span<const Row> rows : tables)
      for (const Row& row : rows)
        if (number++ >= from) {
          entries_[next[bucket_of_key(row.key)]++] = {row.key, &row};
        }
  }
  template <std::size_t N>
  constexpr RowIndex(const Row (&rows)[N], uint64_t hashed, std::size_t from = 0)
      : RowIndex(std::array<std::span<const Row>, 1>{rows}, hashed, from) {}

  // The first row that fits the shape's word or words, or null.
  template <typename Word>
  constexpr const Row* find(const Word& word) const {
    const Entry* entry = &entries_[begin_[bucket_of(first_word(word) & hashed_, kBucketBits)]];
    while (!entry->key.fits(word)) ++entry;
    return entry->row;
  }

 private:
  constexpr std::size_t bucket_of_key(const Key& key) const {
    if ((key.mask & hashed_) != hashed_) throw "every key holds the chars that pick its bucket";
    return bucket_of(key.first_chars() & hashed_, kBucketBits);
  }

  // A key beside its row, so that the row found is in the cache line just read.
  struct Entry {
    Key key{};
    const Row* row = nullptr;  // null at the end of a bucket
  };

  uint64_t hashed_;
  std::array<uint16_t, kBuckets> begin_{};  // the first entry of each bucket
  std::array<Entry, kEntries> entries_{};
};

// Whole shapes found by their word in one probe, ahead of a search: of
// 2^Bits slots, the one a word hashes to holds that word and its row when
// the search takes that row for that very shape; any other shape goes on
// to the search. The hash is chosen at compile time so that no two such
// words share a slot.
template <typename Row, int Bits>
class WholeShapes {
 public:
  static constexpr std::size_t kSlots = std::size_t{1} << Bits;

  // Offers each row the word of its key's chars: `search` gives the row
  // the search takes for a shape, or null where the search does more.
  template <typename Search>
  constexpr WholeShapes(std::span<const std::span<const Row>> tables, Search search) {
    std::array<Slot, kSlots> taken{};
    std::size_t count = 0;
    for (std::span<const Row> rows : tables)
      for (const Row& row : rows)
        if (search(row.key.chars) == &row) {
          if (count == kSlots) throw "more whole shapes than slots";
          taken[count++] = {row.key.chars, &row};
        }
    std::span<const Slot> shapes(taken.data(), count);
    for (uint64_t seed = 1; !parts(shapes); ++seed) {
      if (seed == kTries) throw "no hash found that parts the whole shapes";
      multiplier_ = mixed(seed) | 1;
    }
    for (const Slot& shape : shapes) slots_[slot_of(shape.word)] = shape;
  }

  // The row for a shape's word, or null.
  const Row* find(uint64_t word) const {
    const Slot& slot = slots_[slot_of(word)];
    return slot.word == word ? slot.row : nullptr;
  }

 private:
  static constexpr uint64_t kTries = 10000;

  struct Slot {
    uint64_t word = 0;
    const Row* row = nullptr;  // null in a slot no row took
  };

  // The seed's multiplier to try, its bits well stirred (splitmix64).
  static constexpr uint64_t mixed(uint64_t seed) {
    uint64_t z = seed * kHashMultiplier;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  constexpr std::size_t slot_of(uint64_t word) const { return bucket_of(word, Bits, multiplier_); }
  // Whether the current hash puts every shape in a slot of its own.
  constexpr bool parts(std::span<const Slot> shapes) const {
    std::array<bool, kSlots> used{};
    for (const Slot& shape : shapes)
      if (std::exchange(used[slot_of(shape.word)], true)) return false;
    return true;
  }

  uint64_t multiplier_ = kHashMultiplier;
  std::array<Slot, kSlots> slots_{};
};

class Translator;

// A statement whose first token is an operand: moves, arithmetic, shifts, ...
// Ends written, written as a raw instruction, or with error 2.
void translate_operand_first(Translator& t);

// A statement led by punctuation: lead selects one of 17 groups of rows.
void translate_operator_first(Translator& t, char lead);

}  // namespace vask
