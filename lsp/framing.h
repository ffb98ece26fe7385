// The protocol's base layer: each message a "Content-Length: N" header, a
// blank line and N bytes of JSON.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace vask::lsp {

// The next message's body from in; nothing at the end of the input. A
// header without a length is skipped, with its body, up to the next header.
std::optional<std::string> read_message(std::FILE* in);

// Writes the body as one message to out and flushes it.
void write_message(std::FILE* out, std::string_view body);

}  // namespace vask::lsp
