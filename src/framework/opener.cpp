/*
 * Hands addresses to the desktop's default handlers through GIO. Paths become file URIs first, and
 * both opening functions end in launch_uri, which turns a GLib error into a CommandError.
 * Revealing asks the file manager over the session bus and falls back to opening the parent
 * folder.
 */
#include "framework/opener.h"

#include <gio/gio.h>

#include <cerrno>
#include <filesystem>

#include "framework/command.h"
#include "framework/system_text.h"

namespace quillmar::framework::opener {
namespace {

void launch_uri(const std::string& uri) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return;
  // The message is copied before g_error_free releases the memory it lies in.
  std::string message = error ? error->message : "cannot open " + uri;
  if (error) g_error_free(error);
  throw CommandError(message);
}

// Answers an empty string when GLib refuses the path, as it does a relative one; callers test for
// that.
std::string file_uri(const std::string& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  std::string out = uri ? uri : "";
  g_free(uri);
  return out;
}

}  // namespace

void open_in_file_manager(const std::string& path) {
  if (!std::filesystem::exists(path)) throw CommandError(system_text(ENOENT));
  const auto uri = file_uri(path);
  if (uri.empty()) throw CommandError("cannot open " + path);
  launch_uri(uri);
}

void reveal(const std::string& path) {
  const auto uri = file_uri(path);
  if (uri.empty()) throw CommandError("cannot reveal " + path);
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus) {
    const gchar* items[] = {uri.c_str(), nullptr};
    // Waits at most 2000 ms. Failure shows only as a null reply, so control falls through to the
    // parent folder: "/a/b.txt" opens "/a".
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
        "ShowItems", g_variant_new("(^ass)", items, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    g_object_unref(bus);
    if (reply) {
      g_variant_unref(reply);
      return;
    }
  }
  if (error) g_error_free(error);
  open_in_file_manager(std::filesystem::path(path).parent_path().string());
}

void open_url(const std::string& url) { launch_uri(url); }

}  // namespace quillmar::framework::opener
