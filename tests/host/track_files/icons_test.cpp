// Icons rendered to PNG data addresses, with no display and with a desktop
// application of our own registered for WAV files.
#include "track_files/icons.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "track_files/fixtures.h"

namespace quillmar::track_files {
namespace {

// GLib reads the data folders once per process, so the fixture application is
// placed before any test runs.
struct FixtureApplication {
  testing::TempTree tree;
  FixtureApplication() {
    tree.file("share/applications/quillmar-test-player.desktop",
              "[Desktop Entry]\nType=Application\nName=Test Player\nExec=true %f\n"
              "Icon=audio-x-generic\nMimeType=audio/x-wav;audio/wav;\n");
    // What update-desktop-database would write; GIO finds defaults through it.
    tree.file("share/applications/mimeinfo.cache", "[MIME Cache]\naudio/x-wav=quillmar-test-player.desktop;\n");
    const char* old = std::getenv("XDG_DATA_DIRS");
    const std::string dirs = tree.path("share") + ":" + (old && *old ? old : "/usr/local/share:/usr/share");
    setenv("XDG_DATA_DIRS", dirs.c_str(), 1);
  }
};
const FixtureApplication fixture_application;

// Width and height of the PNG a data address holds; (0, 0) when it holds none.
std::pair<int, int> png_size(const std::string& address) {
  constexpr std::string_view kPrefix = "data:image/png;base64,";
  if (!address.starts_with(kPrefix)) return {0, 0};
  gsize length = 0;
  guchar* bytes = g_base64_decode(address.c_str() + kPrefix.size(), &length);
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  std::pair<int, int> size{0, 0};
  if (gdk_pixbuf_loader_write(loader, bytes, length, nullptr) && gdk_pixbuf_loader_close(loader, nullptr)) {
    GdkPixbuf* image = gdk_pixbuf_loader_get_pixbuf(loader);
    size = {gdk_pixbuf_get_width(image), gdk_pixbuf_get_height(image)};
  }
  g_object_unref(loader);
  g_free(bytes);
  return size;
}

TEST(Icons, FileIconsAre32PixelPngs) {
  testing::TempTree tree;
  const auto song = tree.file("Song.wav", "RIFF....WAVE");
  const auto icons = file_icons(song);
  ASSERT_TRUE(icons.file);
  EXPECT_EQ(png_size(*icons.file), std::make_pair(32, 32));
  ASSERT_TRUE(icons.app) << "the fixture application opens WAV files";
  EXPECT_EQ(png_size(*icons.app), std::make_pair(32, 32));
}

TEST(Icons, AFileNoApplicationOpensHasNoAppIcon) {
  testing::TempTree tree;
  const auto icons = file_icons(tree.file("blob.qzx", std::string(64, '\0')));
  ASSERT_TRUE(icons.file);
  EXPECT_EQ(png_size(*icons.file), std::make_pair(32, 32));
  EXPECT_FALSE(icons.app);
  const auto json = to_json(icons);
  EXPECT_TRUE(json["app"].is_null());
}

TEST(Icons, FoldersAndMissingPathsStillGetAFileIcon) {
  testing::TempTree tree;
  EXPECT_TRUE(file_icons(tree.folder("Project")).file);
  EXPECT_TRUE(file_icons(tree.path("missing.als")).file);
}

TEST(Icons, TypeIconsAre40PixelPngs) {
  for (const char* extension : {"wav", "als", "", "no such type"}) {
    const auto icon = type_icon(extension);
    ASSERT_TRUE(icon) << extension;
    EXPECT_EQ(png_size(*icon), std::make_pair(40, 40)) << extension;
  }
}

}  // namespace
}  // namespace quillmar::track_files
