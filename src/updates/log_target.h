#pragma once
// The module path the update commands log under.
namespace quillmar::updates {

inline constexpr const char* kLogTarget = "quillmar::updates";

}  // namespace quillmar::updates
