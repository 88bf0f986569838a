/*
 * Turns a JSON request into a GTK dialog, waits for the user and gives the answer back as JSON.
 * run_dialog picks the path by kind: open and save share one file chooser, which is set up from
 * the options, run and then read, while message builds a message box. An option of the wrong type
 * is treated as if it were absent, so it leads to a default and not to a failure.
 */
#include "framework/shells/desktop/dialogs.h"

#include <filesystem>
#include <optional>
#include <string>

#include "framework/test_dialog.h"

namespace quillmar::framework::desktop {
namespace {

namespace fs = std::filesystem;

// A present but empty string is returned as it is. The fallback covers a missing key, a value of
// another type and options that are not an object.
std::string text_option(const Json& options, const char* key, const std::string& fallback = {}) {
  if (options.is_object() && options.contains(key) && options[key].is_string()) return options[key].get<std::string>();
  return fallback;
}

// Just a JSON true counts: 1 or "true" reads as false.
bool flag_option(const Json& options, const char* key) {
  return options.is_object() && options.contains(key) && options[key].is_boolean() && options[key].get<bool>();
}

void add_filters(GtkFileChooser* chooser, const Json& options) {
  if (!options.is_object() || !options.contains("filters") || !options["filters"].is_array()) return;
  for (const Json& filter : options["filters"]) {
    if (!filter.is_object() || !filter.contains("extensions") || !filter["extensions"].is_array()) continue;
    GtkFileFilter* file_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(file_filter, text_option(filter, "name", "Files").c_str());
    for (const Json& extension : filter["extensions"]) {
      if (!extension.is_string()) continue;
      const std::string pattern = "*." + extension.get<std::string>();
      // Case-insensitive: "*.wav" also shows "TAKE.WAV".
      std::string folded;
      // Letters become two-character sets and the rest is kept: "*.mp3" turns into "*.[mM][pP]3".
      for (char c : pattern) {
        if (g_ascii_isalpha(c)) {
          folded += '[';
          folded += g_ascii_tolower(c);
          folded += g_ascii_toupper(c);
          folded += ']';
        } else {
          folded += c;
        }
      }
      // The extension "*" has to match all files; as "*.*" it would miss names without a dot.
      gtk_file_filter_add_pattern(file_filter, extension.get<std::string>() == "*" ? "*" : folded.c_str());
    }
    // The chooser takes ownership of the filter, so it is not released here.
    gtk_file_chooser_add_filter(chooser, file_filter);
  }
}

// The default path is a folder to start in, or a file (to pick, or the name
// to save under when its folder exists).
void apply_default_path(GtkFileChooser* chooser, const std::string& path, bool saving) {
  if (path.empty()) return;
  std::error_code error;
  if (fs::is_directory(path, error)) {
    gtk_file_chooser_set_current_folder(chooser, path.c_str());
    return;
  }
  const fs::path file(path);
  if (file.has_parent_path() && fs::is_directory(file.parent_path(), error)) {
    gtk_file_chooser_set_current_folder(chooser, file.parent_path().c_str());
  }
  // Saving to "/music/take.wav" opens in /music, if that exists, with take.wav as the suggested
  // name. The name is set even when the folder was not found.
  if (saving) {
    gtk_file_chooser_set_current_name(chooser, file.filename().c_str());
  } else if (fs::exists(file, error)) {
    gtk_file_chooser_set_filename(chooser, path.c_str());
  }
}

// With `multiple`, a single choice still gives a list, such as ["/music/a.wav"]. GTK hands over
// the names, so they are freed here once the answer is built.
Json chosen_paths(GtkFileChooser* chooser, bool multiple) {
  if (!multiple) {
    gchar* name = gtk_file_chooser_get_filename(chooser);
    Json answer = name ? Json(name) : Json(nullptr);
    g_free(name);
    return answer;
  }
  Json answer = Json::array();
  GSList* names = gtk_file_chooser_get_filenames(chooser);
  for (GSList* item = names; item; item = item->next) answer.push_back(static_cast<const char*>(item->data));
  g_slist_free_full(names, g_free);
  return answer;
}

Json run_file_chooser(GtkWindow* parent, bool saving, const Json& options) {
  // Saving ignores both flags, since GTK's save mode picks a single file.
  const bool directory = !saving && flag_option(options, "directory");
  const bool multiple = !saving && flag_option(options, "multiple");
  const GtkFileChooserAction action = saving      ? GTK_FILE_CHOOSER_ACTION_SAVE
                                      : directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                  : GTK_FILE_CHOOSER_ACTION_OPEN;
  const std::string title = text_option(options, "title", saving ? "Save" : "Open");
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(title.c_str(), parent, action, saving ? "_Save" : "_Open", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, multiple);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, saving);
  // The answer is made of file names, which places that are not local may lack.
  gtk_file_chooser_set_local_only(chooser, TRUE);
  if (!directory) add_filters(chooser, options);
  apply_default_path(chooser, text_option(options, "defaultPath"), saving);
  // This runs a nested main loop, so other events are still handled while the dialog is open.
  const bool accepted = gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
  Json answer = accepted ? chosen_paths(chooser, multiple) : Json(nullptr);
  // The dialog is ours to release, and the choice has to be read from it before that.
  g_object_unref(dialog);
  return answer;
}

GtkMessageType message_type(const std::string& kind) {
  if (kind == "warning") return GTK_MESSAGE_WARNING;
  if (kind == "error") return GTK_MESSAGE_ERROR;
  return GTK_MESSAGE_INFO;
}

Json run_message(GtkWindow* parent, const Json& options) {
  // The title is the dialog's headline when there is one, the message below it.
  const std::string title = text_option(options, "title"), message = text_option(options, "message");
  // The texts go through "%s" so that a percent sign in them is not taken as a format.
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL,
                                             message_type(text_option(options, "kind")), GTK_BUTTONS_NONE, "%s",
                                             title.empty() ? message.c_str() : title.c_str());
  if (!title.empty()) {
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", message.c_str());
  }
  const std::string cancel = text_option(options, "cancelLabel");
  if (!cancel.empty()) gtk_dialog_add_button(GTK_DIALOG(dialog), cancel.c_str(), GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(dialog), text_option(options, "okLabel", "OK").c_str(), GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  // Closing the box with Escape gives another response, so that counts as false even when OK is
  // the one button.
  const bool ok = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
  gtk_widget_destroy(dialog);
  return Json(ok);
}

}  // namespace

// The test answer is asked for first, so when there is one no dialog is built.
Json run_dialog(GtkWindow* parent, const std::string& kind, const Json& options, bool automated) {
  // A program a WebDriver suite drives answers its open and save dialogs with the suite's path.
  if (std::optional<Json> answer = test_dialog_answer(kind, automated)) return *answer;
  if (kind == "open") return run_file_chooser(parent, false, options);
  if (kind == "save") return run_file_chooser(parent, true, options);
  if (kind == "message") return run_message(parent, options);
  return nullptr;
}

}  // namespace quillmar::framework::desktop
