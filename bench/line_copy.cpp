// The yardstick for vask's speed: copies NAME[.V] to NAME.ASM line by line
// through the C library, as a translator that changed nothing would.
// Lines of at most 299 bytes are read with fgets and written with fputs,
// through 16 KiB stream buffers.
#include <cstdio>
#include <string>

namespace {

// The file names vask uses: ".V" added to a name without extension, and the
// assembly file named from the first "." of the file name on.
std::string input_name(std::string name) {
  std::size_t file_start = name.rfind('/') + 1;  // 0 without a directory
  if (name.find('.', file_start) == std::string::npos) name += ".V";
  return name;
}

std::string output_name(const std::string& input) {
  std::size_t file_start = input.rfind('/') + 1;
  return input.substr(0, input.find('.', file_start)) + ".ASM";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: line_copy file[.V]\n", stderr);
    return 1;
  }
  std::string in_name = input_name(argv[1]);
  std::string out_name = output_name(in_name);
  std::FILE* in = std::fopen(in_name.c_str(), "rb");
  if (in == nullptr) {
    std::perror(in_name.c_str());
    return 1;
  }
  std::FILE* out = std::fopen(out_name.c_str(), "wb");
  if (out == nullptr) {
    std::perror(out_name.c_str());
    return 1;
  }
  static char in_buffer[16384], out_buffer[16384];
  std::setvbuf(in, in_buffer, _IOFBF, sizeof in_buffer);
  std::setvbuf(out, out_buffer, _IOFBF, sizeof out_buffer);

  char line[300];
  unsigned long lines = 0;
  while (std::fgets(line, sizeof line, in) != nullptr) {
    ++lines;
    std::fputs(line, out);
  }
  std::fclose(in);
  if (std::fclose(out) != 0) {
    std::perror(out_name.c_str());
    return 1;
  }
  std::printf("processed %lu lines\n", lines);
  return 0;
}
