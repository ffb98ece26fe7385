// The source and assembly files: opened by name, read and written through descriptors.
#pragma once

#include <string>

#include "base/streams.h"

namespace vask {

// An open source file; a failing read is error 00, not the end of the source.
class SourceFile : public ByteReader {
 public:
  // Opens name, or the file of its directory whose name matches it ignoring
  // case; error 00 when there is none or it is no regular file.
  explicit SourceFile(const std::string& name);
  ~SourceFile() override;
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;

  std::size_t read(char* buffer, std::size_t capacity) override;
  // True when path names this very file.
  bool is_same_file(const std::string& path) const;

 private:
  std::string name_;
  int fd_ = -1;
};

// The assembly file, created or emptied; a failing write or close is error 01.
class AssemblyFile : public ByteWriter {
 public:
  explicit AssemblyFile(const std::string& name);
  ~AssemblyFile() override;
  AssemblyFile(const AssemblyFile&) = delete;
  AssemblyFile& operator=(const AssemblyFile&) = delete;

  void write(const char* bytes, std::size_t count) override;
  void close();

 private:
  [[noreturn]] void fail_to_write() const;

  std::string name_;
  int fd_ = -1;
};

}  // namespace vask
