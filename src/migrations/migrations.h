#pragma once
#include <vector>

#include "framework/database/migration.h"

namespace quillmar::migrations {

// The catalogue's ordered schema migrations.
std::vector<framework::database::Migration> all();

}  // namespace quillmar::migrations
