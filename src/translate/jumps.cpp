#include "translate/jumps.h"

#include "translate/dispatch.h"

namespace vask {

// Placeholders until jumps exist.
void conditional_jump_to_target(Translator& t) { t.fail(); }
void conditional_jump_to_end(Translator& t) { t.fail(); }
void dot_jump(Translator& t) { t.fail(); }
void jump_on_zero_count_to_end(Translator& t) { t.fail(); }

}  // namespace vask
