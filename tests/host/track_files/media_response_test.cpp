// The asset protocol's answers: scope checks against escapes, and byte ranges.
#include "framework/media_response.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "support/environment_value.h"
#include "track_files/fixtures.h"
#include "track_files/media_access.h"

namespace quillmar::track_files {
namespace {

using framework::answer_media;
using framework::MediaResponse;
using framework::MediaScope;
using testing::TempTree;

// Every byte percent-encoded that encodeURIComponent would encode.
std::string encoded(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Bytes are taken as unsigned so that values above 0x7F stay positive: std::isalnum needs that,
  // and so does the shift into kHex below. É, stored as C3 89, comes out as %C3%89.
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      // The high half of the byte comes first, then the low half. A slash is 0x2F, giving digits 2
      // and 15, so it becomes %2F. Encoded paths therefore hold no plain slash, and the server
      // must decode before it can split them.
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Names are compared exactly, case included, and the first match wins. An absent header answers
// "(none)", which lets the range table below state absence as ordinary text.
std::string header(const MediaResponse& response, const std::string& name) {
  for (const auto& [key, value] : response.headers) {
    if (key == name) return value;
  }
  return "(none)";
}

// What the server sends: the answer's bytes, read from the file it opened.
std::string bytes_of(const MediaResponse& response) {
  std::string out(response.length, '\0');
  if (!response.file) return "(no file)";
  // Reads through the descriptor the answer holds, not through the path again, so the bytes are
  // those of the file that was checked even if its name has since been given to something else.
  const auto got = ::pread(response.file->fd(), out.data(), out.size(), static_cast<off_t>(response.offset));
  // A failed read gives an empty string and a short one is trimmed, so neither can pass as the
  // expected contents through leftover zero bytes.
  out.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return out;
}

// The tree has a granted folder, one file granted alone, and neighbours that are not granted.
// Members are built in declaration order before the constructor body, so HOME already names the
// tree when the grants are worked out; moving home below the body's work would make them come out
// empty.
class MediaScopeAnswers : public ::testing::Test {
 protected:
  MediaScopeAnswers() {
    song = tree.file("granted/Album/song.wav", "RIFF-song");
    page = tree.file("granted/Album/notes.html", "<script>alert(1)</script>");
    secret = tree.file("outside/secret.wav", "RIFF-secret");
    single = tree.file("outside/single.mp3", "ID3-single");
    tree.file("outside/neighbour.mp3", "ID3-neighbour");
    // Three links lie inside the granted folder: one to a file outside, one to a folder outside,
    // and one that points to itself and so can never be resolved.
    std::filesystem::create_symlink(secret, tree.path("granted/Album/escape.wav"));
    std::filesystem::create_directory_symlink(tree.path("outside"), tree.path("granted/Album/outdir"));
    std::filesystem::create_symlink(tree.path("granted/Album/loop"), tree.path("granted/Album/loop"));
    // Three paths are offered but two grants result: the folder and single.mp3. The text file was
    // never created and its extension is not an audio one.
    const auto grants = media_grants({tree.path("granted"), single, tree.path("outside/readme.txt")});
    EXPECT_EQ(grant_media(scope, grants), 2u);
  }
  // Asks without a range and passes the path as it stands, so each caller decides how it is
  // encoded.
  int status_of(const std::string& raw_path) { return answer_media(scope, raw_path, std::nullopt).status; }

  TempTree tree;
  quillmar::testing::EnvironmentValue home{"HOME", tree.root().string()};
  MediaScope scope;
  std::string song, page, secret, single;
};

TEST_F(MediaScopeAnswers, ServesGrantedFilesWhole) {
  const auto response = answer_media(scope, encoded(song), std::nullopt);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(bytes_of(response), "RIFF-song");
  EXPECT_EQ(header(response, "Content-Type"), "audio/wav");
  EXPECT_EQ(header(response, "Accept-Ranges"), "bytes");
  // "RIFF-song" is nine bytes long.
  EXPECT_EQ(header(response, "Content-Length"), "9");
  EXPECT_EQ(status_of(encoded(single)), 200);
  // Plain slashes and a leading slash left off decode to the same file.
  EXPECT_EQ(status_of(song), 200);
  EXPECT_EQ(status_of(song.substr(1)), 200);
}

TEST_F(MediaScopeAnswers, RefusesEveryWayOut) {
  // This is two levels below the tree's root, so two ".." steps reach the root and then "outside"
  // names the real secret file. With fewer steps the path would name nothing and the case would
  // prove little.
  const std::string granted = tree.path("granted/Album");
  const std::string cases[] = {
      encoded(secret),                                          // outside every grant
      encoded(tree.path("outside/neighbour.mp3")),              // beside a file granted alone
      encoded(granted + "/../../outside/secret.wav"),           // ".."
      encoded(granted) + "%2F%2e%2e%2F%2E%2E%2Foutside%2Fsecret.wav",  // encoded dots
      granted + "/%2e%2e/%2e%2e/outside/secret.wav",
      encoded(granted + "/escape.wav"),                         // a link out of the folder
      encoded(granted + "/outdir/secret.wav"),                  // a folder link out
      encoded(granted + "/loop"),                               // a link loop
      encoded(song) + "%00.txt",                                // an embedded NUL
      "%zz" + encoded(song),                                    // broken encoding
      encoded(song).substr(0, encoded(song).size() - 1) + "%",
  };
  // Every case expects 403, the badly encoded ones too. A 404 would mean the path had been
  // accepted as inside the scope.
  for (const auto& path : cases) EXPECT_EQ(status_of(path), 403) << path;
}

TEST_F(MediaScopeAnswers, InsideTheScopeButNotAReadableFileIsNotFound) {
  // The name lies in a granted folder, so the scope check passes and the lookup is what fails. A
  // folder gets the same answer, because there are no file bytes to send.
  EXPECT_EQ(status_of(encoded(tree.path("granted/Album/missing.wav"))), 404);
  EXPECT_EQ(status_of(encoded(tree.path("granted/Album"))), 404);
  const auto locked = tree.file("granted/locked.wav", "x");
  ::chmod(locked.c_str(), 0);
  // Root can read a file with mode 0, so the rights are dropped first. The file has to be made and
  // locked before this line, and the guard ends before the fixture removes its tree.
  testing::Unprivileged nobody;
  EXPECT_EQ(status_of(encoded(locked)), 403);
}

// The HTML file holds a script. It is still served, but as plain bytes, and nosniff tells the
// browser not to guess a page type from the contents.
TEST_F(MediaScopeAnswers, OtherFilesAreNeverServedAsPages) {
  const auto response = answer_media(scope, encoded(page), std::nullopt);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(header(response, "Content-Type"), "application/octet-stream");
  EXPECT_EQ(header(response, "X-Content-Type-Options"), "nosniff");
}

TEST_F(MediaScopeAnswers, ContentTypesByExtension) {
  // Case does not matter, and both spellings of AIFF share one type. SVG is an image format that
  // can carry script, and it gets the plain byte type, as does a name without an extension.
  const std::pair<const char*, const char*> cases[] = {
      {"a.MP3", "audio/mpeg"}, {"a.flac", "audio/flac"}, {"a.aif", "audio/aiff"}, {"a.AIFF", "audio/aiff"},
      {"a.m4a", "audio/mp4"},  {"a.ogg", "audio/ogg"},   {"a.png", "image/png"},  {"a.svg", "application/octet-stream"},
      {"noext", "application/octet-stream"},
  };
  for (const auto& [name, type] : cases) {
    // These files are made after the grant, so the loop also relies on a folder grant covering
    // files that appear later.
    const auto path = tree.file(std::string("granted/types/") + name, "x");
    EXPECT_EQ(header(answer_media(scope, encoded(path), std::nullopt), "Content-Type"), type) << name;
  }
}

TEST_F(MediaScopeAnswers, ByteRanges) {
  std::string contents;
  // The letters repeat every 26 bytes, so a range that starts a few bytes off gives different
  // text. Byte 100 is 'w', since 100 % 26 is 22.
  for (int i = 0; i < 1000; ++i) contents += static_cast<char>('a' + i % 26);
  const auto path = tree.file("granted/range.wav", contents);
  // An end past the file is cut to the last byte: 990-5000 gives 990-999, ten bytes. A suffix
  // counts from the end: -100 starts at 1000 - 100 = 900, and -5000 covers the whole file. A start
  // at or past 1000, even one too large for 64 bits, is 416. Reversed, multiple, foreign or
  // unreadable ranges are ignored and the whole file is sent with 200.
  const struct {
    const char* range;
    int status;
    std::uint64_t first;
    std::uint64_t length;
    const char* content_range;
  } cases[] = {
      {"bytes=0-", 206, 0, 1000, "bytes 0-999/1000"},
      {"bytes=100-199", 206, 100, 100, "bytes 100-199/1000"},
      {"bytes=999-999", 206, 999, 1, "bytes 999-999/1000"},
      {"bytes=990-5000", 206, 990, 10, "bytes 990-999/1000"},
      {"bytes=-100", 206, 900, 100, "bytes 900-999/1000"},
      {"bytes=-5000", 206, 0, 1000, "bytes 0-999/1000"},
      {" BYTES=5-9 ", 206, 5, 5, "bytes 5-9/1000"},
      {"bytes=1000-", 416, 0, 0, "bytes */1000"},
      {"bytes=-0", 416, 0, 0, "bytes */1000"},
      {"bytes=99999999999999999999999-", 416, 0, 0, "bytes */1000"},
      {"bytes=5-2", 200, 0, 1000, "(none)"},
      {"bytes=0-1,5-6", 200, 0, 1000, "(none)"},
      {"items=0-1", 200, 0, 1000, "(none)"},
      {"bytes=abc", 200, 0, 1000, "(none)"},
      {"", 200, 0, 1000, "(none)"},
  };
  for (const auto& c : cases) {
    // The empty row passes a range that is present but blank, which is different from
    // std::nullopt.
    const auto response = answer_media(scope, encoded(path), std::string_view(c.range));
    EXPECT_EQ(response.status, c.status) << c.range;
    EXPECT_EQ(header(response, "Content-Range"), c.content_range) << c.range;
    EXPECT_EQ(header(response, "Content-Length"), std::to_string(c.length)) << c.range;
    if (c.status != 416) {
      EXPECT_EQ(response.offset, c.first) << c.range;
      EXPECT_EQ(bytes_of(response), contents.substr(c.first, c.length)) << c.range;
    }
  }
}

TEST_F(MediaScopeAnswers, AnEmptyFileHasNoRangeToServe) {
  const auto path = tree.file("granted/empty.wav");
  // Even the first byte, 0, is not below a size of 0, so no range can be met. Without a range the
  // same file is a normal, empty 200.
  EXPECT_EQ(answer_media(scope, encoded(path), std::string_view("bytes=0-")).status, 416);
  EXPECT_EQ(answer_media(scope, encoded(path), std::nullopt).status, 200);
}

// The granted name swapped, over and over, for a link out of the scope and for
// a named pipe, and its folder for a link to another folder: every answer is
// the granted file's bytes or a refusal, and none waits on the pipe.
TEST_F(MediaScopeAnswers, ANameSwappedWhileItIsServedServesOnlyTheGrantedFile) {
  const std::string album = tree.path("granted/Album");
  // A second file with the same bytes as the song. The swapper hard-links it back under the song's
  // name, so a good answer reads the same whichever of the two was opened.
  const std::string kept = tree.file("granted/Album/kept.wav", "RIFF-song");
  // Each replacement is prepared under this name and then renamed over the song. Rename replaces
  // in one step, so the name is never missing in between.
  const std::string spare = tree.path("granted/Album/spare");
  const std::string folder_link = tree.path("granted/Album-elsewhere");
  std::filesystem::create_directory_symlink(tree.path("outside"), folder_link);
  // While the folder is exchanged for the link, the song's path leads here. Without this file a
  // followed link would end in a harmless 404 instead of showing the secret bytes.
  tree.file("outside/song.wav", "RIFF-secret");
  std::atomic<bool> done{false};
  std::thread swapper([&] {
    // The flag is read at the top of each round, so the two exchanges finish as a pair and the
    // album is back under its own name when the thread ends.
    while (!done) {
      ::unlink(spare.c_str());
      ::link(kept.c_str(), spare.c_str());
      ::rename(spare.c_str(), song.c_str());
      ::symlink(secret.c_str(), spare.c_str());
      ::rename(spare.c_str(), song.c_str());
      ::mkfifo(spare.c_str(), 0600);
      ::rename(spare.c_str(), song.c_str());
      ::renameat2(AT_FDCWD, album.c_str(), AT_FDCWD, folder_link.c_str(), RENAME_EXCHANGE);
      ::renameat2(AT_FDCWD, album.c_str(), AT_FDCWD, folder_link.c_str(), RENAME_EXCHANGE);
    }
  });
  int served = 0;
  for (int i = 0; i < 20000; ++i) {
    const auto response = answer_media(scope, encoded(song), std::nullopt);
    if (response.status == 200) {
      ++served;
      // The name may have changed again by now; the bytes still have to match because they come
      // from the opened file.
      ASSERT_EQ(bytes_of(response), "RIFF-song");
    } else {
      ASSERT_TRUE(response.status == 403 || response.status == 404) << response.status;
    }
  }
  // The flag must be set before the join, or the swapper would loop for ever and the join would
  // not return.
  done = true;
  swapper.join();
  // Refusals alone would satisfy the loop above, so at least one answer must have served the file.
  EXPECT_GT(served, 0);
}

// Granting opens files to the page: only the user's own folders and drives
// may be granted, whatever the path names or links to.
TEST(MediaGrants, OnlyTheUsersOwnFoldersAreGranted) {
  // The second tree stands for a place outside the home folder, which is the first tree.
  TempTree tree, elsewhere;
  quillmar::testing::EnvironmentValue home{"HOME", tree.root().string()};
  tree.file("Music/Album/a.wav");
  const auto outside_song = elsewhere.file("b.wav");
  std::filesystem::create_directory_symlink("/etc", tree.path("Music/system"));
  std::filesystem::create_directory_symlink(elsewhere.root(), tree.path("Music/away"));
  std::filesystem::create_symlink(outside_song, tree.path("Music/away.wav"));
  // Links count by where they lead, so those under Music that leave the home are refused. Dots are
  // resolved too: Music/.. is the home itself and is granted, while Music/../.. is its parent and
  // is not.
  const struct {
    std::string path;
    std::size_t grants;
  } cases[] = {
      {"/", 0},
      {"/etc", 0},
      {"/usr/share", 0},
      {elsewhere.root().string(), 0},
      {outside_song, 0},
      {tree.path("Music/system"), 0},
      {tree.path("Music/away"), 0},
      {tree.path("Music/away.wav"), 0},
      {tree.path("Music/.."), 1},
      {tree.path("Music/../.."), 0},
      {tree.root().string(), 1},
      {tree.path("Music/Album"), 1},
      {tree.path("Music/Album/a.wav"), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(media_grants({c.path}).size(), c.grants) << c.path;
  // With no home at all, only the drives' places remain.
  home.set(nullptr);
  // This folder counted as one grant in the table, so the empty result comes from the missing
  // home.
  EXPECT_TRUE(media_grants({tree.path("Music/Album")}).empty());
}

TEST(MediaGrants, FoldersAndAudioFilesOnly) {
  TempTree tree;
  quillmar::testing::EnvironmentValue home{"HOME", tree.root().string()};
  MediaScope scope;
  // Grants keep the order of the paths given, which the two kind checks below depend on. The text
  // file, the missing file and the name without an extension drop out.
  const auto grants = media_grants({tree.folder("Album"), tree.file("Take.WAV"), tree.file("notes.txt"),
                                    tree.path("missing.wav"), tree.file("noextension")});
  ASSERT_EQ(grants.size(), 2u);
  EXPECT_EQ(grants[0].kind, MediaGrant::Kind::Folder);
  EXPECT_EQ(grants[1].kind, MediaGrant::Kind::File);
  EXPECT_EQ(grant_media(scope, grants), 2u);
  // Granting again still counts, so a second play of the same folder plays.
  EXPECT_EQ(grant_media(scope, grants), 2u);
  // The file does not exist: permits judges the place of a path, not whether anything is there.
  EXPECT_TRUE(scope.permits(tree.path("Album/new.wav")));
  EXPECT_FALSE(scope.permits(tree.path("notes.txt")));
  // A relative folder is refused.
  EXPECT_FALSE(scope.allow_directory("relative/folder"));
}

TEST(MediaGrants, AGrantedLinkAllowsWhatItPointsTo) {
  TempTree tree;
  quillmar::testing::EnvironmentValue home{"HOME", tree.root().string()};
  MediaScope scope;
  tree.file("real/Album/a.wav");
  std::filesystem::create_directory_symlink(tree.path("real/Album"), tree.path("Music"));
  // One grant through the link opens both spellings of the same folder, the link's own path and
  // the real one. The real folder's parent stays closed.
  EXPECT_EQ(grant_media(scope, media_grants({tree.path("Music")})), 1u);
  EXPECT_TRUE(scope.permits(tree.path("Music/a.wav")));
  EXPECT_TRUE(scope.permits(tree.path("real/Album/a.wav")));
  EXPECT_FALSE(scope.permits(tree.path("real/other.wav")));
}

}  // namespace
}  // namespace quillmar::track_files
