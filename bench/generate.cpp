// Writes a generated benchmark source: generate BYTES FILE [SEED].
// Prints the bytes and physical lines written.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "source_generator.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: generate BYTES FILE [SEED]\n", stderr);
    return 1;
  }
  unsigned long long target = std::strtoull(argv[1], nullptr, 10);
  uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  vask::bench::SourceGenerator generator(seed);
  std::string text;
  unsigned long long bytes = 0, lines = 0;
  // Writes the units in chunks, so that a source of any size needs little memory.
  auto write_out = [&] {
    for (char c : text) lines += c == '\n';
    bytes += text.size();
    std::fwrite(text.data(), 1, text.size(), out);
    text.clear();
  };
  generator.append_header(text);
  while (bytes + text.size() < target) {
    generator.append_unit(text);
    if (text.size() >= 1 << 20) write_out();
  }
  generator.append_footer(text);
  write_out();
  if (std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  std::printf("%llu %llu\n", bytes, lines);
  return 0;
}
