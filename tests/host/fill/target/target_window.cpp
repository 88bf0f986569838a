// A window with one text entry for the fill tests, driven line by line.
// Prints "window ID" once shown and "text CONTENT" whenever the entry
// changes. Reads "copy TEXT" (puts TEXT on the clipboard, answers "copied"),
// "copy-image" (puts a picture and no text there, answers "copied") and
// "clipboard" (answers "clipboard TEXT", or "clipboard-none" when the
// clipboard holds no text). Quits at the end of its input. Its class is
// "Fill target", its title another text; with "--untitled" the window has
// neither.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

namespace {

void say(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void on_changed(GtkEditable* entry, gpointer) { say(std::string("text ") + gtk_entry_get_text(GTK_ENTRY(entry))); }

void on_mapped(GtkWidget* window, GdkEvent*, gpointer untitled) {
  // GTK names an untitled window after the program: take the names away,
  // the application's class too.
  GdkWindow* shown = gtk_widget_get_window(window);
  if (untitled) {
    gdk_property_delete(shown, gdk_atom_intern_static_string("_NET_WM_NAME"));
    gdk_property_delete(shown, gdk_atom_intern_static_string("WM_NAME"));
    gdk_property_delete(shown, gdk_atom_intern_static_string("WM_CLASS"));
  } else {
    // The instance, then the class, each ended by a NUL.
    static const char kClass[] = "fill_target_window\0Fill target";
    gdk_property_change(shown, gdk_atom_intern_static_string("WM_CLASS"), gdk_atom_intern_static_string("STRING"), 8,
                        GDK_PROP_MODE_REPLACE, reinterpret_cast<const guchar*>(kClass), sizeof kClass);
  }
  gdk_display_sync(gdk_display_get_default());
  say("window " + std::to_string(gdk_x11_window_get_xid(gtk_widget_get_window(window))));
}

void on_clipboard_text(GtkClipboard*, const gchar* text, gpointer) {
  say(text ? std::string("clipboard ") + text : std::string("clipboard-none"));
}

gboolean on_input(GIOChannel* input, GIOCondition, gpointer) {
  gchar* raw = nullptr;
  gsize length = 0;
  if (g_io_channel_read_line(input, &raw, &length, nullptr, nullptr) != G_IO_STATUS_NORMAL) {
    gtk_main_quit();
    return FALSE;
  }
  std::string line(raw, length);
  g_free(raw);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  if (line.rfind("copy ", 0) == 0) {
    std::string text = line.substr(5);
    gtk_clipboard_set_text(clipboard, text.data(), static_cast<gint>(text.size()));
    say("copied");
  } else if (line == "copy-image") {
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 2, 2);
    gdk_pixbuf_fill(picture, 0x336699ff);
    gtk_clipboard_set_image(clipboard, picture);
    g_object_unref(picture);
    say("copied");
  } else if (line == "clipboard") {
    gtk_clipboard_request_text(clipboard, on_clipboard_text, nullptr);
  }
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  gdk_set_allowed_backends("x11");
  gtk_init(&argc, &argv);
  // Each paste should add to the entry, not replace what focus selected.
  g_object_set(gtk_settings_get_default(), "gtk-entry-select-on-focus", FALSE, nullptr);

  bool untitled = argc > 1 && std::string(argv[1]) == "--untitled";
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // The application is "Fill target"; its title names what it shows, as a
  // browser's names the page.
  if (!untitled) gtk_window_set_title(GTK_WINDOW(window), "Upload form - Fill target");
  GtkWidget* entry = gtk_entry_new();
  gtk_container_add(GTK_CONTAINER(window), entry);
  g_signal_connect(entry, "changed", G_CALLBACK(on_changed), nullptr);
  g_signal_connect(window, "map-event", G_CALLBACK(on_mapped), GINT_TO_POINTER(untitled));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  GIOChannel* input = g_io_channel_unix_new(0);
  g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), on_input, nullptr);

  gtk_widget_show_all(window);
  gtk_widget_grab_focus(entry);
  gtk_main();
  return 0;
}
