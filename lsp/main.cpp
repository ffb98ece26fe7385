// vask-lsp: the language server for the vask notation, over standard input and output.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "framing.h"
#include "memory.h"
#include "server.h"

namespace {

constexpr const char* kHelp =
    "usage: vask-lsp [--help | --version]\n"
    "Speaks the Language Server Protocol over standard input and output: an\n"
    "editor starts it for vask sources, and it sends the errors and warnings of\n"
    "the whole text as it is typed, the assembly lines of the statement under\n"
    "the cursor, the labels and blocks to jump between, and what to fold and\n"
    "highlight.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    if (std::strcmp(argv[1], "--version") == 0) {
      std::printf("vask-lsp %s\n", VASK_VERSION);
      return 0;
    }
    // The first argument alone decides. Anything but the known options prints the help to stderr
    // and returns 2, so a mistyped option never starts the server.
    bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
    std::fputs(kHelp, help ? stdout : stderr);
    return help ? 0 : 2;
  }
  vask::lsp::keep_freed_memory();
  vask::lsp::Server server([](const nlohmann::json& message) {
    // The -1 keeps the JSON compact, on one line. With the replace handler, bytes that are not
    // UTF-8 go out as U+FFFD; the default handler would throw.
    vask::lsp::write_message(stdout, message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  });
  // The flag is tested before each read, so after an exit message the loop ends without waiting
  // for more input.
  while (!server.exited()) {
    std::optional<std::string> body = vask::lsp::read_message(stdin);
    if (!body) return 1;  // the input ended without an exit
    server.handle(*body);
  }
  return server.exit_status();
}
