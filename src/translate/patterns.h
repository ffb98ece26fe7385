// How the translator holds a shape against the patterns of its tables: keys
// of one or two words, the index that finds the first key of a list that
// fits, the one-probe table of whole shapes.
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

// Whether text begins with pattern, compared a character at a time.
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

// The first Words words of a shape, zero past its end.
template <std::size_t Words>
using ShapeWords = std::array<uint64_t, Words>;

// The shape's first two words, for patterns of up to 16 chars.
inline ShapeWords<2> two_shape_words(const Shape& shape) {
  return {shape_word(shape, 0), shape.size() > 8 ? shape_word(shape, 8) : 0};
}

// A pattern as words: a shape fits it when the shape's words, masked, are
// the pattern's chars. A key with no mask fits every shape.
template <std::size_t Words>
struct PatternKey {
  ShapeWords<Words> chars{};
  ShapeWords<Words> mask{};

  constexpr bool fits(const ShapeWords<Words>& words) const {
    uint64_t differ = 0;
    for (std::size_t i = 0; i < Words; ++i) differ |= (words[i] & mask[i]) ^ chars[i];
    return differ == 0;
  }
  // Whether the key holds every char of a shape, as one of a whole pattern does.
  constexpr bool is_whole() const {
    for (uint64_t word : mask)
      if (word != ~uint64_t{0}) return false;
    return true;
  }
};

// Fits a shape that begins with pattern.
template <std::size_t Words = 1>
constexpr PatternKey<Words> beginning_key(std::string_view pattern) {
  if (pattern.size() > 8 * Words) throw "a pattern is longer than the key's words";
  PatternKey<Words> key;
  for (std::size_t i = 0; i < Words && 8 * i < pattern.size(); ++i) {
    key.chars[i] = pack_chars(pattern.substr(8 * i, 8));
    key.mask[i] = mask_of_first(pattern.size() - 8 * i);
  }
  return key;
}

// Fits a shape that is pattern: the key holds every char of the words, and
// the shape's words are zero past its end as the pattern's are.
template <std::size_t Words = 1>
constexpr PatternKey<Words> whole_key(std::string_view pattern) {
  if (pattern.size() >= 8 * Words) throw "a whole pattern is shorter than the key's words";
  PatternKey<Words> key = beginning_key<Words>(pattern);
  key.mask.fill(~uint64_t{0});
  return key;
}

// The multiplier of the hash below unless another is chosen (2^64 over the golden ratio).
inline constexpr uint64_t kHashMultiplier = 0x9E3779B97F4A7C15ull;

// Which of 2^bits buckets a word falls in (a multiplicative hash).
constexpr std::size_t bucket_of(uint64_t word, int bits, uint64_t multiplier = kHashMultiplier) {
  return static_cast<std::size_t>((word * multiplier) >> (64 - bits));
}

// A value found by the key of its pattern.
template <std::size_t Words, typename Value>
struct KeyedValue {
  PatternKey<Words> key;
  Value value;
};

// The values of an ordered list of keys, sorted at compile time into buckets
// by a hash of the chars of the first word under `hashed`, which every key
// holds; each bucket keeps the list's order and ends in a key that fits
// every shape with the value `none`. A shape is held only against the keys
// of its own bucket, and the first of them that fits is the first of the
// whole list that does. Capacity is the most keys a list may have.
template <std::size_t Words, typename Value, std::size_t Capacity, int BucketBits>
class PatternIndex {
 public:
  using Entry = KeyedValue<Words, Value>;
  static constexpr std::size_t kBuckets = std::size_t{1} << BucketBits;

  constexpr PatternIndex(std::span<const Entry> list, uint64_t hashed, Value none) : hashed_(hashed) {
    if (list.size() > Capacity) throw "a list holds at most Capacity keys";
    std::size_t next[kBuckets] = {};  // where each bucket fills
    for (const Entry& entry : list) ++next[bucket_of_key(entry.key)];
    std::size_t at = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
      begin_[b] = static_cast<uint16_t>(at);
      at += next[b];
      next[b] = begin_[b];
      entries_[at++] = {PatternKey<Words>{}, none};
    }
    for (const Entry& entry : list) entries_[next[bucket_of_key(entry.key)]++] = entry;
  }

  // The value of the first key that fits the shape's words, or `none`.
  constexpr const Value& find(const ShapeWords<Words>& words) const {
    const Entry* entry = &entries_[begin_[bucket_of(words[0] & hashed_, BucketBits)]];
    while (!entry->key.fits(words)) ++entry;
    return entry->value;
  }

 private:
  constexpr std::size_t bucket_of_key(const PatternKey<Words>& key) const {
    if ((key.mask[0] & hashed_) != hashed_) throw "every key holds the chars that pick its bucket";
    return bucket_of(key.chars[0] & hashed_, BucketBits);
  }

  uint64_t hashed_;
  std::array<uint16_t, kBuckets> begin_{};  // the first entry of each bucket
  std::array<Entry, Capacity + kBuckets> entries_{};
};

// The values of whole shapes of one word, found in one probe: of 2^Bits
// slots, the one a word hashes to holds that word and its value. The hash
// is chosen at compile time so that no two of the words share a slot.
template <typename Value, int Bits>
class WholeShapes {
 public:
  static constexpr std::size_t kSlots = std::size_t{1} << Bits;

  // Holds each word (none of them zero) with the value that value_of gives it.
  template <typename ValueOf>
  constexpr WholeShapes(std::span<const uint64_t> words, ValueOf value_of) {
    if (words.size() > kSlots) throw "more whole shapes than slots";
    for (uint64_t seed = 1; !parts(words); ++seed) {
      if (seed == kTries) throw "no hash found that parts the whole shapes";
      multiplier_ = mixed(seed) | 1;
    }
    for (uint64_t word : words) slots_[slot_of(word)] = {word, value_of(word)};
  }

  // The value of a shape's word, or null when the word is none of them.
  const Value* find(uint64_t word) const {
    const Slot& slot = slots_[slot_of(word)];
    return slot.word == word ? &slot.value : nullptr;
  }

 private:
  static constexpr uint64_t kTries = 10000;

  struct Slot {
    uint64_t word = 0;  // zero in a slot no word took
    Value value{};
  };

  // The seed's multiplier to try, its bits well stirred (splitmix64).
  static constexpr uint64_t mixed(uint64_t seed) {
    uint64_t z = seed * kHashMultiplier;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The slot of a word under the current hash.
  constexpr std::size_t slot_of(uint64_t word) const { return bucket_of(word, Bits, multiplier_); }
  // Whether the current hash puts every word in a slot of its own.
  constexpr bool parts(std::span<const uint64_t> words) const {
    std::array<bool, kSlots> used{};
    for (uint64_t word : words)
      if (std::exchange(used[slot_of(word)], true)) return false;
    return true;
  }

  uint64_t multiplier_ = kHashMultiplier;
  std::array<Slot, kSlots> slots_{};
};

}  // namespace vask
