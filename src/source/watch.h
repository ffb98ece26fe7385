// The watch: what a run that marks lines, warns or outlines keeps beside its reading.
// It is made once for such a run and given to each stage that looks at it
// (the line reader, the token reader, the translator); the plain run has none.
#pragma once

#include <cstdint>
#include <string>

#include "base/errors.h"
#include "source/marks.h"

namespace vask {

class ReadingObserver;  // source/observer.h

// The post-steps of a statement, for the warnings: its line and its first
// step line ("inc si"); no step when it had none.
struct Steps {
  uint64_t line = 0;
  std::string step;
};

struct Watch {
  SourceMarks* marks = nullptr;           // the marks to write; null when none is asked for
  const WarningSink* warnings = nullptr;  // where the warnings go; null when none is asked for
  ReadingObserver* observer = nullptr;    // told where the readers found each piece; null but for an outline
  // What the token reader sees of the statements: where the one being read
  // began, and, for the warnings that a line end within a statement calls
  // for, the shape built so far.
  const char* shape = nullptr;
  uint64_t first_line = 0;  // the editor's line
  // The statement follows a ";" set off by a blank, as an assembler's comment begins.
  bool after_comment_mark = false;
  Steps steps_before;  // the post-steps of the statement before
};

}  // namespace vask
