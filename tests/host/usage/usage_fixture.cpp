#include "usage_fixture.h"

#include "usage/commands.h"
#include "usage/usage_file.h"

namespace quillmar::usage::testing {

UsageHome::UsageHome() : app(home.paths()) { register_commands(table); }

std::filesystem::path UsageHome::file() const { return usage_file_path(app.paths()); }
Stored UsageHome::stored() const { return read_usage(file()); }
std::string UsageHome::text() const { return quillmar::testing::read_file(file()); }
void UsageHome::write(const std::string& text) const { quillmar::testing::write_file(file(), text); }

framework::Json UsageHome::call(const std::string& name, framework::Json args) {
  const auto* command = table.find(name);
  if (!command) throw std::runtime_error("not registered: " + name);
  framework::Args reader(name, std::move(args), app);
  return command->run(reader);
}

std::string UsageHome::error_of(const std::string& name, framework::Json args) {
  try {
    call(name, std::move(args));
  } catch (const framework::CommandError& e) {
    return e.what();
  }
  return "";
}

}  // namespace quillmar::usage::testing
