#pragma once
// The native menu as pages build it: menus, submenus, items and the system's
// predefined items, each a resource of the page that made it, and the menu
// bar of each window. GTK-free: the desktop shell draws what this holds
// through MenuView; the browser shell draws nothing and keeps the state.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/json.h"

namespace quillmar::framework {

class Page;

// An accelerator read from its text ("Shift+CmdOrCtrl+Z"): Ctrl stands for
// CmdOrCtrl, the key keeps its canonical name ("Z", "=", "F10", "PageUp").
struct Accelerator {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  std::string key;
  bool operator==(const Accelerator&) const = default;
};

// Reads an accelerator text; throws CommandError naming the text when a part
// is not a modifier or key this framework knows.
Accelerator parse_accelerator(std::string_view text);

enum class MenuKind { Menu, Submenu, Item, Predefined };

struct MenuNode {
  std::uint64_t rid = 0;
  MenuKind kind = MenuKind::Item;
  std::string id;            // the page's own id, sent back with a click
  std::string text;
  std::optional<std::string> accelerator;
  bool enabled = true;
  std::string predefined;    // "Copy", "Quit", "Separator", ... for Predefined
  Json about;                // the About item's name, version and maker
  std::vector<std::shared_ptr<MenuNode>> items;
  std::string owner_label;   // the window of the page that made it
};

// Predefined items of macOS's application and Window menus that have no
// counterpart in a window's menu bar here: the bar leaves them out.
bool without_counterpart(std::string_view predefined);

// What the desktop shell draws. Called on the main thread.
class MenuView {
 public:
  virtual ~MenuView() = default;
  // The window's bar is now `root` (null: none); a reload replaces it whole.
  virtual void bar_set(const std::string& window, const std::shared_ptr<const MenuNode>& root) = 0;
  // An item of a shown bar changed its text, accelerator or enabled state.
  virtual void item_changed(const MenuNode& node) = 0;
};

class Menus {
 public:
  using ClickSink = std::function<void(const std::string& window, const std::string& id)>;
  explicit Menus(ClickSink clicks) : clicks_(std::move(clicks)) {}

  // A new resource of `page` from the page's options; answers {rid, id}.
  // Throws CommandError for an unknown kind, predefined item or accelerator.
  Json create(const Page* page, const std::string& window, std::string_view kind, const Json& options);
  // Appends items to a menu or submenu; an item cannot be put into itself or
  // into an item, nor be taken from another page.
  void append(const Page* page, std::uint64_t rid, const std::vector<std::uint64_t>& items);
  // The items of a menu or submenu, each described with its own items;
  // without a resource id, those of the window's menu bar.
  Json items(const Page* page, std::optional<std::uint64_t> rid, const std::string& window) const;
  void set_text(const Page* page, std::uint64_t rid, const std::string& text);
  void set_enabled(const Page* page, std::uint64_t rid, bool enabled);
  void set_accelerator(const Page* page, std::uint64_t rid, std::optional<std::string> accelerator);
  // Makes a menu the bar of `window`, replacing the one there.
  void set_bar(const Page* page, std::uint64_t rid, const std::string& window);
  // Notes the submenu the system treats as the Window or Help menu.
  void set_role(const Page* page, std::uint64_t rid, const std::string& role);
  std::optional<std::uint64_t> role_of(const std::string& role) const;

  std::shared_ptr<const MenuNode> bar_of(const std::string& window) const;
  // A click on an item of a bar: its page's id goes to the window that owns it.
  void click(const MenuNode& node) const;
  // The page is gone: its resources go, the bars it set stay until replaced.
  void forget(const Page* page);
  void set_view(MenuView* view) { view_ = view; }

 private:
  MenuNode& find(const Page* page, std::uint64_t rid) const;
  void changed(const MenuNode& node) const;

  ClickSink clicks_;
  MenuView* view_ = nullptr;
  std::uint64_t next_rid_ = 1;
  struct Owned {
    const Page* page;
    std::shared_ptr<MenuNode> node;
  };
  std::map<std::uint64_t, Owned> resources_;
  std::map<std::string, std::shared_ptr<MenuNode>> bars_;
  std::map<std::string, std::uint64_t> roles_;
};

// The menu commands: new, append, items, set_text, set_enabled,
// set_accelerator, set_as_app_menu, set_as_window_menu and the Window and
// Help registrations.
class Runtime;
void add_menu_commands(Runtime& runtime);

}  // namespace quillmar::framework
