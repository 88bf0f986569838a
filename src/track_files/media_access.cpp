/*
 * Decides which paths the interface may play and passes them to the media scope. media_grants
 * resolves each path and keeps it only if it lies inside one of own_places(); grant_media then
 * adds the kept ones. Both sides of that comparison have their links resolved first, which lets
 * inside() work on path components alone.
 */
#include "track_files/media_access.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

#include "track_files/names.h"
#include "track_files/volumes.h"

namespace quillmar::track_files {
namespace {

std::optional<std::string> user_name() {
  // The result points to storage that later getpwuid calls may overwrite, so the name is copied
  // into the returned string at once.
  if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name && *entry->pw_name) return entry->pw_name;
  if (const char* name = std::getenv("USER"); name && *name) return name;
  return std::nullopt;
}

// A place as it lies on disk; "/" and relative names never count as one.
void add_place(std::vector<std::filesystem::path>& places, const std::filesystem::path& place) {
  if (!place.is_absolute()) return;
  std::error_code error;
  // The weak form accepts a place that does not exist yet, such as a media folder before the first
  // drive is plugged in.
  auto resolved = std::filesystem::weakly_canonical(place, error);
  if (error || resolved == "/" || resolved.empty()) return;
  places.push_back(std::move(resolved));
}

// Compares whole components, so "/mnt2/a" is not inside "/mnt", though the text begins alike. A
// path equal to the place counts as inside.
bool inside(const std::filesystem::path& path, const std::filesystem::path& place) {
  auto at = path.begin();
  for (const auto& part : place) {
    if (part.empty()) continue;  // a trailing "/" of the place
    if (at == path.end() || *at != part) return false;
    ++at;
  }
  return true;
}

}  // namespace

std::vector<std::filesystem::path> own_places() {
  std::vector<std::filesystem::path> places;
  if (const char* home = std::getenv("HOME"); home && *home) add_place(places, home);
  // Without a name both places are left out; an empty one would give "/media/", which takes in
  // other users' drives.
  if (const auto user = user_name()) {
    add_place(places, "/media/" + *user);
    add_place(places, "/run/media/" + *user);
  }
  add_place(places, "/mnt");
  for (const auto& parent : drive_parents()) add_place(places, parent);
  return places;
}

std::vector<MediaGrant> media_grants(const std::vector<std::string>& paths) {
  const auto places = own_places();
  std::vector<MediaGrant> grants;
  for (const auto& path : paths) {
    struct stat meta {};
    if (::stat(path.c_str(), &meta) != 0) continue;
    std::error_code error;
    // Unlike the weak form, this fails when the path has vanished since the stat, and the path is
    // dropped.
    auto resolved = std::filesystem::canonical(path, error);
    if (error || resolved == "/") continue;
    bool own = false;
    for (const auto& place : places) own = own || inside(resolved, place);
    if (!own) continue;
    if (S_ISDIR(meta.st_mode)) {
      grants.push_back({MediaGrant::Kind::Folder, std::move(resolved)});
    } else if (S_ISREG(meta.st_mode) && has_audio_extension(file_name_of(path))) {
      grants.push_back({MediaGrant::Kind::File, std::move(resolved)});
    }
  }
  return grants;
}

std::uint64_t grant_media(framework::MediaScope& scope, const std::vector<MediaGrant>& grants) {
  std::uint64_t added = 0;
  for (const auto& grant : grants) {
    const bool ok = grant.kind == MediaGrant::Kind::Folder ? scope.allow_directory(grant.path)
                                                            : scope.allow_file(grant.path);
    if (ok) ++added;
  }
  return added;
}

}  // namespace quillmar::track_files
