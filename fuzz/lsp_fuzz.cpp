// The fuzz target of the language server: random messages to a server with
// one open document. The input is records parted by NUL bytes: the first
// is the document's text; each further one is sent as it stands when it
// begins with "{" or "[" (malformed JSON too), and is otherwise read as a
// request or change of the protocol made from its bytes (the method, a
// line and a column, and the text of a change). Whatever comes, the server
// answers and goes on; each answer must be valid JSON.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/server.h"

namespace {

using nlohmann::json;

const char* const kUri = "file:///fuzz.v";

// The records of the input.
std::vector<std::string_view> records_of(std::string_view input) {
  std::vector<std::string_view> records;
  for (std::size_t start = 0;;) {
    std::size_t end = input.find('\0', start);
    records.push_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return records;
    start = end + 1;
  }
}

// A message of the protocol made from the bytes of a record.
json message_of(std::string_view record, int id) {
  auto byte = [&](std::size_t i) { return i < record.size() ? static_cast<unsigned char>(record[i]) : 0u; };
  static const char* const kMethods[] = {
      "textDocument/hover",       "textDocument/definition",     "textDocument/references",
      "textDocument/documentSymbol", "textDocument/foldingRange", "textDocument/semanticTokens/full",
      "textDocument/didChange",   "textDocument/didChange",      "shutdown",
  };
  const char* method = kMethods[byte(0) % std::size(kMethods)];
  json position = {{"line", byte(1) % 40}, {"character", byte(2) % 90}};
  json document = {{"uri", byte(3) == 0xFF ? "file:///other.v" : kUri}, {"version", id}};
  std::string text(record.substr(std::min<std::size_t>(record.size(), 5)));
  if (std::string_view(method) == "textDocument/didChange") {
    json change = {{"text", text}};
    if (byte(0) % 2 == 0) change["range"] = {{"start", position}, {"end", {{"line", byte(1) % 40 + byte(4) % 3}, {"character", byte(4) % 20}}}};
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", {{"textDocument", document}, {"contentChanges", {change}}}}};
  }
  return {{"jsonrpc", "2.0"},
          {"id", id},
          {"method", method},
          {"params", {{"textDocument", document}, {"position", position}, {"context", {{"includeDeclaration", true}}}}}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  vask::lsp::Server server([](const json& message) {
    std::string body = message.dump(-1, ' ', false, json::error_handler_t::replace);
    if (json::parse(body, nullptr, false).is_discarded()) __builtin_trap();
  });
  server.handle(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{}})");
  std::vector<std::string_view> records = records_of(input);
  json open = {{"jsonrpc", "2.0"},
               {"method", "textDocument/didOpen"},
               {"params", {{"textDocument", {{"uri", kUri}, {"languageId", "vask"}, {"version", 0}, {"text", std::string(records[0])}}}}}};
  server.handle(open.dump(-1, ' ', false, json::error_handler_t::replace));
  for (std::size_t i = 1; i < records.size() && !server.exited(); ++i) {
    std::string_view record = records[i];
    if (!record.empty() && (record[0] == '{' || record[0] == '['))
      server.handle(record);
    else
      server.handle(message_of(record, static_cast<int>(i)).dump(-1, ' ', false, json::error_handler_t::replace));
  }
  return 0;
}
