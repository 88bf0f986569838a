#pragma once
#include <cstdint>
#include <string>

namespace quillmar::framework::database {

// Migrations only ever go forward; there are no down steps.
enum class MigrationKind { Up };

struct Migration {
  std::int64_t version;
  std::string description;
  std::string sql;  // several statements separated by semicolons
  MigrationKind kind = MigrationKind::Up;
};

}  // namespace quillmar::framework::database
