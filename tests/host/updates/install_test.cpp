// The install against the stand-in service: a backup first, progress, the
// signature, the archive's entries, and the swap that keeps the old bundle.
#include <gtest/gtest.h>

#include <functional>

#include "backups/locations.h"
#include "framework/updater/updater.h"
#include "install_place/bundle.h"
#include "update_fixture.h"
#include "updates/check.h"
#include "updates/install.h"

namespace quillmar::updates::testing {
namespace {

using framework::Json;
using quillmar::testing::read_file;
using quillmar::testing::write_file;

class InstallTest : public UpdateTest {
 public:
  void check() { check_for_updates(home.paths(), settings(), slot); }
  // Installs what check() left in the slot, so a test calls check() first unless an empty slot is
  // the point. Messages are appended to events in the order they are sent and stay there until a
  // test clears them.
  InstalledUpdate install() {
    return install_pending_update(app, settings(), slot, bundle, [&](const Json& message) { events.push_back(message); });
  }
  // More than the version file has to be right: no old bundle may have been set aside, and neither
  // the unpacking folder nor the download may be left beside the bundle.
  bool bundle_untouched() const {
    return read_file(bundle / "VERSION") == "1.3.3\n" && !fs::exists(old_bundle_of()) &&
           !fs::exists(bundle.parent_path() / ".quillmar-new") && !fs::exists(bundle.parent_path() / ".quillmar-download");
  }
  fs::path old_bundle_of() const { return framework::updater::old_bundle_of(bundle); }
  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const auto& event : events) out.push_back(event["kind"]);
    return out;
  }

  PendingUpdate slot;
  std::vector<Json> events;
};

// The slot is still empty, so the install stops before its first step, the backup.
TEST_F(InstallTest, NothingFoundMeansNothingToInstallAndNoBackup) {
  EXPECT_EQ(failure_of([&] { install(); }), "No update to install — check again.");
  EXPECT_TRUE(backup_copies().empty());
}

// Both signature forms run through the same steps within one home. The bundle is made anew for
// each round, and each round needs its own check to fill the slot for the newly published archive.
TEST_F(InstallTest, SignedUpdatesOfBothFormsReplaceTheBundleAndKeepTheOldOne) {
  for (const bool legacy : {false, true}) {
    SCOPED_TRACE(legacy ? "legacy" : "prehashed");
    make_bundle(bundle, "1.3.3", "old build");
    // Messages of the former round would otherwise count towards the size check below.
    events.clear();
    const fs::path archive = new_build_archive();
    publish(archive, key.sign(archive, legacy));
    check();
    const auto installed = install();
    EXPECT_EQ(installed.version, "1.4.0");
    EXPECT_EQ(installed.program, bundle / "quillmar");
    EXPECT_EQ(read_file(bundle / "VERSION"), "1.4.0\n");
    // Reading follows the link, so this shows that its target was unpacked too; the next line
    // shows that it is still a link and not a copy of the file.
    EXPECT_EQ(read_file(bundle / "data-link"), "shared data");
    EXPECT_TRUE(fs::is_symlink(bundle / "data-link"));
    // The program has to stay executable after unpacking, or the new version could not be started.
    EXPECT_EQ(fs::status(bundle / "quillmar").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    // The old bundle stays until the new program has started.
    EXPECT_EQ(read_file(old_bundle_of() / "VERSION"), "1.3.3\n");
    EXPECT_FALSE(fs::exists(bundle.parent_path() / ".quillmar-download"));
    // Removing the old bundle is a separate step, not part of the install, so a test has to call
    // it to see the folder go.
    remove_replaced_bundle(bundle);
    EXPECT_FALSE(fs::exists(old_bundle_of()));

    // The last message is "installing" and the one before it the final progress, so there must be
    // at least two before they are indexed.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back(), Json({{"kind", "installing"}}));
    const Json& last_progress = events[events.size() - 2];
    EXPECT_EQ(last_progress["done"], fs::file_size(archive));
    EXPECT_EQ(last_progress["total"], fs::file_size(archive));
    // Clears the new version away, so the next round starts from a bundle that holds only what
    // make_bundle writes.
    fs::remove_all(bundle);
  }
  // Looked at after both rounds, since the copies are kept in the home and not in the bundle. The
  // file name tells why the copy was made.
  const auto copies = backup_copies();
  ASSERT_FALSE(copies.empty());
  EXPECT_NE(copies[0].filename().string().find("before-update"), std::string::npos) << copies[0];
}

// Without the header the client can't know the size beforehand, so total is null in each progress
// message, while done still reaches the archive's size.
TEST_F(InstallTest, WithoutAContentLengthTheTotalIsUnknown) {
  const fs::path archive = new_build_archive();
  Route download;
  download.send_length = false;
  publish(archive, key.sign(archive), download);
  check();
  install();
  ASSERT_GE(events.size(), 2u);
  // Leaves out the last message, "installing", which is no progress. Writing i + 1 < size avoids
  // subtracting from an unsigned size.
  for (std::size_t i = 0; i + 1 < events.size(); ++i) EXPECT_TRUE(events[i]["total"].is_null()) << events[i];
  EXPECT_EQ(events[events.size() - 2]["done"], fs::file_size(archive));
}

TEST_F(InstallTest, AFailingBackupSendsNothingAndDownloadsNothing) {
  const fs::path archive = new_build_archive();
  publish(archive, key.sign(archive));
  check();
  // A folder can't be opened as the catalogue file, which makes the backup fail without touching
  // permissions.
  fs::remove(backups::catalogue_path(app));
  fs::create_directories(backups::catalogue_path(app));  // a folder where the catalogue should be
  EXPECT_TRUE(failure_of([&] { install(); }).starts_with("backup: "));
  EXPECT_TRUE(events.empty());
  // The single request is the one from check(), so the download wasn't begun.
  EXPECT_EQ(service.requests().size(), 1u);
  EXPECT_TRUE(bundle_untouched());
}

// Each case publishes something wrong; nothing may be installed.
struct BadUpdate {
  // Also the test's name in the output, so it may hold only letters, digits and underscores.
  const char* name;
  // Receives the test itself to reach its key, service and publish, and a good archive that it may
  // alter or overwrite before publishing.
  std::function<void(InstallTest&, const fs::path& archive)> publish;
  // Only the start is compared, since some messages go on with details such as byte counts.
  const char* failure_start;
  bool after_download;  // the "installing" message went out first
};

class BadUpdateTest : public InstallTest, public ::testing::WithParamInterface<BadUpdate> {};

// The check succeeds in each case, because the offer itself is well formed; the fault shows only
// in install(). Whatever stage it is found at, the bundle must be as before.
TEST_P(BadUpdateTest, InstallsNothing) {
  const fs::path archive = new_build_archive();
  GetParam().publish(*this, archive);
  check();
  const std::string failure = failure_of([&] { install(); });
  EXPECT_TRUE(failure.starts_with(GetParam().failure_start)) << failure;
  EXPECT_TRUE(bundle_untouched());
  // Tests for an empty list first, since back() on one is undefined. A failure during the transfer
  // must not have announced "installing", while one found after it has.
  EXPECT_EQ(!kinds().empty() && kinds().back() == "installing", GetParam().after_download) << ::testing::PrintToString(kinds());
}

// The text searched for is 18 characters long with its newline, so the "x" lands at the start of
// the comment itself. The newline also keeps the search from stopping at the "untrusted comment: "
// line.
std::string tampered_comment(std::string signature) {
  const auto at = signature.find("\ntrusted comment: ");
  signature.insert(at + 18, "x");
  return signature;
}

// The cases follow the order of the install: signature, transfer, then the archive's entries. The
// archives with bad entries are signed with the right key, so they get past the signature and show
// that a valid one doesn't exempt the content from its own checks.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadUpdateTest,
    ::testing::Values(
        BadUpdate{"tampered_archive",
                  [](InstallTest& t, const fs::path& archive) {
                    // Signed before the change, so the signature belongs to the original bytes.
                    const std::string signature = t.key.sign(archive);
                    std::string bytes = read_file(archive);
                    // Flips a single bit in the middle and keeps the length, so only the signature
                    // can reveal it.
                    bytes[bytes.size() / 2] ^= 0x20;
                    write_file(archive, bytes);
                    t.publish(archive, signature);
                  },
                  "install: signature: the download doesn’t match its signature", true},
        BadUpdate{"another_key",
                  [](InstallTest& t, const fs::path& archive) {
                    // The signature is correct for the archive, but made with a key the program
                    // doesn't expect. That gets a message different from the one for altered
                    // bytes.
                    const auto other = make_key(t.home.root() / "keys", "stranger");
                    t.publish(archive, other.sign(archive));
                  },
                  "install: signature: the update was signed with another key", true},
        BadUpdate{"malformed_signature",
                  [](InstallTest& t, const fs::path& archive) { t.publish(archive, "untrusted comment: x\nnot base64!\n"); },
                  "install: signature: the update’s signature can’t be read", true},
        BadUpdate{"tampered_trusted_comment",
                  [](InstallTest& t, const fs::path& archive) { t.publish(archive, tampered_comment(t.key.sign(archive))); },
                  "install: signature: the signature’s trusted comment doesn’t match", true},
        BadUpdate{"download_stops",
                  [](InstallTest& t, const fs::path& archive) {
                    // The header still promises the whole archive, so the client sees the
                    // connection end too early.
                    Route cut;
                    cut.cut_after = 100;
                    t.publish(archive, t.key.sign(archive), cut);
                  },
                  "install: transfer closed", false},
        BadUpdate{"server_error",
                  [](InstallTest& t, const fs::path& archive) {
                    t.publish(archive, t.key.sign(archive));
                    // Set after publish, so it replaces the download's route while the offer stays
                    // valid.
                    t.service.route("/files/update.tar.gz", {500, "no"});
                  },
                  "install: Download request failed with status: 500", false},
        BadUpdate{"redirect_to_plain_http_elsewhere",
                  [](InstallTest& t, const fs::path& archive) {
                    t.publish(archive, t.key.sign(archive));
                    // The first address is acceptable; the refusal has to come when the redirect
                    // is followed, not only when the offer is read.
                    t.service.route("/files/update.tar.gz", {302, "", {"Location: http://192.0.2.1/update.tar.gz"}});
                  },
                  "install: refused to follow the update service to http://192.0.2.1/update.tar.gz", false},
        BadUpdate{"entry_leading_up",
                  [](InstallTest& t, const fs::path& archive) {
                    // The first entry is harmless, so the refusal of "../x" comes in an archive
                    // that also holds a proper program. Type '0' is a regular file in the tar
                    // format.
                    write_tar_gz(archive, {{"quillmar", '0', "#!/bin/sh\n", 0755}, {"../x", '0', "escaped"}});
                    t.publish(archive, t.key.sign(archive));
                  },
                  "install: the update archive holds ../x, which leads out of its folder", true},
        BadUpdate{"absolute_entry",
                  [](InstallTest& t, const fs::path& archive) {
                    write_tar_gz(archive, {{"/tmp/quillmar-escaped", '0', "escaped"}});
                    t.publish(archive, t.key.sign(archive));
                  },
                  "install: the update archive holds /tmp/quillmar-escaped, which leads out", true},
        BadUpdate{"link_out",
                  [](InstallTest& t, const fs::path& archive) {
                    // Type '2' is a symbolic link. Its own name is fine; its target climbs above
                    // the folder being unpacked.
                    write_tar_gz(archive, {{"quillmar", '0', "#!/bin/sh\n", 0755}, {"lib", '2', "../../.."}});
                    t.publish(archive, t.key.sign(archive));
                  },
                  "install: the update archive holds lib, which leads out of its folder", true},
        BadUpdate{"absolute_link",
                  [](InstallTest& t, const fs::path& archive) {
                    write_tar_gz(archive, {{"etc", '2', "/etc"}});
                    t.publish(archive, t.key.sign(archive));
                  },
                  "install: the update archive holds etc, which leads out of its folder", true},
        BadUpdate{"write_through_a_link",
                  [](InstallTest& t, const fs::path& archive) {
                    // "up" is a link to "sub", which stays inside the folder, and the message
                    // doesn't object to it. What is refused is the next entry, which would be
                    // written through that link.
                    write_tar_gz(archive, {{"sub", '5', ""}, {"up", '2', "sub"}, {"up/file", '0', "through"}});
                    t.publish(archive, t.key.sign(archive));
                  },
                  "install: the update archive holds up/file, which leads out of its folder", true},
        BadUpdate{"hard_link",
                  [](InstallTest& t, const fs::path& archive) {
                    // Type '1' is a hard link, which is refused as a kind and not for where it
                    // leads, as the message shows.
                    write_tar_gz(archive, {{"quillmar", '1', "/etc/passwd"}});
                    t.publish(archive, t.key.sign(archive));
                  },
                  "install: the update archive holds quillmar, a hard link", true},
        BadUpdate{"not_gzip",
                  [](InstallTest& t, const fs::path& archive) {
                    // Overwritten before signing, so the signature matches and the failure comes
                    // from unpacking.
                    write_file(archive, "plain text, no archive");
                    t.publish(archive, t.key.sign(archive));
                  },
                  "install: the update archive is damaged", true},
        BadUpdate{"no_program",
                  [](InstallTest& t, const fs::path& archive) {
                    // A well-formed archive with only a version file: without the program it can't
                    // replace the bundle.
                    write_tar_gz(archive, {{"VERSION", '0', "1.4.0\n"}});
                    t.publish(archive, t.key.sign(archive));
                  },
                  "install: the update holds no quillmar program", true}),
    [](const auto& info) { return std::string(info.param.name); });

// There is no second check(), so the slot must still hold the update after the failure. Publishing
// again replaces the cut route with a whole one, and the second install then succeeds.
TEST_F(InstallTest, AFailedInstallCanBeTriedAgain) {
  const fs::path archive = new_build_archive();
  Route cut;
  cut.cut_after = 100;
  publish(archive, key.sign(archive), cut);
  check();
  EXPECT_TRUE(failure_of([&] { install(); }).starts_with("install: "));
  publish(archive, key.sign(archive));
  EXPECT_EQ(install().version, "1.4.0");
}

// An update is found and ready, so the program's place is the only ground for refusing.
TEST_F(InstallTest, ACopyOutsideItsInstallFolderIsRefusedBeforeAnyBackupOrDownload) {
  const fs::path archive = new_build_archive();
  publish(archive, key.sign(archive));
  check();
  const fs::path downloads = home.root() / "Downloads" / "quillmar-1.3.3";
  make_bundle(downloads, "1.3.3", "unpacked");
  // The two folders in which a bundle counts as installed. The unpacked copy in Downloads lies in
  // neither, so installed_bundle_of gives nothing for it.
  const install_place::InstallFolders folders{home.root() / "opt", home.root() / ".local" / "opt"};
  const auto outside = install_place::installed_bundle_of(downloads / "quillmar", folders);
  ASSERT_FALSE(outside);
  // The second attempt gives the same message and not "No update to install", so the refusal
  // doesn't empty the slot.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(failure_of([&] {
                install_pending_update(app, settings(), slot, outside, [&](const Json& message) { events.push_back(message); });
              }),
              "place: quillmar isn’t running from its install folder, so it can’t replace itself");
  }
  EXPECT_TRUE(backup_copies().empty());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(service.requests().size(), 1u);
  // The fixture's own bundle is recognised with the same folders, so the refusal above isn't due
  // to folders that match nothing.
  EXPECT_EQ(install_place::installed_bundle_of(bundle / "quillmar", folders), bundle);
}

}  // namespace
}  // namespace quillmar::updates::testing
