#pragma once
// A value or the text of why there is none, for steps whose failures are
// answered to people rather than thrown.
#include <string>
#include <utility>
#include <variant>

namespace quillmar::waveform {

struct Failure {
  std::string text;
};

template <class T>
using Outcome = std::variant<T, Failure>;

}  // namespace quillmar::waveform
