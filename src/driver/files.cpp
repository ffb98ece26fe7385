/*
 * Opens, reads, writes and compares the source and assembly files through raw descriptors,
 * retrying interrupted calls and turning other failures into the run's errors. The source is
 * searched for under up to three names, while the output is opened without being cut, so its old
 * bytes last until the first write. File identity rests on device and inode, with the normalized
 * name as fallback. The standard descriptors must be held before any file is opened, because
 * descriptor 0 is taken to mean standard input.
 */
#include "driver/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "base/errors.h"

namespace vask {
namespace {

// Whether a and b are the same name, ignoring the case of ASCII letters.
bool equal_ignoring_case(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i)
    if (to_upper(a[i]) != to_upper(b[i])) return false;
  // Both must end together, or "A.AS" would match "A.ASM".
  return i == a.size() && b[i] == '\0';
}

// The file of name's directory whose name matches name's file name ignoring
// case (the first in byte order when several do).
std::optional<std::string> find_ignoring_case(const std::string& name) {
  std::size_t slash = name.rfind('/');
  // The slash stays with the directory: "src/a.asm" splits into "src/" and "a.asm", so joining the
  // parts again needs no separator.
  std::string directory = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  std::string file = name.substr(directory.size());
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = readdir(dir)) {
    // The entry is copied into found, as the next readdir may overwrite it. Directory order is
    // arbitrary; keeping the smallest name makes the choice repeatable, "A.asm" before "a.asm".
    if (equal_ignoring_case(file, entry->d_name) && (!found || entry->d_name < *found))
      found = entry->d_name;
  }
  closedir(dir);
  if (!found) return std::nullopt;
  return directory + *found;
}

// Opens name for reading, no directory; -1 with errno set when it cannot be.
int open_regular(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd >= 0 && (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))) {
    ::close(fd);
    // Set after the close, which may itself change errno.
    errno = EISDIR;
    return -1;
  }
  return fd;
}

}  // namespace

void hold_closed_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    // Only EBADF means the descriptor is closed. Going upwards matters, since open returns the
    // lowest free number.
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor: fd, as those below it are open by now.
    (void)::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
  }
}

// The name is normalized as text alone, so "x/../A.ASM" becomes "A.ASM" even when x is a link.
// Existence, device and inode are those at construction and are not refreshed.
FilePlace::FilePlace(const std::string& name)
    : plain_name(std::filesystem::path(name).lexically_normal().string()) {
  struct stat info;
  exists = stat(name.c_str(), &info) == 0;
  if (exists) {
    device = info.st_dev;
    inode = info.st_ino;
  }
}

bool FilePlace::operator==(const FilePlace& other) const {
  if (exists && other.exists) return device == other.device && inode == other.inode;
  return plain_name == other.plain_name;
}

SourceFile::SourceFile(const FileNames& names, bool actual_names) {
  // Each name is tried only while the ones before it do not exist.
  std::optional<std::string> candidates[] = {names.input, names.typed, std::nullopt};
  std::string failed = names.typed;
  int error = ENOENT;
  for (std::optional<std::string>& name : candidates) {
    // Filled in only here, so the directory is scanned only after both given names were not found.
    if (!name) name = find_ignoring_case(names.input);
    if (!name) break;
    fd_ = open_regular(*name);
    if (fd_ >= 0) {
      name_ = actual_names ? *name : names.input;
      return;
    }
    // A file that exists but cannot be opened ends the search, so its own error is reported rather
    // than another spelling being read.
    if (errno != ENOENT) {
      error = errno;
      failed = *name;
      break;
    }
  }
  fail_with_file(ErrorKind::input_open, actual_names ? failed : names.input, error);
}

SourceFile::SourceFile() : name_("<stdin>"), fd_(STDIN_FILENO) {}

SourceFile::~SourceFile() {
  if (fd_ != STDIN_FILENO) ::close(fd_);
}

std::size_t SourceFile::read(char* buffer, std::size_t capacity) {
  for (;;) {
    ssize_t got = ::read(fd_, buffer, capacity);
    if (got >= 0) {
      // Zero bytes, the end of the source, counts as a successful read too.
      was_read_ = true;
      return static_cast<std::size_t>(got);
    }
    if (errno != EINTR) fail_with_file(ErrorKind::input_read, name_, errno);
  }
}

bool SourceFile::is_same_file(const std::string& path) const {
  struct stat mine, other;
  // The open descriptor is compared, not the name, so a rename since opening does not matter; if
  // either lookup fails the answer is false.
  return fstat(fd_, &mine) == 0 && stat(path.c_str(), &other) == 0 &&
         mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
}

bool SourceFile::is_standard_output() const {
  struct stat mine, output;
  return fstat(fd_, &mine) == 0 && fstat(STDOUT_FILENO, &output) == 0 && S_ISREG(output.st_mode) &&
         mine.st_dev == output.st_dev && mine.st_ino == output.st_ino;
}

// No O_TRUNC here: empty() drops the old bytes later.
AssemblyFile::AssemblyFile(const std::string& name)
    : name_(name), fd_(::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)) {
  if (fd_ < 0) fail_with_file(ErrorKind::output_open, name_, errno);
}

AssemblyFile::AssemblyFile() : name_("<stdout>"), fd_(STDOUT_FILENO), owned_(false), emptied_(true) {}

AssemblyFile::~AssemblyFile() {
  if (fd_ >= 0 && owned_) ::close(fd_);
}

void AssemblyFile::fail_to_write(int system_error) const {
  if (!owned_) fail_on_standard_output(ErrorKind::stdout_write, system_error);
  fail_with_file(ErrorKind::output_write, name_, system_error);
}

void AssemblyFile::empty() {
  if (emptied_) return;
  // Set before the cut, so that a later call cannot erase bytes this run has written. The file
  // offset is still 0 then, so writing starts at the beginning.
  emptied_ = true;
  struct stat info;
  // A device or a pipe holds no bytes of before to drop.
  if (fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && ftruncate(fd_, 0) != 0) fail_to_write(errno);
}

// The system may take fewer bytes than offered: of 100, it may take 60, and the next round offers
// the other 40. A count of zero leaves an existing file untouched.
void AssemblyFile::write(const char* bytes, std::size_t count) {
  if (count > 0) empty();
  while (count > 0) {
    ssize_t put = ::write(fd_, bytes, count);
    if (put < 0 && errno == EINTR) continue;
    // A write that takes nothing is treated as a full device, or the loop would never end.
    if (put <= 0) fail_to_write(put < 0 ? errno : ENOSPC);
    bytes += put;
    count -= static_cast<std::size_t>(put);
  }
}

void AssemblyFile::close() {
  if (!owned_) return;
  int fd = fd_;
  // Given up before closing, so that the destructor does not close the number again, even when
  // this close fails.
  fd_ = -1;
  if (::close(fd) != 0) fail_to_write(errno);
}

}  // namespace vask
