#pragma once
// What the update tests share: a temporary home with a real catalogue, a
// bundle to replace, minisign keys made by Debian's minisign, archives made
// by tar (or written entry by entry for hostile ones) and the stand-in service.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fake_update_service.h"
#include "framework/app.h"
#include "framework/updater/updater.h"
#include "support/failure.h"
#include "support/temp_home.h"

namespace quillmar::updates::testing {

namespace fs = std::filesystem;
using quillmar::testing::failure_of;

// Runs a shell command line; fails the test when it fails.
void run(const std::string& command);

// A minisign key pair in `folder` under `name`.
struct SigningKey {
  fs::path public_file, secret_file;
  std::string public_text() const;  // the whole public key file
  // The ".sig" text for `file`: prehashed by default, legacy on request.
  std::string sign(const fs::path& file, bool legacy = false) const;
};
SigningKey make_key(const fs::path& folder, const std::string& name);

// One entry of a hand-written tar: type '0' file, '5' folder, '2' link.
struct TarEntry {
  std::string name;
  char type = '0';
  std::string contents;  // a file's bytes, a link's target
  unsigned mode = 0644;
};
// Writes the entries as a gzip-compressed tar.
void write_tar_gz(const fs::path& archive, const std::vector<TarEntry>& entries);

// A bundle folder: the program "quillmar" (a shell script saying `marker`)
// and "VERSION" holding `version`.
void make_bundle(const fs::path& folder, const std::string& version, const std::string& marker);

// Members are public so the tables of cases can prepare through them.
class UpdateTest : public ::testing::Test {
 public:
  UpdateTest();

  quillmar::testing::TempHome home;
  framework::App app{home.paths()};
  FakeUpdateService service;
  SigningKey key;
  fs::path bundle;  // {home}/.local/opt/quillmar, version 1.3.3

  framework::updater::UpdaterSettings settings() const;
  // The 200 answer offering `version` from the archive at `archive_path`.
  std::string offer(const std::string& version, const std::string& archive_path, const std::string& signature,
                    const std::string& extra = "") const;
  // Routes the check to offer 1.4.0 with `archive` (signed as given) at "/files/update.tar.gz".
  void publish(const fs::path& archive, const std::string& signature, Route download = {});
  // The bundle archive of a newer build saying "new build".
  fs::path new_build_archive();
  std::vector<fs::path> backup_copies() const;
};

}  // namespace quillmar::updates::testing
