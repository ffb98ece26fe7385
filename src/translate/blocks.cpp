#include "translate/blocks.h"

#include "translate/dispatch.h"

namespace vask {

int BlockStack::construct_level() const {
  if (depth < 0) return -1;
  return levels[static_cast<std::size_t>(depth)].kind == 0 ? depth - 1 : depth;
}

// Placeholder until blocks exist.
void translate_block_statement(Translator& t) { t.fail(ErrorKind::block_syntax); }

int step_out_constructs(Translator& t, int, int) { t.fail(ErrorKind::block_missing); }

}  // namespace vask
