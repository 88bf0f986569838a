#pragma once
// The naming rule of copies: "pemdro-tracks-{seconds}-{slug}[-{reason}].db".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmar::backups {

struct ParsedName {
  std::optional<std::int64_t> seconds;
  std::string device;  // "" when the name carries no slug
};

// True for names that begin with "pemdro-tracks-" and end with ".db".
bool is_copy_name(std::string_view name);

// Reads the seconds and the device slug of a copy's name; anything else gives
// no seconds and an empty slug.
ParsedName parse_name(std::string_view name);

// The name of a copy taken at `seconds` (clamped to 0) on `slug`.
std::string copy_name(std::int64_t seconds, std::string_view slug, const std::optional<std::string>& reason);

// Reasons go into file names, so only lower-case letters, digits and hyphens
// are accepted.
bool is_valid_reason(std::string_view reason);

}  // namespace quillmar::backups
