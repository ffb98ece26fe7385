// For tests: a source held in memory with the whole reading chain over it.
#pragma once

#include <string>

#include "base/streams.h"
#include "source/lines.h"
#include "source/tokens.h"

namespace vask {

struct MemorySource {
  explicit MemorySource(std::string source_text, std::size_t buffer_size = 1 << 16)
      : text(std::move(source_text)),
        reader(text),
        input(reader, buffer_size),
        output(writer),
        lines(input, output, nullptr),
        tokens(lines) {}
  MemorySource(const MemorySource&) = delete;
  MemorySource& operator=(const MemorySource&) = delete;

  // What was written to the assembly file so far.
  const std::string& assembly() {
    output.flush();
    return writer.text;
  }

  std::string text;
  MemoryReader reader;
  StringWriter writer;
  InputStream input;
  OutputStream output;
  LineReader lines;
  TokenReader tokens;
};

}  // namespace vask
