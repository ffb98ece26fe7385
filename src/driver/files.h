// The source and assembly files: opened by name (or standard input and
// output), read and written through descriptors.
#pragma once

#include <string>

#include "base/streams.h"
#include "driver/names.h"

namespace vask {

// Opens /dev/null on each of the standard descriptors 0 to 2 that is
// closed, the wrong way round (for writing on 0, for reading on 1 and 2):
// no file the run opens takes its place, and using it still fails.
void hold_closed_standard_descriptors();

// Where a file name leads, to tell whether two names name one file: the
// name made plain ("./A.ASM" and "A.ASM" alike) and, when the file exists,
// its device and inode (a link or another spelling alike).
struct FilePlace {
  explicit FilePlace(const std::string& name);
  bool operator==(const FilePlace& other) const;

  std::string plain_name;
  bool exists = false;
  unsigned long long device = 0, inode = 0;
};

// An open source file; a failing read is error 00, not the end of the source.
class SourceFile final : public ByteReader {
 public:
  // Opens the upper-cased name, else the name as typed, else the file of
  // their directory whose name matches ignoring case. Error 00 when none
  // can be opened or it is a directory; it names the upper-cased name, or
  // with actual_names the file that failed (the typed name when none exists).
  SourceFile(const FileNames& names, bool actual_names);
  // Standard input, named "<stdin>".
  SourceFile();
  ~SourceFile() override;
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;

  std::size_t read(char* buffer, std::size_t capacity) override;
  // True once a read succeeded, even one at the end of the source.
  bool was_read() const { return was_read_; }
  // The name of the file read, as it would be typed to open it.
  const std::string& name() const { return name_; }
  // True when path names this very file.
  bool is_same_file(const std::string& path) const;
  // True when standard output is this very file (a regular file: a
  // terminal may well be standard input and output at once).
  bool is_standard_output() const;

 private:
  std::string name_;
  int fd_ = -1;
  bool was_read_ = false;
};

// The assembly file, or standard output; a failing write or close is error
// 01. A file that exists keeps its bytes until the first byte is written or
// empty() is called: a source that cannot be read at all changes nothing.
class AssemblyFile final : public ByteWriter {
 public:
  // Opens the file, created when it does not exist.
  explicit AssemblyFile(const std::string& name);
  // Standard output, named "<stdout>".
  AssemblyFile();
  ~AssemblyFile() override;
  AssemblyFile(const AssemblyFile&) = delete;
  AssemblyFile& operator=(const AssemblyFile&) = delete;

  void write(const char* bytes, std::size_t count) override;
  // Drops the bytes the file held before this run, once.
  void empty();
  void close();
  const std::string& name() const { return name_; }

 private:
  [[noreturn]] void fail_to_write(int system_error) const;

  std::string name_;
  int fd_ = -1;
  bool owned_ = true;  // closed here: false for standard output
  bool emptied_ = false;  // the bytes of before are gone (standard output has none)
};

}  // namespace vask
