#include "migrations/migrations.h"

namespace quillmar::migrations {

std::vector<framework::database::Migration> all() { return {}; }

}  // namespace quillmar::migrations
