#pragma once
// A page of a window that keeps every message the runtime sends it.
#include <string>
#include <vector>

#include "framework/shell.h"

namespace quillmar::testing {

class RecordingPage : public framework::Page {
 public:
  explicit RecordingPage(std::string label) : label_(std::move(label)) {}
  const std::string& label() const override { return label_; }
  void send_text(const std::string& text) override { messages.push_back(framework::Json::parse(text)); }
  std::vector<framework::Json> messages;

 private:
  std::string label_;
};

}  // namespace quillmar::testing
