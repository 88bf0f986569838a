// File, application and type icons from GIO content types and the GTK icon
// theme, rendered to PNG data addresses. Works without a display: the theme
// is read from the icon folders, not from a screen.
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "track_files/platform.h"

namespace quillmar::track_files::platform {
namespace {

template <class T>
struct GObjectFree {
  void operator()(T* object) const {
    if (object) g_object_unref(object);
  }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectFree<T>>;

// The desktop's icon theme when GNOME's setting names one, else GTK's default.
GtkIconTheme* make_theme() {
  GtkIconTheme* theme = gtk_icon_theme_new();
  GSettingsSchemaSource* schemas = g_settings_schema_source_get_default();
  GSettingsSchema* schema =
      schemas ? g_settings_schema_source_lookup(schemas, "org.gnome.desktop.interface", TRUE) : nullptr;
  if (schema && g_settings_schema_has_key(schema, "icon-theme")) {
    GObjectPtr<GSettings> settings(g_settings_new("org.gnome.desktop.interface"));
    gchar* name = g_settings_get_string(settings.get(), "icon-theme");
    if (name && *name) gtk_icon_theme_set_custom_theme(theme, name);
    g_free(name);
  }
  if (schema) g_settings_schema_unref(schema);
  return theme;
}

// Our own theme object, used by one thread at a time; GTK's default theme
// belongs to the main thread.
GObjectPtr<GdkPixbuf> load_icon(GIcon* icon, int pixels) {
  static std::mutex mutex;
  static GtkIconTheme* theme = nullptr;
  std::lock_guard lock(mutex);
  if (!theme) theme = make_theme();
  GObjectPtr<GtkIconInfo> info(gtk_icon_theme_lookup_by_gicon(theme, icon, pixels, GTK_ICON_LOOKUP_FORCE_SIZE));
  if (!info) return nullptr;
  GError* error = nullptr;
  GObjectPtr<GdkPixbuf> pixbuf(gtk_icon_info_load_icon(info.get(), &error));
  if (error) g_error_free(error);
  return pixbuf;
}

// The image drawn into an N x N transparent square, scaled to fit and centred.
GObjectPtr<GdkPixbuf> squared(GdkPixbuf* image, int pixels) {
  GObjectPtr<GdkPixbuf> canvas(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, pixels, pixels));
  if (!canvas) return nullptr;
  gdk_pixbuf_fill(canvas.get(), 0);
  const int width = gdk_pixbuf_get_width(image);
  const int height = gdk_pixbuf_get_height(image);
  if (width <= 0 || height <= 0) return nullptr;
  const double scale = std::min(double(pixels) / width, double(pixels) / height);
  const int drawn_width = std::max(1, int(width * scale + 0.5));
  const int drawn_height = std::max(1, int(height * scale + 0.5));
  const int x = (pixels - drawn_width) / 2;
  const int y = (pixels - drawn_height) / 2;
  gdk_pixbuf_composite(image, canvas.get(), x, y, drawn_width, drawn_height, x, y, scale, scale,
                       GDK_INTERP_BILINEAR, 255);
  return canvas;
}

std::optional<std::string> png_data_address(GdkPixbuf* image) {
  gchar* bytes = nullptr;
  gsize size = 0;
  GError* error = nullptr;
  if (!gdk_pixbuf_save_to_buffer(image, &bytes, &size, "png", &error, nullptr)) {
    if (error) g_error_free(error);
    return std::nullopt;
  }
  gchar* base64 = g_base64_encode(reinterpret_cast<const guchar*>(bytes), size);
  std::string out = std::string("data:image/png;base64,") + base64;
  g_free(base64);
  g_free(bytes);
  return out;
}

std::optional<std::string> rendered(GIcon* icon, int pixels) {
  if (!icon) return std::nullopt;
  auto image = load_icon(icon, pixels);
  if (!image) return std::nullopt;
  auto square = squared(image.get(), pixels);
  if (!square) return std::nullopt;
  return png_data_address(square.get());
}

// The content type of a path from its metadata, or guessed from its name
// when it cannot be read. Never reads the file's contents.
std::string content_type_of(const std::string& path) {
  GObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
  GObjectPtr<GFileInfo> info(g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_FAST_CONTENT_TYPE,
                                               G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
  const char* known = info ? g_file_info_get_attribute_string(info.get(), G_FILE_ATTRIBUTE_STANDARD_FAST_CONTENT_TYPE)
                           : nullptr;
  if (known) return known;
  gchar* guessed = g_content_type_guess(path.c_str(), nullptr, 0, nullptr);
  std::string out = guessed ? guessed : "application/octet-stream";
  g_free(guessed);
  return out;
}

std::optional<std::string> content_type_icon(const std::string& content_type, int pixels) {
  GObjectPtr<GIcon> icon(g_content_type_get_icon(content_type.c_str()));
  return rendered(icon.get(), pixels);
}

}  // namespace

std::optional<std::string> file_icon(const std::string& path, int pixels) {
  return content_type_icon(content_type_of(path), pixels);
}

std::optional<std::string> app_icon(const std::string& path, int pixels) {
  GObjectPtr<GAppInfo> app(g_app_info_get_default_for_type(content_type_of(path).c_str(), FALSE));
  if (!app) return std::nullopt;
  return rendered(g_app_info_get_icon(app.get()), pixels);
}

std::optional<std::string> type_icon(const std::string& extension, int pixels) {
  gchar* guessed = g_content_type_guess(("file." + extension).c_str(), nullptr, 0, nullptr);
  const std::string content_type = guessed ? guessed : "application/octet-stream";
  g_free(guessed);
  return content_type_icon(content_type, pixels);
}

}  // namespace quillmar::track_files::platform
