#pragma once
// What a failing step says: the text of the CommandError it throws.
#include <string>
#include <utility>

#include "framework/command.h"

namespace quillmar::testing {

inline constexpr const char* kNoFailure = "(no failure)";

// The text of the CommandError `work` throws; kNoFailure when it returns.
template <class Work>
std::string failure_of(Work&& work) {
  try {
    std::forward<Work>(work)();
  } catch (const framework::CommandError& error) {
    return error.what();
  }
  return kNoFailure;
}

}  // namespace quillmar::testing
