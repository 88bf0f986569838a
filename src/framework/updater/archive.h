#pragma once
// Unpacking an update archive (a gzip-compressed tar) into an empty folder.
#include <filesystem>

namespace quillmar::framework::updater {

// Unpacks `archive` into the existing folder `into`: regular files (their
// permission bits kept, set-id bits dropped), folders and symbolic links.
// Refuses, before writing the entry, any entry named by an absolute path or
// with a ".." part, a symbolic link whose target is absolute or leads out of
// the folder, hard links, devices and pipes, and entries that would pass
// through a link. Throws CommandError with "the update archive is damaged",
// "the update archive holds {name}, which leads out of its folder" (or names
// the kind it refuses) or the system's text; what was unpacked stays for the
// caller to remove.
void unpack_archive(const std::filesystem::path& archive, const std::filesystem::path& into);

}  // namespace quillmar::framework::updater
