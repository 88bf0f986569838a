/*
 * Registers the usage commands in the inherited command table on construction. The other methods
 * work out the usage file's path anew on each call, then read or overwrite that file.
 */
#include "usage_fixture.h"

#include "usage/commands.h"
#include "usage/usage_file.h"

namespace quillmar::usage::testing {

UsageHome::UsageHome() { register_commands(table); }

std::filesystem::path UsageHome::file() const { return usage_file_path(app.paths()); }
Stored UsageHome::stored() const { return read_usage(file()); }
std::string UsageHome::text() const { return quillmar::testing::read_file(file()); }
void UsageHome::write(const std::string& text) const { quillmar::testing::write_file(file(), text); }

}  // namespace quillmar::usage::testing
