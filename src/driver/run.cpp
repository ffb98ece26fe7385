#include "driver/run.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "base/errors.h"
#include "driver/files.h"
#include "vask/translate.h"

namespace vask {
namespace {

constexpr std::string_view kTitle = "  The VASK compiler v1.04 (symbolic assembler)  ";
constexpr std::string_view kNotice = "   x86 operator notation to assembler source    ";
static_assert(kTitle.size() == 48 && kNotice.size() == 48);

// The four box glyphs of the banner, in code page 437 or in UTF-8.
struct BoxGlyphs {
  const char* lower_half;
  const char* full;
  const char* bar;
  const char* upper_half;
};
constexpr BoxGlyphs kCodePage437 = {"\xDC", "\xDB", "\xB3", "\xDF"};
constexpr BoxGlyphs kUtf8 = {"\u2584", "\u2588", "\u2502", "\u2580"};

bool console_speaks_utf8() {
  const char* locale = std::setlocale(LC_CTYPE, "");
  bool utf8 = locale != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::setlocale(LC_CTYPE, "C");
  return utf8;
}

void write_banner(std::FILE* out) {
  const BoxGlyphs& g = console_speaks_utf8() ? kUtf8 : kCodePage437;
  std::string banner;
  for (int i = 0; i < 52; ++i) banner += g.lower_half;
  banner += '\n';
  for (std::string_view text : {kTitle, kNotice}) {
    banner += g.full;
    banner += g.bar;
    banner += text;
    banner += g.bar;
    banner += g.full;
    banner += '\n';
  }
  for (int i = 0; i < 52; ++i) banner += g.upper_half;
  banner += "\n\n";
  std::fputs(banner.c_str(), out);
}

char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

FileNames derive_file_names(std::string_view argument) {
  // Only the file-name part is upper-cased and given its extension; the
  // directory part stays as typed, so the assembly file lands beside the source.
  std::size_t slash = argument.rfind('/');
  std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
  std::string directory(argument.substr(0, name_start));
  std::string name(argument.substr(name_start));
  for (char& c : name) c = to_upper(c);
  if (name.find('.') == std::string::npos) name += ".V";
  return {directory + name, directory + name.substr(0, name.find('.')) + ".ASM"};
}

int run_command(int argc, char** argv) {
  write_banner(stdout);
  if (argc < 2) {
    std::fputs("Syntax: VASK file[.V]\n", stdout);
    return 1;
  }
  FileNames names = derive_file_names(argv[1]);
  try {
    SourceFile source(names.input);
    // Never empty the source by opening it as its own assembly file.
    if (names.output == names.input || source.is_same_file(names.output))
      fail_with_file(kOutputFileError, "can't open output file", names.output);
    AssemblyFile assembly(names.output);
    std::printf("input:  %s\noutput: %s\n\n", names.input.c_str(), names.output.c_str());
    std::fflush(stdout);
    uint64_t lines = translate_source(source, assembly, stderr);
    assembly.close();
    std::printf("\nprocessed %llu lines\n", static_cast<unsigned long long>(lines));
    return 0;
  } catch (const FatalError& error) {
    std::fflush(stdout);
    std::fputs(error_text(error).c_str(), stderr);
    return error.exit_status();
  }
}

}  // namespace vask
