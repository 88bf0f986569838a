#pragma once
// A temporary home for one test: HOME and the XDG folders point inside it, so
// nothing touches the real home. Removed with everything in it at the end.
#include <filesystem>
#include <string>

#include "framework/app.h"

namespace quillmar::testing {

class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // The application's folders under this home, created.
  framework::AppPaths paths() const;

 private:
  std::filesystem::path root_;
  std::string saved_home_, saved_config_, saved_data_;
};

// Writes `contents` to `path`, creating its folders.
void write_file(const std::filesystem::path& path, const std::string& contents);
std::string read_file(const std::filesystem::path& path);

}  // namespace quillmar::testing
