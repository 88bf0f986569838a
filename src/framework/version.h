#pragma once
// Our desktop framework's own version, answered to pages that ask which
// framework runs them; the application's version is in configuration/app.json.
#include <string_view>

namespace quillmar::framework {

inline constexpr std::string_view kFrameworkVersion = "1.0.0";

}  // namespace quillmar::framework
