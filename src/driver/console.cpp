/*
 * Picks box glyphs from the environment's locale, builds the banner from them as one string, and
 * writes console texts with an immediate flush. The chosen enumerator is the index into the glyph
 * table, so enum and table must keep the same order.
 */
#include "driver/console.h"

#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>
#include <string_view>

#include "base/errors.h"

namespace vask {
namespace {

constexpr std::string_view kTitle = "  The VASK compiler v1.04 (symbolic assembler)  ";
constexpr std::string_view kNotice = "   x86 operator notation to assembler source    ";
static_assert(kTitle.size() == 48 && kNotice.size() == 48);

// The four box glyphs of the banner.
struct BoxGlyphs {
  const char* lower_half;
  const char* full;
  const char* bar;
  const char* upper_half;
};

// Indexed by BannerGlyphs.
constexpr BoxGlyphs kGlyphs[] = {
    {"\xDC", "\xDB", "\xB3", "\xDF"},
    {"\u2584", "\u2588", "\u2502", "\u2580"},
    {"=", "|", "|", "="},
};

}  // namespace

BannerGlyphs banner_glyphs_of_locale() {
  const char* locale = std::setlocale(LC_CTYPE, "");
  const char* codeset = locale != nullptr ? nl_langinfo(CODESET) : "";
  BannerGlyphs glyphs = BannerGlyphs::ascii;
  if (std::strcmp(codeset, "UTF-8") == 0)
    glyphs = BannerGlyphs::utf8;
  else if (std::strcmp(codeset, "CP437") == 0 || std::strcmp(codeset, "IBM437") == 0)
    glyphs = BannerGlyphs::code_page_437;
  // Reset only after the comparisons, since another setlocale call may overwrite the string
  // codeset points to.
  std::setlocale(LC_CTYPE, "C");
  return glyphs;
}

std::string banner_text(BannerGlyphs glyphs) {
  const BoxGlyphs& g = kGlyphs[static_cast<int>(glyphs)];
  std::string banner;
  // 52 glyphs span the 48 columns of text plus two border glyphs on each side; in UTF-8 that is
  // 156 bytes.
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
  return banner;
}

void write_console(std::FILE* out, std::string_view text) {
  // Cleared so that an errno left by an earlier call is not reported; a stream error that sets
  // none becomes EIO.
  errno = 0;
  std::fwrite(text.data(), 1, text.size(), out);
  if ((std::fflush(out) != 0 || std::ferror(out)) && out == stdout)
    fail_on_standard_output(ErrorKind::console_write, errno != 0 ? errno : EIO);
}

}  // namespace vask
