#pragma once
// The framework's updater: asks the update service for a newer build, streams
// its archive to a file, checks the archive's minisign signature and puts the
// unpacked bundle in place of the running one, keeping the old one beside it.
//
// The service answers a check at the configured endpoint with 204 (no
// update) or 200 and a JSON object: "version" (three-part), "date" (text or
// absent), "notes" (text or absent), "url" (the archive, https) and
// "signature" (the text of the archive's minisign ".sig" file).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quillmar::framework::updater {

struct UpdaterSettings {
  std::string endpoint;  // address with {{target}}, {{arch}} and {{current_version}}
  std::string public_key;
  std::string current_version;
};

struct Update {
  std::string version;
  std::optional<std::string> date;  // as the service gave it
  std::string notes;
  std::string url;
  std::string signature;
};

// "linux" and the machine's architecture as `uname -m` names it.
std::string update_target();
std::string update_arch();

// The endpoint with its three fields filled.
std::string endpoint_address(const UpdaterSettings& settings);
// The service's base address: the endpoint up to its "/update/" part.
std::string service_base(const std::string& endpoint);

// Asks `address` for an update. None for 204 and for an offered version not
// above `current_version`. Throws CommandError with the transport's text,
// "the update service answered {status}", or "the update service’s answer
// can’t be read" for a body that is not the object above.
std::optional<Update> check_for_update(const std::string& address, const std::string& current_version);

// Streams the archive into `file` (created or truncated), telling `progress`
// the bytes so far and the total (none without a plain Content-Length) after
// every chunk. Throws CommandError with "Download request failed with
// status: {status}", the transport's text or the system's text; the file may
// hold part of the archive then.
void download_update(const Update& update, const std::filesystem::path& file,
                     const std::function<void(std::uint64_t done, std::optional<std::uint64_t> total)>& progress);

// Checks the downloaded `archive` against the update's signature, unpacks it
// beside `bundle` and swaps the two folders: the running bundle becomes
// ".{name}-old" beside the new one, which the new program removes once it has
// started. Answers the new program's path. Throws CommandError with the
// signature check's text (beginning "signature: "), the archive's, "the
// update holds no quillmar program" or the system's text; the running bundle
// is then as it was and nothing of the new one is left.
std::filesystem::path install_update(const Update& update, const std::filesystem::path& archive,
                                     const std::filesystem::path& bundle, const std::string& public_key);

// The name a replaced bundle is kept under beside its successor: ".{name}-old".
std::filesystem::path old_bundle_of(const std::filesystem::path& bundle);

}  // namespace quillmar::framework::updater
