#pragma once
// A window's GTK menu bar drawn from the runtime's menu. Titles carry no
// mnemonics and no accelerator is registered with GTK: GTK would run it before
// the web view sees the key. The window hands a key here only once the page
// has left it unhandled (see activate_key), so the page sees every key first.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/menu.h"

namespace quillmar::framework::desktop {

// What the system's own items do in this window.
struct WindowActions {
  std::function<void()> close;
  std::function<void()> quit;
  std::function<void()> minimize;
  std::function<void()> toggle_maximize;
  std::function<void()> toggle_fullscreen;
};

class MenuBar {
 public:
  MenuBar(const Menus& menus, std::shared_ptr<const MenuNode> root, GtkWindow* window, WebKitWebView* view,
          WindowActions actions);
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  GtkWidget* widget() const { return bar_; }
  // Shows an item's new text, keys or enabled state; false when it is not here.
  bool update(const MenuNode& node);
  // Runs the item whose accelerator the key is; true when one ran.
  bool activate_key(const GdkEventKey* event);

 private:
  struct Shown {
    const MenuNode* node;
    GtkWidget* item;
    guint keyval = 0;
    GdkModifierType modifiers = GdkModifierType(0);
  };

  void fill(GtkMenuShell* shell, const MenuNode& menu);
  GtkWidget* make_item(const MenuNode& node);
  void show_accelerator(Shown& shown);
  void run(const MenuNode& node);
  void show_about(const MenuNode& node);
  static void on_activate(GtkMenuItem* item, gpointer self);

  const Menus& menus_;
  std::shared_ptr<const MenuNode> root_;
  GtkWindow* window_;
  WebKitWebView* view_;
  WindowActions actions_;
  GtkWidget* bar_;
  std::map<GtkWidget*, Shown> shown_;
};

}  // namespace quillmar::framework::desktop
