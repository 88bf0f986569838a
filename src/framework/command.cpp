/*
 * Args turns one request's JSON object into typed values, and CommandTable maps names to the
 * bodies that read them. The strict readers fetch through required() and then check the type, so a
 * missing key and a wrong type give different texts. raw() and optional_text() instead treat a
 * missing key and a null alike. Failures leave as CommandError, thrown at the first bad argument
 * in the order the body reads them.
 */
#include "framework/command.h"

#include <sstream>

namespace quillmar::framework {
namespace {

// The JSON reader's words for a value it did not expect.
std::string describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer: return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
    case Json::value_t::number_unsigned: return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
    case Json::value_t::number_float: {
      std::ostringstream out;
      // The stream's default precision keeps six significant digits: 0.1234567 reads as 0.123457,
      // and 1.0 as 1.
      out << value.get<double>();
      return "floating point `" + out.str() + "`";
    }
    // dump() adds the quotes and escapes, so the text appears as it would in JSON.
    case Json::value_t::string: return "string " + value.dump();
    case Json::value_t::array: return "sequence";
    case Json::value_t::object: return "map";
    default: return "value";
  }
}

}  // namespace

Args::Args(std::string command, Json object, App& app, std::optional<std::string> window, ChannelFactory channels,
           const Page* page)
    : command_(std::move(command)), object_(std::move(object)), app_(app), window_(std::move(window)),
      channels_(std::move(channels)), page_(page) {}

const std::string& Args::window() const {
  if (!window_) throw CommandError("current webview is not a WebviewWindow");
  return *window_;
}

const Json& Args::raw(std::string_view key) const {
  // Static, because callers get a reference that must outlive this call.
  static const Json kNull;
  if (!object_.is_object()) return kNull;
  auto found = object_.find(std::string(key));
  return found == object_.end() ? kNull : *found;
}

const Json& Args::required(std::string_view key) const {
  const std::string k(key);
  // A request that isn't an object counts as one without keys. A key holding null is present here
  // and fails later, in the reader's type check.
  if (!object_.is_object() || !object_.contains(k)) {
    throw CommandError("invalid args `" + k + "` for command `" + command_ + "`: command " + command_ +
                       " missing required key " + k);
  }
  return object_.at(k);
}

// For the key `name` holding 5 where text is wanted, the message ends in "invalid type: integer
// `5`, expected a string".
void Args::type_error(std::string_view key, const Json& found, std::string_view wanted) const {
  const std::string prefix = value_error_prefix(key);
  throw CommandError(prefix + "invalid type: " + describe(found) + ", expected " + std::string(wanted));
}

std::string Args::value_error_prefix(std::string_view key) const {
  return "invalid args `" + std::string(key) + "` for command `" + command_ + "`: ";
}

std::string Args::text(std::string_view key) const {
  const Json& value = required(key);
  if (!value.is_string()) type_error(key, value, "a string");
  return value.get<std::string>();
}

std::optional<std::string> Args::optional_text(std::string_view key) const {
  const Json& value = raw(key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) type_error(key, value, "a string");
  return value.get<std::string>();
}

bool Args::flag(std::string_view key) const {
  const Json& value = required(key);
  if (!value.is_boolean()) type_error(key, value, "a boolean");
  return value.get<bool>();
}

std::uint64_t Args::count(std::string_view key) const {
  const Json& value = required(key);
  // This test must come first, since is_number_integer() is true for unsigned values too. A parsed
  // -3 falls through to "invalid value: integer `-3`, expected u64", while 1.5 reaches the type
  // error below.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer()) {
    throw CommandError(value_error_prefix(key) + "invalid value: " + describe(value) + ", expected u64");
  }
  type_error(key, value, "u64");
}

std::vector<std::string> Args::texts(std::string_view key) const {
  const Json& value = required(key);
  if (!value.is_array()) type_error(key, value, "a sequence");
  std::vector<std::string> out;
  out.reserve(value.size());
  for (const Json& item : value) {
    // One wrong item refuses the whole list, and the error names the list's key, not the item's
    // position.
    if (!item.is_string()) type_error(key, item, "a string");
    out.push_back(item.get<std::string>());
  }
  return out;
}

void Args::check_path(std::string_view key, const std::string& path) const {
  if (path.find('\0') != std::string::npos) {
    throw CommandError(value_error_prefix(key) + "invalid value: a path holding a NUL character, expected a path");
  }
}

std::string Args::path(std::string_view key) const {
  std::string value = text(key);
  check_path(key, value);
  return value;
}

std::vector<std::string> Args::paths(std::string_view key) const {
  std::vector<std::string> values = texts(key);
  for (const auto& value : values) check_path(key, value);
  return values;
}

Json Args::object(std::string_view key) const {
  const Json& value = required(key);
  if (!value.is_object()) type_error(key, value, "a map");
  return value;
}

std::shared_ptr<ProgressChannel> Args::channel(std::string_view key) const {
  const Json& value = required(key);
  if (!value.is_string()) type_error(key, value, "a string");
  // The factory is empty unless the request was given one, and calling an empty std::function
  // would throw std::bad_function_call instead of a CommandError.
  if (!channels_) throw CommandError(value_error_prefix(key) + "no channel can reach this caller");
  return channels_(value.get<std::string>());
}

void CommandTable::add(std::string name, Runs runs, CommandBody body) {
  // A name added again replaces the earlier command. The empty last member matters: Command::run()
  // picks the text body whenever one is set.
  commands_.insert_or_assign(std::move(name), Command{runs, std::move(body), {}});
}

void CommandTable::add_text(std::string name, Runs runs, TextBody body) {
  commands_.insert_or_assign(std::move(name), Command{runs, {}, std::move(body)});
}

const Command* CommandTable::find(std::string_view name) const {
  // The map's transparent comparator takes the string_view without building a string. The pointer
  // returned stays valid when other commands are added, as map nodes don't move.
  auto found = commands_.find(name);
  return found == commands_.end() ? nullptr : &found->second;
}

}  // namespace quillmar::framework
