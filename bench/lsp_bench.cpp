// How fast vask-lsp answers on a 10,000-line document: the time from a
// change (one character typed, as an incremental change) until its
// diagnostics are written, and the time of a hover, each as the server
// handles the message through to the JSON it writes. Prints the median,
// the 90th and 99th percentiles and the slowest of each.
//   bench_lsp [LINES] [CHANGES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/memory.h"
#include "lsp/server.h"
#include "source_generator.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// A generated source of at least the lines given, cut after a whole unit.
std::string document_of(std::size_t lines) {
  vask::bench::SourceGenerator generator(7);
  std::string text;
  generator.append_header(text);
  while (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) < lines) generator.append_unit(text);
  generator.append_footer(text);
  return text;
}

void print(const char* what, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  auto at = [&](double share) { return micros[static_cast<std::size_t>(share * static_cast<double>(micros.size() - 1))]; };
  std::printf("%-12s n=%zu  median %8.1f us  p90 %8.1f us  p99 %8.1f us  max %8.1f us\n", what, micros.size(), at(0.5),
              at(0.9), at(0.99), micros.back());
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t lines = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10000;
  std::size_t changes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1000;
  vask::lsp::keep_freed_memory();  // as the server's process does
  std::string text = document_of(lines);
  std::size_t written = 0;  // bytes of JSON the server wrote, as it would to its output
  vask::lsp::Server server([&](const json& message) { written += message.dump().size(); });
  auto send = [&](const json& message) { server.handle(message.dump()); };
  send({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}});
  const std::string uri = "file:///bench.v";
  send({{"jsonrpc", "2.0"},
        {"method", "textDocument/didOpen"},
        {"params", {{"textDocument", {{"uri", uri}, {"languageId", "vask"}, {"version", 1}, {"text", text}}}}}});
  std::size_t line_count = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  std::printf("document: %zu lines, %zu bytes; %zu statements, %zu diagnostics\n", line_count, text.size(),
              server.analysis(uri)->outline().statements.size(), server.analysis(uri)->diagnostics().size());

  // Typing: a blank put at the start of a line and taken away again, each
  // an incremental change; the text is the same after every second one.
  std::vector<double> change_micros;
  uint64_t state = 1;
  std::size_t line = 0;
  for (std::size_t i = 0; i < changes; ++i) {
    bool take_back = i % 2 == 1;
    if (!take_back) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      line = (state >> 33) % line_count;
    }
    json range = {{"start", {{"line", line}, {"character", 0}}}, {"end", {{"line", line}, {"character", take_back ? 1 : 0}}}};
    json change = {{"jsonrpc", "2.0"},
                   {"method", "textDocument/didChange"},
                   {"params",
                    {{"textDocument", {{"uri", uri}, {"version", i + 2}}},
                     {"contentChanges", json::array({{{"range", range}, {"text", take_back ? "" : " "}}})}}}};
    std::string body = change.dump();
    auto start = Clock::now();
    server.handle(body);
    change_micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }

  std::vector<double> hover_micros;
  for (std::size_t i = 0; i < changes; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    line = (state >> 33) % line_count;
    std::string body = json{{"jsonrpc", "2.0"},
                            {"id", i + 2},
                            {"method", "textDocument/hover"},
                            {"params", {{"textDocument", {{"uri", uri}}}, {"position", {{"line", line}, {"character", 3}}}}}}
                           .dump();
    auto start = Clock::now();
    server.handle(body);
    hover_micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  print("change", change_micros);
  print("hover", hover_micros);
  std::printf("(%zu bytes of JSON written)\n", written);
}
