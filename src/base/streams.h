// Buffered byte input and output: the source is read and the assembly text
// written in large blocks, whatever lies behind them (a file or memory).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/format.h"
#include "vask/io.h"

namespace vask {

// A buffer whose bytes are not cleared first, so that a run over a small
// source touches (and the process holds) only the pages it uses. Its
// allocation may hold spare bytes past its size.
struct StreamBuffer {
  explicit StreamBuffer(std::size_t size, std::size_t spare = 0)
      : bytes(std::make_unique_for_overwrite<char[]>(size + spare)), size(size) {}
  char* data() const { return bytes.get(); }

  std::unique_ptr<char[]> bytes;
  std::size_t size;
};

// Hands out the source in windows over its buffer, from which the reader
// takes what it uses: a physical line at a time, read and cut where it stands.
class InputStream {
 public:
  // Bytes past the buffer's end, zero after the last byte read, so that the
  // bytes of a window may be read 16 at a time.
  static constexpr std::size_t kSpareBytes = 16;

  explicit InputStream(ByteReader& reader, std::size_t buffer_size = kStreamBufferSize);

  // The unread bytes, at most max_bytes (<= the buffer size) and fewer only
  // at the end of the source; empty at the end. They may be written to, and
  // stay where they are until the next call, which may move them.
  std::span<char> window(std::size_t max_bytes) {
    if (unread() < max_bytes && !at_end_) refill();
    return {next_, std::min(unread(), max_bytes)};
  }
  // The unread bytes the buffer holds now, which a window of as many needs no refill for.
  std::size_t unread() const { return static_cast<std::size_t>(end_ - next_); }
  // The first unread byte, where a window starts.
  char* next() const { return next_; }
  // Takes count bytes of the window as read.
  void consume(std::size_t count) { next_ += count; }

 private:
  void refill();

  ByteReader& reader_;
  StreamBuffer buffer_;
  char* next_;  // the unread bytes are [next_, end_)
  char* end_;
  bool at_end_ = false;
};

// Collects output bytes and hands them on in large blocks. A statement's
// lines are appended straight into the buffer, and handed on only once the
// statement is closed: the lines of a statement that fails never go out.
class OutputStream {
 public:
  // The room made before a statement's lines, far more than any statement
  // writes; a statement that writes more grows the buffer.
  static constexpr std::size_t kStatementRoom = 1 << 14;

  explicit OutputStream(ByteWriter& writer, std::size_t buffer_size = kStreamBufferSize);

  // put and write are final at once: they are for the text met while reading.
  void put(char c) {
    if (!buffer_.has_room(1)) flush();
    buffer_.append(c);
    closed_ = buffer_.size();
  }
  void write(std::string_view bytes) {
    if (!buffer_.has_room(bytes.size())) return write_past_end(bytes);
    buffer_.append(bytes);
    closed_ = buffer_.size();
  }

  // Starts a statement's lines, which are then appended to statement_text();
  // the lines of a statement that was never closed are dropped.
  void open_statement() {
    buffer_.end_at(buffer_.data() + closed_);
    if (!buffer_.has_room(kStatementRoom)) flush();
    opened_at_ = closed_;
  }
  // The text that an open statement's lines are appended to: the buffer itself.
  Text& statement_text() { return buffer_; }
  // Makes the open statement's lines final.
  void close_statement() { closed_ = buffer_.size(); }

  // Where the next statement's lines would start: the end of the final bytes.
  std::size_t final_size() const { return closed_; }
  // Where the lines of the statement opened last start.
  std::size_t statement_start() const { return opened_at_; }
  // Whether the final byte before position (in the buffer, or handed on
  // before it) ends a line; true before the first byte.
  bool line_ends_before(std::size_t position) const {
    return position == 0 ? flushed_line_end_ : buffer_.data()[position - 1] == '\n';
  }
  // Where position (in the buffer) stands in the whole output: the bytes
  // handed on before it, and those before it in the buffer.
  uint64_t offset_of(std::size_t position) const { return handed_on_ + position; }
  // Puts bytes in front of the final bytes from position on, when no
  // statement is open: a line marker before a closed statement's lines.
  void insert_final(std::size_t position, std::string_view bytes);

  // Writes the final bytes to the writer; the lines of an open statement are dropped.
  void flush();

 private:
  void write_past_end(std::string_view bytes);

  ByteWriter& writer_;
  Text buffer_;
  std::size_t closed_ = 0;  // the buffer's bytes before this are final
  std::size_t opened_at_ = 0;  // where the statement opened last starts
  bool flushed_line_end_ = true;  // the bytes handed on end a line, or there are none
  uint64_t handed_on_ = 0;  // the bytes handed on to the writer
};

}  // namespace vask
