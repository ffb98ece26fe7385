// The language server: the protocol's messages in, its answers and
// notifications out, over the documents the client has opened.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "analysis.h"
#include "document.h"

namespace vask::lsp {

class Server {
 public:
  // send takes each message the server writes, in order.
  explicit Server(std::function<void(const json&)> send) : send_(std::move(send)) {}

  // Handles one message's body, whatever it holds.
  void handle(std::string_view body);
  // True once the client has sent exit; exit_status() is then what the process returns.
  bool exited() const { return exited_; }
  int exit_status() const { return shut_down_ ? 0 : 1; }

  // The analysis of an open document; null when it is not open.
  const Analysis* analysis(const std::string& uri) const;

 private:
  struct Open {
    Document document;
    std::unique_ptr<Analysis> analysis;
  };

  void handle_message(const json& message);
  json answer(const std::string& method, const json& params);
  void notify(const std::string& method, const json& params);
  json initialize_result() const;
  void did_open(const json& params);
  void did_change(const json& params);
  void did_close(const json& params);
  void publish(const std::string& uri, Open& open);
  // The open document the params name; throws the protocol's error when none.
  const Open& document_of(const json& params) const;
  // The params' position; throws the protocol's error when it lies past the document.
  Position position_of(const json& params, const Open& open) const;

  std::function<void(const json&)> send_;
  std::map<std::string, Open> documents_;
  bool initialized_ = false;
  bool shut_down_ = false;
  bool exited_ = false;
};

}  // namespace vask::lsp
