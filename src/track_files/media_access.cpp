#include "track_files/media_access.h"

#include <sys/stat.h>

#include "track_files/names.h"

namespace quillmar::track_files {

std::vector<MediaGrant> media_grants(const std::vector<std::string>& paths) {
  std::vector<MediaGrant> grants;
  for (const auto& path : paths) {
    struct stat meta {};
    if (::stat(path.c_str(), &meta) != 0) continue;
    if (S_ISDIR(meta.st_mode)) {
      grants.push_back({MediaGrant::Kind::Folder, path});
    } else if (S_ISREG(meta.st_mode) && has_audio_extension(file_name_of(path))) {
      grants.push_back({MediaGrant::Kind::File, path});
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
