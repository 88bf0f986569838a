/*
 * Keeps menu nodes under numeric resource ids, each tied to the page that made it, and turns page
 * requests into changes on them. create registers a node, append links registered nodes into a
 * tree, and set_bar hangs a tree on a window. Later edits walk the bars and tell the view, when
 * there is one, about each bar that holds the edited node. Nodes are shared by pointer, so a tree
 * hung on a window stays alive after forget drops its page's ids.
 */
#include "framework/menu.h"

#include <algorithm>
#include <array>

#include "framework/command.h"

namespace quillmar::framework {
namespace {

struct PredefinedItem {
  std::string_view name;
  std::string_view text;
  std::string_view accelerator;
};

// The system items with their text and keys here.
constexpr std::array<PredefinedItem, 16> kPredefined{{
    {"Separator", "", ""},
    {"About", "About", ""},
    {"Services", "Services", ""},
    {"Hide", "Hide", ""},
    {"HideOthers", "Hide Others", ""},
    {"ShowAll", "Show All", ""},
    {"Quit", "Quit", "Ctrl+Q"},
    {"CloseWindow", "Close Window", "Ctrl+W"},
    {"Cut", "Cut", "Ctrl+X"},
    {"Copy", "Copy", "Ctrl+C"},
    {"Paste", "Paste", "Ctrl+V"},
    {"SelectAll", "Select All", "Ctrl+A"},
    {"Fullscreen", "Enter Full Screen", "F11"},
    {"Minimize", "Minimize", ""},
    {"Maximize", "Maximize", ""},
    {"BringAllToFront", "Bring All to Front", ""},
}};

const PredefinedItem* predefined_item(std::string_view name) {
  for (const auto& item : kPredefined) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

constexpr std::array<std::string_view, 13> kNamedKeys{
    "Backspace", "Delete", "Enter", "Tab", "Space", "Escape", "Up", "Down", "Left", "Right", "Home", "End", "PageUp"};

// Expects a single letter already in upper case. Longer names must match exactly, so "Enter"
// passes and "enter" does not. F1 to F24 pass, while "F0", "F05" and "F25" do not.
bool is_key(std::string_view key) {
  if (key.size() == 1) {
    const char c = key[0];
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::string_view("=-,./\\[];'`").find(c) != std::string_view::npos;
  }
  if (key == "PageDown" || std::find(kNamedKeys.begin(), kNamedKeys.end(), key) != kNamedKeys.end()) return true;
  if (key.size() >= 2 && key[0] == 'F') {
    const auto number = key.substr(1);
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    const int n = std::stoi(std::string(number));
    return number[0] != '0' && n >= 1 && n <= 24;
  }
  return false;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (auto& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

const char* kind_name(MenuKind kind) {
  switch (kind) {
    case MenuKind::Menu: return "Menu";
    case MenuKind::Submenu: return "Submenu";
    case MenuKind::Item: return "MenuItem";
    case MenuKind::Predefined: return "Predefined";
  }
  return "";
}

// Gives the whole subtree, children in their menu order. The recursion ends because append lets no
// node come to lie inside itself.
Json describe(const MenuNode& node) {
  Json out{{"rid", node.rid}, {"kind", kind_name(node.kind)}, {"id", node.id}, {"text", node.text},
           {"enabled", node.enabled}};
  out["accelerator"] = node.accelerator ? Json(*node.accelerator) : Json(nullptr);
  if (node.kind == MenuKind::Predefined) out["item"] = node.predefined;
  if (node.kind == MenuKind::Menu || node.kind == MenuKind::Submenu) {
    out["items"] = Json::array();
    for (const auto& child : node.items) out["items"].push_back(describe(*child));
  }
  return out;
}

// Compares nodes by address, not by their id text: that text comes from the creation options and
// nothing here keeps it unique.
bool contains(const MenuNode& node, const MenuNode& wanted) {
  if (&node == &wanted) return true;
  return std::any_of(node.items.begin(), node.items.end(), [&](const auto& child) { return contains(*child, wanted); });
}

}  // namespace

// Each part before the last is a modifier, in any letter case, and the last is the key.
// "CmdOrCtrl+Shift+s" sets ctrl and shift and gives the key "S". An unknown modifier or key
// throws, so callers also use this purely as a check.
Accelerator parse_accelerator(std::string_view text) {
  Accelerator out;
  std::string_view rest = text;
  auto refuse = [&text]() -> Accelerator { throw CommandError("invalid accelerator `" + std::string(text) + "`"); };
  while (true) {
    // Starting at 1 keeps a leading plus in its part, so "+A" is refused as a key. "Ctrl+" leaves
    // an empty rest, which is refused too.
    const auto plus = rest.find('+', 1);
    const std::string_view part = rest.substr(0, plus);
    if (plus == std::string_view::npos) {
      const std::string key = part.size() == 1 ? upper(part) : std::string(part);
      if (!is_key(key)) return refuse();
      out.key = key;
      return out;
    }
    const std::string modifier = upper(part);
    if (modifier == "SHIFT") out.shift = true;
    else if (modifier == "ALT" || modifier == "OPTION") out.alt = true;
    else if (modifier == "CTRL" || modifier == "CONTROL" || modifier == "CMDORCTRL" || modifier == "COMMANDORCONTROL") out.ctrl = true;
    else return refuse();
    rest = rest.substr(plus + 1);
  }
}

bool without_counterpart(std::string_view predefined) {
  return predefined == "Services" || predefined == "Hide" || predefined == "HideOthers" || predefined == "ShowAll" ||
         predefined == "BringAllToFront";
}

// Builds one node from the page's options and returns its resource id with its id text. Children
// are not described inline: "items" lists the resource ids of nodes created earlier, so a page
// builds its menus from the leaves up.
Json Menus::create(const Page* page, const std::string& window, std::string_view kind, const Json& options) {
  auto node = std::make_shared<MenuNode>();
  if (kind == "Menu") node->kind = MenuKind::Menu;
  else if (kind == "Submenu") node->kind = MenuKind::Submenu;
  else if (kind == "MenuItem") node->kind = MenuKind::Item;
  else if (kind == "Predefined") node->kind = MenuKind::Predefined;
  else throw CommandError("unknown menu kind `" + std::string(kind) + "`");
  // The conditional makes a temporary in both cases, and binding it to the const reference keeps
  // it alive to the end of the method.
  const Json& given = options.is_object() ? options : Json::object();
  node->id = given.value("id", "");
  node->text = given.value("text", "");
  node->enabled = given.value("enabled", true);
  node->owner_label = window;
  if (node->kind == MenuKind::Predefined) {
    const std::string name = given.value("item", "");
    const PredefinedItem* item = predefined_item(name);
    if (!item) throw CommandError("unknown predefined menu item `" + name + "`");
    node->predefined = name;
    if (node->text.empty()) node->text = item->text;
    if (!item->accelerator.empty()) node->accelerator = std::string(item->accelerator);
    node->about = given.value("about", Json::object());
    // The name is added only when the page gave no "text" at all; an empty "text" leaves the plain
    // "About" from the table.
    if (name == "About" && !given.contains("text") && node->about.contains("name")) {
      node->text = "About " + node->about.value("name", "");
    }
  } else if (given.contains("accelerator") && given["accelerator"].is_string()) {
    const std::string text = given["accelerator"].get<std::string>();
    // Called only for its throw on a bad accelerator; the node keeps the text as the page wrote
    // it.
    parse_accelerator(text);
    node->accelerator = text;
  }
  node->rid = next_rid_++;
  // Must come before the append below, which looks the new node up by its resource id.
  resources_.emplace(node->rid, Owned{page, node});
  std::vector<std::uint64_t> children;
  if (given.contains("items") && given["items"].is_array()) {
    for (const auto& child : given["items"]) {
      if (!child.is_number_unsigned()) throw CommandError("menu items are named by their resource ids");
      children.push_back(child.get<std::uint64_t>());
    }
  }
  if (!children.empty()) append(page, node->rid, children);
  return Json{{"rid", node->rid}, {"id", node->id}};
}

// A node of another page gets the same error as an unknown id, so a page can neither use it nor
// learn that it exists. The reference stays valid only while the node is held somewhere.
MenuNode& Menus::find(const Page* page, std::uint64_t rid) const {
  const auto found = resources_.find(rid);
  if (found == resources_.end() || found->second.page != page) {
    throw CommandError("resource id " + std::to_string(rid) + " is invalid");
  }
  return *found->second.node;
}

// Checks every item before the menu is touched, so one bad id leaves the menu as it was. New items
// go at the end in the order given.
void Menus::append(const Page* page, std::uint64_t rid, const std::vector<std::uint64_t>& items) {
  MenuNode& menu = find(page, rid);
  if (menu.kind != MenuKind::Menu && menu.kind != MenuKind::Submenu) {
    throw CommandError("only menus and submenus take items");
  }
  std::vector<std::shared_ptr<MenuNode>> adding;
  for (const auto item : items) {
    MenuNode& child = find(page, item);
    if (child.kind == MenuKind::Menu) throw CommandError("a menu cannot be put into another menu");
    // Also catches a submenu being added to itself or to one of its own descendants; the cycle
    // would make describe and contains recurse without end.
    if (contains(child, menu)) throw CommandError("a menu cannot be put into itself");
    adding.push_back(resources_.at(item).node);
  }
  menu.items.insert(menu.items.end(), adding.begin(), adding.end());
  for (const auto& [window, bar] : bars_) {
    // The menu may sit deep inside a bar or in several windows' bars, so the view gets the whole
    // bar again for each window affected.
    if (view_ && contains(*bar, menu)) view_->bar_set(window, bar);
  }
}

// With a resource id, lists that node's children, and a node that takes none gives an empty array.
// Without one, lists the window's bar whichever page made it.
Json Menus::items(const Page* page, std::optional<std::uint64_t> rid, const std::string& window) const {
  if (rid) return describe(find(page, *rid)).value("items", Json::array());
  const auto bar = bar_of(window);
  if (!bar) throw CommandError("the window " + window + " has no menu bar");
  return describe(*bar).value("items", Json::array());
}

// Reports the node once per bar that contains it. A node in no bar yet causes no call: the view
// gets it with its tree when a bar is set.
void Menus::changed(const MenuNode& node) const {
  if (!view_) return;
  for (const auto& [window, bar] : bars_) {
    if (contains(*bar, node)) view_->item_changed(node);
  }
}

void Menus::set_text(const Page* page, std::uint64_t rid, const std::string& text) {
  MenuNode& node = find(page, rid);
  node.text = text;
  changed(node);
}

void Menus::set_enabled(const Page* page, std::uint64_t rid, bool enabled) {
  MenuNode& node = find(page, rid);
  node.enabled = enabled;
  changed(node);
}

// No value clears the accelerator. A bad one throws before the node changes, so the old one stays
// in force.
void Menus::set_accelerator(const Page* page, std::uint64_t rid, std::optional<std::string> accelerator) {
  MenuNode& node = find(page, rid);
  if (node.kind != MenuKind::Item) throw CommandError("only menu items take an accelerator");
  if (accelerator) parse_accelerator(*accelerator);
  node.accelerator = std::move(accelerator);
  changed(node);
}

void Menus::set_bar(const Page* page, std::uint64_t rid, const std::string& window) {
  MenuNode& menu = find(page, rid);
  if (menu.kind != MenuKind::Menu) throw CommandError("only a menu can be a window's menu bar");
  // Done after both checks because the lookup creates a missing entry; a refused request would
  // otherwise leave an empty bar that append and changed would dereference.
  auto& bar = bars_[window];
  bar = resources_.at(rid).node;
  if (view_) view_->bar_set(window, bar);
}

void Menus::set_role(const Page* page, std::uint64_t rid, const std::string& role) {
  if (find(page, rid).kind != MenuKind::Submenu) throw CommandError("only a submenu can be the " + role + " menu");
  // Stores the id, not the node, so a role does not keep its submenu alive. A later call for the
  // same role replaces it.
  roles_[role] = rid;
}

std::optional<std::uint64_t> Menus::role_of(const std::string& role) const {
  const auto found = roles_.find(role);
  if (found == roles_.end()) return std::nullopt;
  return found->second;
}

std::shared_ptr<const MenuNode> Menus::bar_of(const std::string& window) const {
  const auto found = bars_.find(window);
  return found == bars_.end() ? nullptr : found->second;
}

void Menus::click(const MenuNode& node) const {
  // The click goes to the window named when the item was created, which may differ from the window
  // showing the bar. Disabled items and predefined ones are dropped here.
  if (node.kind == MenuKind::Item && node.enabled) clicks_(node.owner_label, node.id);
}

void Menus::forget(const Page* page) {
  std::erase_if(resources_, [page](const auto& entry) { return entry.second.page == page; });
  // Must follow the erase above: a role is dropped when its id is no longer registered. bars_ is
  // left alone, so a window keeps showing its bar.
  std::erase_if(roles_, [this](const auto& entry) { return resources_.count(entry.second) == 0; });
}

}  // namespace quillmar::framework
