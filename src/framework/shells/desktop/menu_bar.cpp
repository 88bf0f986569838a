/*
 * Builds a GTK menu bar from a tree of menu nodes and runs the items picked from it. The
 * constructor walks the tree through fill and make_item, which call each other for submenus and
 * record the items that can be picked in shown_. That map is what the rest works on: update
 * refreshes one entry, activate_key searches it for a key press, and on_activate looks up the
 * widget GTK reports. Clicks and keys both end in run, which passes the program's own items to
 * Menus and handles the predefined ones here.
 */
#include "framework/shells/desktop/menu_bar.h"

#include "framework/main_loop.h"
#include "framework/shells/desktop/webkit_library.h"

namespace quillmar::framework::desktop {
namespace {

// The GDK key of an accelerator's key name, as the key reads without Shift.
guint keyval_of(const std::string& key) {
  static const std::map<std::string, const char*> names{
      {"=", "equal"},         {"-", "minus"},        {",", "comma"},       {".", "period"},   {"/", "slash"},
      {"\\", "backslash"},    {"[", "bracketleft"},  {"]", "bracketright"}, {";", "semicolon"}, {"'", "apostrophe"},
      {"`", "grave"},         {"Backspace", "BackSpace"}, {"Delete", "Delete"}, {"Enter", "Return"}, {"Tab", "Tab"},
      {"Space", "space"},     {"Escape", "Escape"},  {"Up", "Up"},         {"Down", "Down"},  {"Left", "Left"},
      {"Right", "Right"},     {"Home", "Home"},      {"End", "End"},       {"PageUp", "Page_Up"}, {"PageDown", "Page_Down"},
  };
  if (const auto found = names.find(key); found != names.end()) return gdk_keyval_from_name(found->second);
  // Lowercased because accelerator_of lowercases the pressed key too: "Z" and "z" both become the
  // keyval of z, and Shift counts only as a modifier.
  if (key.size() == 1) return gdk_keyval_to_lower(gdk_unicode_to_keyval(static_cast<guint32>(key[0])));
  return gdk_keyval_from_name(key.c_str());  // F1 to F24
}

constexpr auto kAcceleratorModifiers = GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK);

// A key press as the accelerator it would be: the physical key as it reads
// in the first layout without modifiers, so Ctrl+Shift+Z is "z" with Ctrl and
// Shift, and a Cyrillic layout still reaches Latin accelerators.
std::pair<guint, GdkModifierType> accelerator_of(const GdkEventKey* event) {
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(event->window));
  guint keyval = 0;
  // Group 0 and an empty modifier state ask for the plain symbol of the first layout. A key with
  // no symbol there falls back to the keyval the event brought.
  if (!gdk_keymap_translate_keyboard_state(keymap, event->hardware_keycode, GdkModifierType(0), 0, &keyval, nullptr,
                                           nullptr, nullptr)) {
    keyval = event->keyval;
  }
  // Keypad Enter and Shift+Tab have keyvals of their own; folding them lets accelerators written
  // with "Enter" and "Tab" match.
  if (keyval == GDK_KEY_KP_Enter) keyval = GDK_KEY_Return;
  if (keyval == GDK_KEY_ISO_Left_Tab) keyval = GDK_KEY_Tab;
  // The mask drops Caps Lock, Num Lock and the like. activate_key compares modifiers for equality,
  // so a lock left on would otherwise stop every accelerator from matching.
  return {gdk_keyval_to_lower(keyval), GdkModifierType(event->state & kAcceleratorModifiers)};
}

}  // namespace

MenuBar::MenuBar(const Menus& menus, std::shared_ptr<const MenuNode> root, GtkWindow* window, WebKitWebView* view,
                 WindowActions actions)
    : menus_(menus),
      root_(std::move(root)),
      window_(window),
      view_(view),
      actions_(std::move(actions)),
      bar_(GTK_WIDGET(g_object_ref_sink(gtk_menu_bar_new()))) {
  // F10 would open the bar before the page sees the key.
  g_object_set(gtk_widget_get_settings(bar_), "gtk-menu-bar-accel", "", nullptr);
  // Reads the member, since the root parameter has been moved from. root_ also keeps the nodes
  // alive that shown_ points to.
  fill(GTK_MENU_SHELL(bar_), *root_);
  gtk_widget_show_all(bar_);
}

MenuBar::~MenuBar() {
  // Disconnected before the widgets go, so an item that something else still references cannot
  // call back into a destroyed MenuBar.
  for (const auto& entry : shown_) g_signal_handlers_disconnect_by_data(entry.first, this);
  // Destroying takes down the items and submenus; the reference sunk in the constructor keeps bar_
  // itself valid until the unref after it.
  gtk_widget_destroy(bar_);
  g_object_unref(bar_);
}

void MenuBar::fill(GtkMenuShell* shell, const MenuNode& menu) {
  // Items with no counterpart here go, and with them the separators they leave doubled.
  bool after_separator = true;
  // The separator most recently appended, as long as no item has followed it. Starting
  // after_separator as true drops leading ones, so Separator, A, Separator, Separator, B,
  // Separator ends up as A, Separator, B.
  GtkWidget* last_separator = nullptr;
  for (const auto& child : menu.items) {
    // Skipping leaves after_separator as it was, so two separators around a skipped item count as
    // adjacent and the second is dropped.
    if (child->kind == MenuKind::Predefined && without_counterpart(child->predefined)) continue;
    const bool separator = child->kind == MenuKind::Predefined && child->predefined == "Separator";
    if (separator && after_separator) continue;
    GtkWidget* item = separator ? gtk_separator_menu_item_new() : make_item(*child);
    gtk_menu_shell_append(shell, item);
    after_separator = separator;
    last_separator = separator ? item : nullptr;
  }
  if (last_separator) gtk_widget_destroy(last_separator);
}

// A submenu is filled recursively and returned before it is recorded, so it has no "activate"
// handler, shows no accelerator, and update returns false for its node.
GtkWidget* MenuBar::make_item(const MenuNode& node) {
  GtkWidget* item = gtk_menu_item_new_with_label(node.text.c_str());
  gtk_widget_set_sensitive(item, node.enabled);
  if (node.kind == MenuKind::Submenu) {
    GtkWidget* submenu = gtk_menu_new();
    fill(GTK_MENU_SHELL(submenu), node);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), submenu);
    return item;
  }
  // The reference stays valid while later items are added, because std::map does not move its
  // elements.
  auto& shown = shown_[item] = Shown{&node, item};
  show_accelerator(shown);
  g_signal_connect(item, "activate", G_CALLBACK(&MenuBar::on_activate), this);
  return item;
}

void MenuBar::show_accelerator(Shown& shown) {
  // Cleared first, so an item whose accelerator has been taken away by the time of an update ends
  // with keyval 0, which activate_key skips.
  shown.keyval = 0;
  shown.modifiers = GdkModifierType(0);
  if (shown.node->accelerator) {
    const Accelerator accelerator = parse_accelerator(*shown.node->accelerator);
    shown.keyval = keyval_of(accelerator.key);
    shown.modifiers = GdkModifierType((accelerator.ctrl ? GDK_CONTROL_MASK : 0) | (accelerator.shift ? GDK_SHIFT_MASK : 0) |
                                      (accelerator.alt ? GDK_MOD1_MASK : 0));
  }
  // Only the label: a registered accelerator would run before the page.
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(shown.item));
  if (GTK_IS_ACCEL_LABEL(label)) gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), shown.keyval, shown.modifiers);
}

// Finds the item by the node's address, not its text, so the node must be the very one in the tree
// the bar was built from. The map is keyed by widget, hence the scan.
bool MenuBar::update(const MenuNode& node) {
  for (auto& [item, shown] : shown_) {
    if (shown.node != &node) continue;
    gtk_menu_item_set_label(GTK_MENU_ITEM(item), node.text.c_str());
    gtk_widget_set_sensitive(item, node.enabled);
    show_accelerator(shown);
    return true;
  }
  return false;
}

bool MenuBar::activate_key(const GdkEventKey* event) {
  const auto [keyval, modifiers] = accelerator_of(event);
  for (const auto& [item, shown] : shown_) {
    // Modifiers must match exactly: Ctrl+Shift+Z arrives as z with Ctrl and Shift and does not run
    // an item on Ctrl+Z.
    if (shown.keyval == 0 || shown.keyval != keyval || shown.modifiers != modifiers) continue;
    // A disabled match ends the search and reports the key as not run; a later item with the same
    // accelerator is not tried.
    if (!shown.node->enabled) return false;
    run(*shown.node);
    return true;
  }
  return false;
}

void MenuBar::on_activate(GtkMenuItem* item, gpointer self) {
  auto* bar = static_cast<MenuBar*>(self);
  const auto found = bar->shown_.find(GTK_WIDGET(item));
  if (found != bar->shown_.end()) bar->run(*found->second.node);
}

// Predefined names not listed here do nothing. The editing commands go to the web view, so they
// act on the page's own selection and focus.
void MenuBar::run(const MenuNode& node) {
  if (node.kind != MenuKind::Predefined) {
    menus_.click(node);
    return;
  }
  const std::string& what = node.predefined;
  if (what == "Cut") webkit::library().webkit_web_view_execute_editing_command(view_, WEBKIT_EDITING_COMMAND_CUT);
  else if (what == "Copy") webkit::library().webkit_web_view_execute_editing_command(view_, WEBKIT_EDITING_COMMAND_COPY);
  else if (what == "Paste") webkit::library().webkit_web_view_execute_editing_command(view_, WEBKIT_EDITING_COMMAND_PASTE);
  else if (what == "SelectAll") webkit::library().webkit_web_view_execute_editing_command(view_, WEBKIT_EDITING_COMMAND_SELECT_ALL);
  else if (what == "About") show_about(node);
  else {
    // These may take the window and this bar with it: after this handler.
    std::function<void()> action = what == "Quit"          ? actions_.quit
                                   : what == "CloseWindow" ? actions_.close
                                   : what == "Minimize"    ? actions_.minimize
                                   : what == "Maximize"    ? actions_.toggle_maximize
                                   : what == "Fullscreen"  ? actions_.toggle_fullscreen
                                                           : std::function<void()>();
    // action is a copy of the window's function, so the posted call does not depend on this bar
    // still existing. It is empty for an unlisted name or an action the window left unset.
    if (action) post_to_main(std::move(action));
  }
}

void MenuBar::show_about(const MenuNode& node) {
  const std::string name = node.about.value("name", "");
  const std::string version = node.about.value("version", "");
  const std::string maker = node.about.value("maker", "");
  const std::string website = node.about.value("website", "");
  gtk_show_about_dialog(window_, "program-name", name.c_str(), "version", version.c_str(), "copyright",
                        maker.empty() ? nullptr : ("© " + maker).c_str(), "website",
                        website.empty() ? nullptr : website.c_str(), nullptr);
}

}  // namespace quillmar::framework::desktop
