// The rows of the translator's tables that write one line, handed out one
// at a time for the public list of forms (include/vask/forms.h).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "base/format.h"

namespace vask {

// A row's role in a statement of several steps, as vask/forms.h names it.
enum class RowRole : uint8_t { alone, entry, step, end };

// One row: the whole statement, the line, the operands filling its "%s".
using RowVisitor =
    std::function<void(std::string_view statement, std::string_view line, std::span<const uint8_t> fills, RowRole role)>;

// The text of a format, its conversions written back as "%s".
std::string format_text(const Format& format);

void list_operator_first_rows(const RowVisitor& visit);
void list_operand_first_rows(const RowVisitor& visit);
void list_jump_rows(const RowVisitor& visit);

}  // namespace vask
