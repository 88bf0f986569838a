#pragma once
// JSON as it crosses the bridge. Objects keep their keys sorted, which the
// bridge promises for object arguments.
#include <nlohmann/json.hpp>

namespace quillmar::framework {
using Json = nlohmann::json;
}
