// The families of statements, each a translator of its own that the
// translator hands a statement to by its shape.
#pragma once

namespace vask {

class Translator;

// An opening, closing or else statement (its shape holds "{" or "}").
void translate_block_statement(Translator& t);

// A statement whose first token is an operand: moves, arithmetic, shifts, ...
// Ends written, written as a raw instruction, or with error 2.
void translate_operand_first(Translator& t);

// A statement led by punctuation (its shape's first char): one of 17 groups
// of rows.
void translate_operator_first(Translator& t);

}  // namespace vask
