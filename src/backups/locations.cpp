/*
 * Builds the paths of the catalogue, its copies and the preferences, all under the app's
 * configuration folder, without touching the disk.
 */
#include "backups/locations.h"

namespace quillmar::backups {

std::filesystem::path catalogue_path(const framework::App& app) { return app.paths().config_dir / kCatalogueName; }

std::filesystem::path backups_folder(const framework::App& app) { return app.paths().config_dir / "backups"; }

std::filesystem::path unusable_folder(const framework::App& app) { return backups_folder(app) / "unusable"; }

std::filesystem::path prefs_path(const framework::App& app) { return app.paths().config_dir / "backups.json"; }

// The ending is appended, not swapped for the extension, because SQLite names the journal
// "pemdro-tracks.db-wal".
std::filesystem::path journal_of(const std::filesystem::path& database) { return database.string() + "-wal"; }

std::filesystem::path shared_memory_of(const std::filesystem::path& database) { return database.string() + "-shm"; }

}  // namespace quillmar::backups
