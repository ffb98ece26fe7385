#include "base/streams.h"

#include <algorithm>
#include <cstring>

namespace vask {

InputStream::InputStream(ByteReader& reader, std::size_t buffer_size)
    : reader_(reader), buffer_(buffer_size, kSpareBytes), next_(buffer_.data()), end_(buffer_.data()) {}

// Moves the unread rest to the front and reads until the buffer is full or the source ends.
void InputStream::refill() {
  std::size_t kept = unread();
  std::memmove(buffer_.data(), next_, kept);
  next_ = buffer_.data();
  end_ = next_ + kept;
  char* buffer_end = buffer_.data() + buffer_.size;
  while (!at_end_ && end_ < buffer_end) {
    std::size_t got = reader_.read(end_, static_cast<std::size_t>(buffer_end - end_));
    if (got == 0) at_end_ = true;
    end_ += got;
  }
  std::memset(end_, 0, kSpareBytes);
}

OutputStream::OutputStream(ByteWriter& writer, std::size_t buffer_size)
    : writer_(writer), buffer_(buffer_size) {}

// Hands on what the buffer holds, then takes the bytes in, or hands them on
// too when they would not fit an empty buffer.
void OutputStream::write_past_end(std::string_view bytes) {
  flush();
  if (!buffer_.has_room(bytes.size())) {
    if (!bytes.empty()) flushed_line_end_ = bytes.back() == '\n';
    handed_on_ += bytes.size();
    return writer_.write(bytes.data(), bytes.size());
  }
  buffer_.append(bytes);
  closed_ = buffer_.size();
}

void OutputStream::flush() {
  std::size_t count = closed_;
  buffer_.clear();
  closed_ = 0;
  if (count == 0) return;
  flushed_line_end_ = buffer_.data()[count - 1] == '\n';
  handed_on_ += count;
  writer_.write(buffer_.data(), count);
}

void OutputStream::insert_final(std::size_t position, std::string_view bytes) {
  std::size_t moved = closed_ - position;
  char* end = buffer_.make_room(bytes.size());
  char* at = end - moved;
  std::memmove(at + bytes.size(), at, moved);
  std::memcpy(at, bytes.data(), bytes.size());
  buffer_.end_at(end + bytes.size());
  closed_ += bytes.size();
}

std::size_t MemoryReader::read(char* buffer, std::size_t capacity) {
  std::size_t count = std::min(capacity, bytes_.size());
  if (count == 0) return 0;
  std::memcpy(buffer, bytes_.data(), count);
  bytes_.remove_prefix(count);
  return count;
}

}  // namespace vask
