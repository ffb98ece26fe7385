// Buffered byte input and output: the source is read and the assembly text
// written in large blocks, whatever lies behind them (a file or memory).
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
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

// A buffer whose bytes are not cleared first, so that a run over a small
// source touches (and the process holds) only the pages it uses.
struct StreamBuffer {
  explicit StreamBuffer(std::size_t size)
      : bytes(std::make_unique_for_overwrite<char[]>(size)), size(size) {}
  char* data() const { return bytes.get(); }

  std::unique_ptr<char[]> bytes;
  std::size_t size;
};

// Reads physical lines: up to and including the next LF, at most a given
// number of bytes, or what remains at the end.
class InputStream {
 public:
  explicit InputStream(ByteReader& reader, std::size_t buffer_size = kStreamBufferSize);

  // The next physical line, at most max_bytes long (max_bytes <= the buffer
  // size); empty at the end. The bytes stay in the stream's buffer, valid
  // until the next call, so that a line is copied only when it is kept.
  std::string_view next_line(std::size_t max_bytes);

 private:
  void refill();

  ByteReader& reader_;
  StreamBuffer buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
};

// Collects output bytes and hands them on in large blocks.
class OutputStream {
 public:
  explicit OutputStream(ByteWriter& writer, std::size_t buffer_size = kStreamBufferSize);

  void put(char c) {
    if (used_ == buffer_.size) flush();
    buffer_.data()[used_++] = c;
  }
  // Inline while the bytes fit, as they nearly always do: one statement's lines at a time.
  void write(std::string_view bytes) {
    if (bytes.size() > buffer_.size - used_) return write_past_end(bytes);
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void flush();

 private:
  void write_past_end(std::string_view bytes);

  ByteWriter& writer_;
  StreamBuffer buffer_;
  std::size_t used_ = 0;
};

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
