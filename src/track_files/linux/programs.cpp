// Telling programs from documents by their content type (name and first
// bytes), since execute bits alone say little on drives formatted for Windows.
#include <gio/gio.h>

#include <array>

#include "track_files/platform.h"

namespace quillmar::track_files::platform {
namespace {

// Types whose default handler starts them, whatever their permission bits.
constexpr std::array<const char*, 6> kProgramTypes = {
    "application/x-executable", "application/x-sharedlib", "application/x-desktop",
    "application/x-ms-dos-executable", "application/x-msi", "application/x-ms-shortcut"};

std::string sniffed_content_type(const std::string& path) {
  GFile* file = g_file_new_for_path(path.c_str());
  GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr,
                                      nullptr);
  const char* type = info ? g_file_info_get_content_type(info) : nullptr;
  std::string out = type ? type : "application/octet-stream";
  if (info) g_object_unref(info);
  g_object_unref(file);
  return out;
}

}  // namespace

bool is_program(const std::string& path, const struct stat& meta) {
  const auto type = sniffed_content_type(path);
  for (const char* program : kProgramTypes) {
    if (g_content_type_is_a(type.c_str(), program)) return true;
  }
  const bool executable = (meta.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
  return executable && g_content_type_can_be_executable(type.c_str());
}

}  // namespace quillmar::track_files::platform
