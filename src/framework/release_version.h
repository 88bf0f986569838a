#pragma once
// Release versions as the updater and the install place compare them:
// exactly three parts separated by ".", after trimming surrounding white
// space, each a decimal number that fits 64 bits (a leading "+" accepted).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillmar::framework {

using ReleaseVersion = std::array<std::uint64_t, 3>;

// The version `text` names, or none when it is not one (two or four parts,
// an empty part, letters, a part past 64 bits).
std::optional<ReleaseVersion> read_release_version(std::string_view text);

// True when both are versions and `candidate` is higher than `running`.
bool is_newer_release(std::string_view candidate, std::string_view running);

}  // namespace quillmar::framework
