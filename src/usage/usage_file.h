#pragma once
// "usage.json" in the configuration folder. Every change is one
// read-modify-write under a process-wide lock, so the upload, which runs off
// the main thread, and the commands never overwrite each other's changes.
#include <filesystem>
#include <functional>

#include "framework/paths.h"
#include "usage/stored.h"

namespace quillmar::usage {

std::filesystem::path usage_file_path(const framework::AppPaths& paths);

// The stored record; a missing, unreadable or broken file reads as the empty
// record. Never fails.
Stored read_usage(const std::filesystem::path& file);

// Reads the record, applies `change` and writes the record back whole through
// a temporary file. A failed write is logged at level warn and otherwise
// ignored (the change is lost at the next read). Answers the changed record.
Stored change_usage(const std::filesystem::path& file, const std::function<void(Stored&)>& change);

}  // namespace quillmar::usage
