// Where a translation reads its source and writes its assembly: a reader
// and a writer of bytes, over a file, memory or anything else.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vask {

// Where source bytes come from; read() returns 0 at the end, throws on failure.
class ByteReader {
 public:
  virtual ~ByteReader() = default;
  virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

// Where assembly bytes go; write() throws on failure.
class ByteWriter {
 public:
  virtual ~ByteWriter() = default;
  virtual void write(const char* bytes, std::size_t count) = 0;
};

// The size of both stream buffers: large enough that reading and writing
// take few system calls, small enough to keep the process within 4 MiB.
inline constexpr std::size_t kStreamBufferSize = 1 << 18;

// Source bytes held in memory.
class MemoryReader : public ByteReader {
 public:
  explicit MemoryReader(std::string_view bytes) : bytes_(bytes) {}
  std::size_t read(char* buffer, std::size_t capacity) override;

 private:
  std::string_view bytes_;
};

// Output collected in a string.
class StringWriter : public ByteWriter {
 public:
  void write(const char* bytes, std::size_t count) override { text.append(bytes, count); }
  std::string text;
};

}  // namespace vask
