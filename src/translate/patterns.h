// The pattern tables of the operand-first and operator-first statements.
#pragma once

namespace vask {

class Translator;

// A statement whose first token is an operand: moves, arithmetic, shifts, ...
// Ends written, written as a raw instruction, or with error 2.
void translate_operand_first(Translator& t);

// A statement led by punctuation: lead selects one of 17 groups of rows.
void translate_operator_first(Translator& t, char lead);

}  // namespace vask
