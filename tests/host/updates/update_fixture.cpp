#include "update_fixture.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "backups/locations.h"

namespace quillmar::updates::testing {

using quillmar::testing::read_file;
using quillmar::testing::write_file;

namespace {

// Keeps spaces and shell characters in a path literal. The path must hold no single quote itself,
// as that would end the quoting early.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// A real catalogue with a few rows, its journal folded in.
void make_catalogue(const fs::path& path) {
  // sqlite3_open creates a missing file but not its folder.
  fs::create_directories(path.parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; CREATE TABLE tracks(id TEXT PRIMARY KEY, title TEXT);"
                         "INSERT INTO tracks VALUES ('a','Morning'),('b','Evening');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Closing the last connection checkpoints the WAL, which moves the rows into the main file.
  sqlite3_close(db);
}

// Fills a tar number field with zero-padded octal digits and leaves its last byte as the NUL
// already there: mode 0644 in a field of 8 becomes 0000644. The value must fit in width - 1
// digits, since longer text would lengthen the header and shift the fields after it.
void put_octal(std::string& header, std::size_t at, std::size_t width, std::uint64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*llo", static_cast<int>(width - 1), static_cast<unsigned long long>(value));
  header.replace(at, width - 1, text);
}

}  // namespace

void run(const std::string& command) {
  // The assertion returns from this function only: the test is marked as failed, but the caller
  // carries on with its next line.
  ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
}

std::string SigningKey::public_text() const { return read_file(public_file); }

std::string SigningKey::sign(const fs::path& file, bool legacy) const {
  const fs::path signature = file.string() + ".sig";
  // Drops an earlier signature, so the text read back can only come from this call.
  fs::remove(signature);
  run("minisign -S " + std::string(legacy ? "-l " : "") + "-s " + quoted(secret_file) + " -m " + quoted(file) +
      " -x " + quoted(signature) + " -t 'quillmar test build'");
  return read_file(signature);
}

SigningKey make_key(const fs::path& folder, const std::string& name) {
  fs::create_directories(folder);
  SigningKey key{folder / (name + ".pub"), folder / (name + ".key")};
  // -W makes a secret key without a password, so neither this nor a later sign stops to ask for
  // one; -f replaces a pair of the same name.
  run("minisign -G -W -f -p " + quoted(key.public_file) + " -s " + quoted(key.secret_file));
  return key;
}

// Lays out each header byte by byte, so names, link targets and types reach the archive exactly as
// given, including ones a tar program would alter. Names and link targets must fit their 100-byte
// fields.
void write_tar_gz(const fs::path& archive, const std::vector<TarEntry>& entries) {
  std::string tar;
  for (const auto& entry : entries) {
    std::string header(512, '\0');
    header.replace(0, entry.name.size(), entry.name);
    put_octal(header, 100, 8, entry.mode);
    put_octal(header, 108, 8, 0);
    put_octal(header, 116, 8, 0);
    // Only a regular file is followed by data; a size on a link or folder would make a reader skip
    // over the next header.
    put_octal(header, 124, 12, entry.type == '0' ? entry.contents.size() : 0);
    put_octal(header, 136, 12, 0);
    header[156] = entry.type;
    if (entry.type == '2' || entry.type == '1') header.replace(157, entry.contents.size(), entry.contents);
    // The explicit length keeps the NUL that belongs to the magic; the bare literal would end
    // before it.
    header.replace(257, 6, std::string("ustar\0", 6));
    header.replace(263, 2, "00");
    // The checksum is defined over the header with its own field as eight spaces, so this comes
    // after every other field is set.
    header.replace(148, 8, "        ");
    unsigned sum = 0;
    for (unsigned char c : header) sum += c;
    char checksum[8];
    std::snprintf(checksum, sizeof checksum, "%06o", sum);
    // Six octal digits are enough, as 512 bytes of 255 add up to 377000 in octal. The digits and a
    // NUL take seven bytes, and the eighth keeps its space.
    header.replace(148, 7, std::string(checksum, 6) + '\0');
    tar += header;
    if (entry.type == '0') {
      tar += entry.contents;
      // Pads the data to a full block: 11 bytes get 501 NULs. The outer remainder makes it 0
      // rather than 512 when the size is already a multiple.
      tar.append((512 - entry.contents.size() % 512) % 512, '\0');
    }
  }
  // Two zero blocks mark the end of a tar.
  tar.append(1024, '\0');
  const fs::path plain = archive.string() + ".tar";
  write_file(plain, tar);
  run("gzip -f " + quoted(plain));
  // gzip replaces the plain file with one ending in ".gz", so the result is moved to the name the
  // caller asked for.
  fs::rename(plain.string() + ".gz", archive);
}

void make_bundle(const fs::path& folder, const std::string& version, const std::string& marker) {
  fs::create_directories(folder);
  write_file(folder / "quillmar", "#!/bin/sh\necho '" + marker + "'\n");
  fs::permissions(folder / "quillmar", fs::perms(0755));
  write_file(folder / "VERSION", version + "\n");
}

UpdateTest::UpdateTest() {
  key = make_key(home.root() / "keys", "maker");
  bundle = home.root() / ".local" / "opt" / "quillmar";
  make_bundle(bundle, "1.3.3", "old build");
  make_catalogue(backups::catalogue_path(app));
}

framework::updater::UpdaterSettings UpdateTest::settings() const {
  // The updater fills in the double-braced parts; the result must equal the path publish routes,
  // which has 1.3.3 written out as well.
  return {service.address() + "/update/{{target}}/{{arch}}/{{current_version}}", key.public_text(), "1.3.3"};
}

std::string UpdateTest::offer(const std::string& version, const std::string& archive_path,
                              const std::string& signature, const std::string& extra) const {
  framework::Json answer = {{"version", version},
                            {"date", "2026-03-02T10:00:00Z"},
                            {"notes", "Faster scans.\n- One\n- Two"},
                            {"url", service.address() + archive_path},
                            {"signature", signature}};
  // A merge patch overrides or adds keys, and a null removes one: {"notes":null} gives an offer
  // without notes.
  if (!extra.empty()) answer.merge_patch(framework::Json::parse(extra));
  return answer.dump();
}

void UpdateTest::publish(const fs::path& archive, const std::string& signature, Route download) {
  service.route("/update/linux/" + framework::updater::update_arch() + "/1.3.3",
                {200, offer("1.4.0", "/files/update.tar.gz", signature)});
  // Only the body is replaced, so whatever else the caller set on the download route stays in
  // force.
  download.body = read_file(archive);
  service.route("/files/update.tar.gz", download);
}

fs::path UpdateTest::new_build_archive() {
  const fs::path source = home.root() / "build-1.4.0";
  // Makes a repeated call work, since create_symlink fails when the link already exists.
  fs::remove_all(source);
  make_bundle(source, "1.4.0", "new build");
  fs::create_directories(source / "lib");
  write_file(source / "lib" / "data.txt", "shared data");
  // The target is relative, so the link still resolves wherever the bundle is unpacked.
  fs::create_symlink("lib/data.txt", source / "data-link");
  const fs::path archive = home.root() / "quillmar-1.4.0-linux-x86_64.tar.gz";
  run("tar -czf " + quoted(archive) + " -C " + quoted(source) + " .");
  return archive;
}

std::vector<fs::path> UpdateTest::backup_copies() const {
  std::vector<fs::path> copies;
  std::error_code ignored;
  // With an error code, a folder that doesn't exist yet yields no entries instead of throwing, so
  // "no backups" is an empty list. The order of the entries is unspecified.
  for (const auto& entry : fs::directory_iterator(backups::backups_folder(app), ignored)) copies.push_back(entry.path());
  return copies;
}

}  // namespace quillmar::updates::testing
