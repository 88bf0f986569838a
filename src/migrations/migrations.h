#pragma once
#include <vector>

#include "framework/database/migration.h"

namespace quillmar::migrations {

// The catalogue's schema migrations, 1 to 29, in version order. Start-up hands
// them to the database bridge for "sqlite:pemdro-tracks.db".
std::vector<framework::database::Migration> all();

}  // namespace quillmar::migrations
