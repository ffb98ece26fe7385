#include "driver/streams.h"

#include <algorithm>
#include <cstring>

namespace vask {

InputStream::InputStream(ByteReader& reader, std::size_t buffer_size)
    : reader_(reader), buffer_(buffer_size, kSpareBytes) {}

// Moves the unread rest to the front and reads until the buffer is full or the source ends.
void InputStream::refill() {
  std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
  end_ -= start_;
  start_ = 0;
  while (!at_end_ && end_ < buffer_.size) {
    std::size_t got = reader_.read(buffer_.data() + end_, buffer_.size - end_);
    if (got == 0) at_end_ = true;
    end_ += got;
  }
  std::memset(buffer_.data() + end_, 0, kSpareBytes);
}

OutputStream::OutputStream(ByteWriter& writer, std::size_t buffer_size)
    : writer_(writer), buffer_(buffer_size) {}

// Hands on what the buffer holds, then takes the bytes in, or hands them on
// too when they would not fit an empty buffer.
void OutputStream::write_past_end(std::string_view bytes) {
  flush();
  if (!buffer_.has_room(bytes.size())) return writer_.write(bytes.data(), bytes.size());
  buffer_.append(bytes);
  closed_ = buffer_.size();
}

void OutputStream::flush() {
  std::size_t count = closed_;
  buffer_.clear();
  closed_ = 0;
  if (count != 0) writer_.write(buffer_.data(), count);
}

std::size_t MemoryReader::read(char* buffer, std::size_t capacity) {
  std::size_t count = std::min(capacity, bytes_.size());
  if (count == 0) return 0;
  std::memcpy(buffer, bytes_.data(), count);
  bytes_.remove_prefix(count);
  return count;
}

}  // namespace vask
