#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

#include "framework/app.h"
#include "framework/json.h"
#include "framework/updater/updater.h"
#include "updates/pending.h"

namespace quillmar::updates {

struct InstalledUpdate {
  std::string version;
  std::filesystem::path program;  // the new bundle's
};

inline constexpr std::string_view kNotInstalled =
    "place: quillmar isn’t running from its install folder, so it can’t replace itself";

// Installs the pending update into `bundle`, the running copy's install
// folder (none when it runs from anywhere else): a verified backup copy of the
// catalogue first, then the download (each chunk told to `send` as
// {kind: "progress", done, total}, then {kind: "installing"}), the signature
// check and the swap of the bundles. Answers the version and the new program
// to restart into. Throws CommandError with kNotInstalled (checked first,
// nothing done), "No update to install — check again.",
// "backup: {error}" (nothing downloaded) or "install: {error}" (the catalogue
// and the running bundle untouched). The download goes to a temporary file
// beside the bundle, removed in every case.
InstalledUpdate install_pending_update(const framework::App& app, const framework::updater::UpdaterSettings& settings,
                                       const PendingUpdate& slot, const std::optional<std::filesystem::path>& bundle,
                                             const std::function<void(const framework::Json&)>& send);

// Removes the ".{name}-old" bundle an update left beside `bundle`, once the
// new program runs. Failures are ignored.
void remove_replaced_bundle(const std::filesystem::path& bundle);

}  // namespace quillmar::updates
