#pragma once
#include <cstdint>
#include <string>

namespace quillmar::framework::database {

struct Migration {
  std::int64_t version;
  std::string description;
  std::string sql;
};

}  // namespace quillmar::framework::database
