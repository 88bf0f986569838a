#pragma once
// One environment variable set for the length of a test, and put back as it
// was at the end.
#include <cstdlib>
#include <optional>
#include <string>

namespace quillmar::testing {

class EnvironmentValue {
 public:
  explicit EnvironmentValue(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  EnvironmentValue(const char* name, const std::string& value) : EnvironmentValue(name) { set(value.c_str()); }
  ~EnvironmentValue() {
    if (saved_)
      setenv(name_, saved_->c_str(), 1);
    else
      unsetenv(name_);
  }
  EnvironmentValue(const EnvironmentValue&) = delete;
  EnvironmentValue& operator=(const EnvironmentValue&) = delete;

  // Null removes the variable.
  void set(const char* value) {
    if (value)
      setenv(name_, value, 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

}  // namespace quillmar::testing
