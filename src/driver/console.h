// The console: the banner, and where the texts of a run go.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vask {

// The box characters the banner is drawn with.
enum class BannerGlyphs { code_page_437, utf8, ascii };

// The glyphs the locale's character set shows: UTF-8, code page 437, or
// plain ASCII for any other (the C and POSIX locales among them).
BannerGlyphs banner_glyphs_of_locale();

// The five-line banner.
std::string banner_text(BannerGlyphs glyphs);

// Writes a console text to out at once. A text standard output does not
// take (full, closed, a broken pipe) is error 01; standard error, where the
// errors themselves go, is not judged.
void write_console(std::FILE* out, std::string_view text);

// Where a run's console texts go; null for nowhere.
struct Console {
  std::FILE* texts;     // banner, file names, line counts
  std::FILE* progress;  // progress marks
};

}  // namespace vask
