/*
 * Turns each message body into work on the open documents and passes what comes of it to send_.
 * handle parses, handle_message tells requests from notifications, and answer or notify picks the
 * work by method name. Both are gated by initialized_ and shut_down_: outside that span a request
 * other than the first initialize gets an error, and a notification other than exit is dropped.
 * Edits end in publish, which renews the analysis that later requests read. Failures in the
 * handlers travel as exceptions up to handle_message.
 */
#include "server.h"

#include <utility>

namespace vask::lsp {
namespace {

// The protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;

// An error that ends a request with the protocol's answer.
struct ProtocolError {
  int code;
  std::string message;
};

constexpr int kIncrementalSync = 2;

json error_answer(const json& id, int code, const std::string& message) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

}  // namespace

void Server::handle(std::string_view body) {
  // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
  json message = json::parse(body, nullptr, false);
  if (message.is_discarded()) return send_(error_answer(nullptr, kParseError, "the message is not JSON"));
  handle_message(message);
}

void Server::handle_message(const json& message) {
  // contains must come before the lookup: operator[] on a const object needs the key to be there.
  bool is_request = message.is_object() && message.contains("id") &&
                    (message["id"].is_number_integer() || message["id"].is_string());
  if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
    // An answer to a request of the server's (it sends none), or no message at all.
    if (message.is_object() && message.contains("id") && (message.contains("result") || message.contains("error")))
      return;
    return send_(error_answer(is_request ? message["id"] : json(nullptr), kInvalidRequest, "not a request"));
  }
  const std::string& method = message["method"].get_ref<const std::string&>();
  // Missing params become an empty object, so a handler's at() throws a JSON exception for the
  // absent field, which a request gets back as invalid params.
  json params = message.value("params", json::object());
  if (!is_request) {
    // An id that is present but null, fractional or of another type makes the message neither a
    // request nor a notification.
    if (message.contains("id")) return send_(error_answer(nullptr, kInvalidRequest, "the id is neither a number nor a string"));
    try {
      // A notification has no answer, so its errors are swallowed here and the server goes on with
      // the next message.
      notify(method, params);
    } catch (const json::exception&) {
    } catch (const ProtocolError&) {
    }
    return;
  }
  const json& id = message["id"];
  try {
    // The result is complete before anything is sent, so a handler that throws yields the error
    // answer alone.
    json result = answer(method, params);
    send_({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
  } catch (const ProtocolError& error) {
    send_(error_answer(id, error.code, error.message));
  } catch (const json::exception& error) {
    send_(error_answer(id, kInvalidParams, error.what()));
  }
}

json Server::initialize_result() const {
  // What is announced here must match the methods that answer and notify dispatch on; a new
  // request needs an entry in both places.
  json capabilities = {
      {"textDocumentSync", {{"openClose", true}, {"change", kIncrementalSync}}},
      {"hoverProvider", true},
      {"definitionProvider", true},
      {"referencesProvider", true},
      {"documentSymbolProvider", true},
      {"foldingRangeProvider", true},
      {"semanticTokensProvider", {{"legend", Analysis::semantic_legend()}, {"full", true}}},
  };
  return {{"capabilities", capabilities}, {"serverInfo", {{"name", "vask-lsp"}, {"version", VASK_VERSION}}}};
}

json Server::answer(const std::string& method, const json& params) {
  // This comes first, so after shutdown even a second shutdown or an initialize is refused. exit
  // still works, being a notification.
  if (shut_down_) throw ProtocolError{kInvalidRequest, "the server is shut down"};
  if (method == "initialize") {
    if (initialized_) throw ProtocolError{kInvalidRequest, "initialize was sent before"};
    initialized_ = true;
    return initialize_result();
  }
  if (!initialized_) throw ProtocolError{kServerNotInitialized, "initialize first"};
  if (method == "shutdown") {
    shut_down_ = true;
    // Becomes a JSON null, so the request is still answered, with "result": null.
    return nullptr;
  }
  if (method == "textDocument/hover") {
    const Open& open = document_of(params);
    return open.analysis->hover(position_of(params, open));
  }
  if (method == "textDocument/definition") {
    const Open& open = document_of(params);
    // The plain lookups of the uri rely on document_of having checked both keys with at() just
    // before.
    return open.analysis->definition(params["textDocument"]["uri"], position_of(params, open));
  }
  if (method == "textDocument/references") {
    const Open& open = document_of(params);
    // Without a context, or without the flag in it, the declaration is left out.
    bool with_declaration = params.contains("context") && params["context"].value("includeDeclaration", false);
    return open.analysis->references(params["textDocument"]["uri"], position_of(params, open), with_declaration);
  }
  if (method == "textDocument/documentSymbol") return document_of(params).analysis->document_symbols();
  if (method == "textDocument/foldingRange") return document_of(params).analysis->folding_ranges();
  if (method == "textDocument/semanticTokens/full") return document_of(params).analysis->semantic_tokens();
  throw ProtocolError{kMethodNotFound, "no method " + method};
}

void Server::notify(const std::string& method, const json& params) {
  // Tested before the gate below, so exit ends the server in any state; shut_down_ then decides
  // the exit status.
  if (method == "exit") {
    exited_ = true;
    return;
  }
  if (!initialized_ || shut_down_) return;
  if (method == "textDocument/didOpen") return did_open(params);
  if (method == "textDocument/didChange") return did_change(params);
  if (method == "textDocument/didClose") return did_close(params);
  // Every other notification ("initialized", "$/cancelRequest", ...) asks for nothing.
}

void Server::did_open(const json& params) {
  const json& item = params.at("textDocument");
  Open& open = documents_[item.at("uri").get<std::string>()];
  open.document.replace(item.at("text").get<std::string>());
  publish(item["uri"], open);
}

void Server::did_change(const json& params) {
  const std::string& uri = params.at("textDocument").at("uri").get_ref<const std::string&>();
  auto found = documents_.find(uri);
  if (found == documents_.end()) return;
  Open& open = found->second;
  // The changes apply in order, each one's positions counting in the text the earlier ones left.
  // On "ab", inserting "x" at column 0 and then "y" at column 1 gives "xyab", not "xayb".
  for (const json& change : params.at("contentChanges")) {
    std::string text = change.at("text").get<std::string>();
    // A change without a range carries the whole text, and is taken even though incremental
    // changes were announced.
    if (!change.contains("range")) {
      open.document.replace(std::move(text));
      continue;
    }
    const json& range = change["range"];
    auto position = [](const json& at) {
      return Position{at.at("line").get<std::size_t>(), at.at("character").get<std::size_t>()};
    };
    open.document.replace(position(range.at("start")), position(range.at("end")), text);
  }
  // Published once after the loop, so a batch of changes costs one translation.
  publish(uri, open);
}

void Server::did_close(const json& params) {
  std::string uri = params.at("textDocument").at("uri").get<std::string>();
  // The empty list clears the diagnostics the client still shows for the document. A uri that was
  // not open sends nothing.
  if (documents_.erase(uri) != 0)
    send_({{"jsonrpc", "2.0"},
           {"method", "textDocument/publishDiagnostics"},
           {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
}

// Translates the document afresh and sends its diagnostics.
void Server::publish(const std::string& uri, Open& open) {
  // Requests read this analysis and never make their own, so a change to the document that skipped
  // this step would leave them answering from the old text.
  open.analysis = std::make_unique<Analysis>(open.document);
  send_({{"jsonrpc", "2.0"},
         {"method", "textDocument/publishDiagnostics"},
         {"params", {{"uri", uri}, {"diagnostics", open.analysis->diagnostics()}}}});
}

// The reference points into a std::map entry, which stays in place while others are added or
// erased; it ends when this document is closed.
const Server::Open& Server::document_of(const json& params) const {
  auto found = documents_.find(params.at("textDocument").at("uri").get<std::string>());
  if (found == documents_.end()) throw ProtocolError{kInvalidParams, "the document is not open"};
  return found->second;
}

Position Server::position_of(const json& params, const Open& open) const {
  const json& at = params.at("position");
  Position position{at.at("line").get<std::size_t>(), at.at("character").get<std::size_t>()};
  if (position.line >= open.document.line_count()) throw ProtocolError{kInvalidParams, "the position lies past the document"};
  return position;
}

const Analysis* Server::analysis(const std::string& uri) const {
  auto found = documents_.find(uri);
  // The document's entry keeps ownership, and the pointer dies with the next publish or close of
  // that document.
  return found == documents_.end() ? nullptr : found->second.analysis.get();
}

}  // namespace vask::lsp
