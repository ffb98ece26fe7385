// Jumps to labels and block ends, handed over by the operator-first rows.
#pragma once

namespace vask {

class Translator;

// A conditional jump statement with an operand, plain ("<A;") or long (".<A;").
void conditional_jump_to_target(Translator& t);

// A conditional jump statement without an operand, plain ("<;") or long (".<;").
void conditional_jump_to_end(Translator& t);

// The jumps ".A;", "..A;", ".;" and "..;": one dot a short jump, two a near one.
void dot_jump(Translator& t);

// "=.A;": a call of the label.
void call_label(Translator& t);

// "?==;": jcxz to the end of the current construct.
void jump_on_zero_count_to_end(Translator& t);

}  // namespace vask
