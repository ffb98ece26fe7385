// The console: the banner, and where the texts of a run go.
#pragma once

#include <cstdio>

namespace vask {

// The box characters the banner is drawn with.
enum class BannerGlyphs { code_page_437, utf8, ascii };

// The glyphs the locale's character set shows: UTF-8, code page 437, or
// plain ASCII for any other (the C and POSIX locales among them).
BannerGlyphs banner_glyphs_of_locale();

// Writes the five-line banner.
void write_banner(std::FILE* out, BannerGlyphs glyphs);

// Where a run's console texts go; null for nowhere.
struct Console {
  std::FILE* texts;     // banner, file names, line counts
  std::FILE* progress;  // progress marks
};

}  // namespace vask
