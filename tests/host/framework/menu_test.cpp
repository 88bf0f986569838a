// The menu commands as pages call them: building menus, their state, the
// accelerators they take, the bars of windows and the clicks they send.
#include <glib.h>
#include <gtest/gtest.h>

#include "framework/runtime.h"
#include "support/recording_page.h"
#include "support/temp_home.h"

namespace quillmar::framework {
namespace {

using MenuPage = testing::RecordingPage;

// Sends menu commands as JSON through the runtime, the way a page does, and reads the answers from
// the messages a recording page collects. Commands build menu nodes known by resource ids, and a
// menu set as a bar is reported to the view, here a recorder of bars and item changes. Clicks go
// the other way: the test calls click on a node of the shown bar and turns the main context until
// the event reaches a listening page. The fixture joins these parts and wraps the calls that are
// expected to succeed or fail.
class RecordingView : public MenuView {
 public:
  void bar_set(const std::string& window, const std::shared_ptr<const MenuNode>& root) override {
    // A null root is recorded as "none", so a window left without a bar would show up as an entry
    // too.
    bars.push_back(window + ":" + (root ? std::to_string(root->rid) : "none"));
  }
  void item_changed(const MenuNode& node) override { changed.push_back(node.rid); }
  std::vector<std::string> bars;
  // One entry for each notification, in order and with repeats, so a test can count the changes to
  // a single item.
  std::vector<std::uint64_t> changed;
};

Context menu_context() {
  Context context;
  context.name = "Quillmar";
  for (const char* command : {"new", "append", "items", "set_text", "set_enabled", "set_accelerator", "set_as_app_menu",
                              "set_as_window_menu", "set_as_help_menu_for_nsapp", "set_as_windows_menu_for_nsapp"}) {
    // Gives the same string that call_on puts in cmd, such as "plugin:menu|append". A new command
    // used by a test needs its name in this list.
    context.permissions.insert(std::string("plugin:menu|") + command);
  }
  context.permissions.insert("plugin:event|listen");
  return context;
}

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() : context_(menu_context()), runtime_(context_, home_.paths()) {
    register_framework_commands(runtime_);
    runtime_.menus().set_view(&view_);
    page_ = std::make_shared<MenuPage>("main");
    runtime_.attach(page_);
  }

  // Takes the last message as the answer, so it relies on the runtime answering before handle
  // returns. The id is 1 for each call, so answers are told apart by position and not by id.
  Json call_on(const std::shared_ptr<MenuPage>& page, const std::string& command, Json args) {
    runtime_.handle(page, Json{{"id", 1}, {"cmd", "plugin:menu|" + command}, {"args", std::move(args)}});
    return page->messages.back();
  }
  // A refusal is recorded as a failure with the whole answer in the message, but the test runs on
  // with a null value.
  Json ok(const std::string& command, Json args) {
    Json answer = call_on(page_, command, std::move(args));
    EXPECT_TRUE(answer.contains("ok")) << command << ": " << answer.dump();
    return answer.value("ok", Json());
  }
  std::string err(const std::string& command, Json args) {
    Json answer = call_on(page_, command, std::move(args));
    EXPECT_TRUE(answer.contains("err")) << command << ": " << answer.dump();
    return answer.value("err", "");
  }
  // Returns the resource id by which later commands name the new node. Nodes are made from the
  // leaves up, because the items option lists ids that already exist.
  std::uint64_t make(const std::string& kind, Json options) {
    return ok("new", Json{{"kind", kind}, {"options", std::move(options)}})["rid"].get<std::uint64_t>();
  }

  // Members are built in the order they are declared, so home_ and context_ must stay above
  // runtime_, whose constructor takes both.
  testing::TempHome home_;
  Context context_;
  Runtime runtime_;
  RecordingView view_;
  std::shared_ptr<MenuPage> page_;
};

TEST_F(MenuTest, BuildsMenusAndReportsTheirItems) {
  const auto undo = make("MenuItem", {{"id", "undo"}, {"text", "Undo"}, {"accelerator", "CmdOrCtrl+Z"}});
  const auto copy = make("Predefined", {{"item", "Copy"}});
  const auto gap = make("Predefined", {{"item", "Separator"}});
  const auto about = make("Predefined", {{"item", "About"}, {"about", {{"name", "quillmar"}, {"version", "1.0.0"}}}});
  const auto edit = make("Submenu", {{"text", "Edit"}, {"items", {undo, gap, copy}}});
  const auto bar = make("Menu", {{"items", {edit}}});
  // Appended after edit was put into the bar. Reading through the bar must still find it, giving 3
  // + 1 = 4 items, so the bar refers to the submenu and not to an earlier copy of it.
  ok("append", {{"rid", edit}, {"items", {about}}});

  const Json items = ok("items", {{"rid", bar}});
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]["text"], "Edit");
  const Json& edit_items = items[0]["items"];
  ASSERT_EQ(edit_items.size(), 4u);
  // Compares the whole object, so an extra key would fail too. The item was made without enabled,
  // which shows that it defaults to true.
  EXPECT_EQ(edit_items[0], (Json{{"rid", undo}, {"kind", "MenuItem"}, {"id", "undo"}, {"text", "Undo"},
                                 {"enabled", true}, {"accelerator", "CmdOrCtrl+Z"}}));
  // The system's items come with their own text and keys.
  EXPECT_EQ(edit_items[1]["item"], "Separator");
  EXPECT_EQ(edit_items[2]["text"], "Copy");
  // The system's item reports a resolved Ctrl+C, while the page's own item above keeps the
  // CmdOrCtrl spelling it was given.
  EXPECT_EQ(edit_items[2]["accelerator"], "Ctrl+C");
  // The text is put together from the name in the about options.
  EXPECT_EQ(edit_items[3]["text"], "About quillmar");
}

TEST_F(MenuTest, KeepsTheStateItIsGivenAndTellsTheShownBar) {
  const auto find = make("MenuItem", {{"id", "find"}, {"text", "Find"}, {"accelerator", "CmdOrCtrl+F"}});
  const auto view = make("Submenu", {{"text", "View"}, {"items", {find}}});
  const auto bar = make("Menu", {{"items", {view}}});
  ok("set_as_app_menu", {{"rid", bar}});
  EXPECT_EQ(view_.bars, std::vector<std::string>{"main:" + std::to_string(bar)});

  // A null accelerator takes the keys away, and the item then reports null instead of leaving the
  // key out.
  ok("set_accelerator", {{"rid", find}, {"accelerator", nullptr}});
  ok("set_enabled", {{"rid", find}, {"enabled", false}});
  ok("set_text", {{"rid", find}, {"text", "Найти"}});
  // Three commands give three notifications for the same id, although the item sits two levels
  // below the bar that was set.
  EXPECT_EQ(view_.changed, (std::vector<std::uint64_t>{find, find, find}));
  const Json item = ok("items", {{"rid", view}})[0];
  EXPECT_EQ(item["accelerator"], nullptr);
  EXPECT_EQ(item["enabled"], false);
  EXPECT_EQ(item["text"], "Найти");

  // Without a resource id: the window's own bar, for any page of the window.
  auto other = std::make_shared<MenuPage>("main");
  runtime_.attach(other);
  // The bar was set by another page, but both carry the window name main. The path goes from the
  // bar's first entry, the View submenu, to its first item.
  EXPECT_EQ(call_on(other, "items", Json::object())["ok"][0]["items"][0]["text"], "Найти");
  auto side = std::make_shared<MenuPage>("side");
  runtime_.attach(side);
  EXPECT_EQ(call_on(side, "items", Json::object()).value("err", ""), "the window side has no menu bar");
}

TEST_F(MenuTest, RefusesWhatCannotBeAMenu) {
  const auto item = make("MenuItem", {{"id", "x"}, {"text", "X"}});
  // Made without items and so empty, which the check after the table depends on.
  const auto sub = make("Submenu", {{"text", "S"}});
  const auto bar = make("Menu", Json::object());
  const auto copy = make("Predefined", {{"item", "Copy"}});
  struct Case {
    const char* name;
    const char* command;
    Json args;
    const char* error;
  };
  const Case cases[] = {
      {"unknown kind", "new", {{"kind", "Tray"}, {"options", Json::object()}}, "unknown menu kind `Tray`"},
      {"unknown predefined", "new", {{"kind", "Predefined"}, {"options", {{"item", "Spotlight"}}}},
       "unknown predefined menu item `Spotlight`"},
      {"unknown key", "new", {{"kind", "MenuItem"}, {"options", {{"accelerator", "CmdOrCtrl+Plus"}}}},
       "invalid accelerator `CmdOrCtrl+Plus`"},
      {"unknown modifier", "set_accelerator", {{"rid", item}, {"accelerator", "Hyper+Z"}}, "invalid accelerator `Hyper+Z`"},
      {"no key", "set_accelerator", {{"rid", item}, {"accelerator", "Shift+"}}, "invalid accelerator `Shift+`"},
      {"a predefined item keeps its keys", "set_accelerator", {{"rid", copy}, {"accelerator", "CmdOrCtrl+K"}},
       "only menu items take an accelerator"},
      {"into an item", "append", {{"rid", item}, {"items", {sub}}}, "only menus and submenus take items"},
      {"a menu into a menu", "append", {{"rid", sub}, {"items", {bar}}}, "a menu cannot be put into another menu"},
      {"into itself", "append", {{"rid", sub}, {"items", {sub}}}, "a menu cannot be put into itself"},
      {"an item as the bar", "set_as_app_menu", {{"rid", sub}}, "only a menu can be a window's menu bar"},
      {"no such resource", "set_text", {{"rid", 999u}, {"text", "t"}}, "resource id 999 is invalid"},
  };
  for (const auto& c : cases) EXPECT_EQ(err(c.command, c.args), c.error) << c.name;
  // Two of the refused appends aim at this submenu, one with a menu and one with the submenu
  // itself; neither may leave anything behind.
  EXPECT_TRUE(ok("items", {{"rid", sub}}).empty()) << "nothing was added by a refused append";
}

TEST_F(MenuTest, ReadsAcceleratorTexts) {
  // The flags stand in the order Ctrl, Alt, Shift, and CmdOrCtrl sets the first. The order of the
  // modifiers in the text does not matter.
  EXPECT_EQ(parse_accelerator("Shift+CmdOrCtrl+Z"), (Accelerator{true, false, true, "Z"}));
  // Ctrl and CmdOrCtrl name the same flag here, so giving both is accepted and changes nothing.
  EXPECT_EQ(parse_accelerator("Ctrl+CmdOrCtrl+Right"), (Accelerator{true, false, false, "Right"}));
  EXPECT_EQ(parse_accelerator("Alt+F10"), (Accelerator{false, true, false, "F10"}));
  EXPECT_EQ(parse_accelerator("CmdOrCtrl+="), (Accelerator{true, false, false, "="}));
  EXPECT_EQ(parse_accelerator("ctrl+a"), (Accelerator{true, false, false, "A"})) << "names are read in any case";
  // F0 and F25 lie just outside the function keys, "Ctrl+" has no key, and "PageUpDown" shows that
  // a key's name must match as a whole.
  for (const char* bad : {"", "F0", "F25", "Ctrl+", "Ctrl+Ü", "PageUpDown"}) {
    EXPECT_THROW(parse_accelerator(bad), CommandError) << bad;
  }
}

TEST_F(MenuTest, AnotherPagesResourcesAreOutOfReach) {
  const auto item = make("MenuItem", {{"id", "x"}, {"text", "X"}});
  auto side = std::make_shared<MenuPage>("side");
  runtime_.attach(side);
  const Json answer = call_on(side, "set_text", {{"rid", item}, {"text", "Y"}});
  // The same wording as for an id that does not exist, so the answer does not reveal that another
  // page holds the resource.
  EXPECT_EQ(answer.value("err", ""), "resource id " + std::to_string(item) + " is invalid");
}

TEST_F(MenuTest, AReloadedPageReplacesTheBarAndTheOldItemsStillClick) {
  const auto settings = make("MenuItem", {{"id", "settings"}, {"text", "Settings…"}});
  const auto app = make("Submenu", {{"text", "quillmar"}, {"items", {settings}}});
  const auto bar = make("Menu", {{"items", {app}}});
  ok("set_as_app_menu", {{"rid", bar}});
  // The page goes (a reload); its bar stays shown until the new page sets one.
  runtime_.detach(page_.get());
  // Holding this pointer keeps the old nodes alive for the click below, whatever happens to the
  // bar in between.
  auto shown = runtime_.menus().bar_of("main");
  ASSERT_TRUE(shown);
  auto fresh = std::make_shared<MenuPage>("main");
  runtime_.attach(fresh);
  runtime_.handle(fresh, Json{{"id", 2}, {"cmd", "plugin:event|listen"}, {"args", {{"event", "menu-click"}}}});
  runtime_.menus().click(*shown->items[0]->items[0]);
  // The first message answers the listen command and the second is the click event. The limit of
  // 1000 turns makes a lost event fail the next assertion instead of hanging the test.
  for (int turns = 0; fresh->messages.size() < 2 && turns < 1000; ++turns) g_main_context_iteration(nullptr, FALSE);
  ASSERT_EQ(fresh->messages.size(), 2u);
  EXPECT_EQ(fresh->messages[1]["event"], "menu-click");
  EXPECT_EQ(fresh->messages[1]["payload"], (Json{{"id", "settings"}}));
  // The page's going ended the resource id but not the node: the old item still clicks through the
  // shown bar, yet commands can no longer reach it.
  EXPECT_EQ(call_on(fresh, "set_text", {{"rid", settings}, {"text", "t"}}).value("err", ""),
            "resource id " + std::to_string(settings) + " is invalid");

  const Json made = call_on(fresh, "new", {{"kind", "Menu"}, {"options", Json::object()}});
  call_on(fresh, "set_as_app_menu", {{"rid", made["ok"]["rid"]}});
  EXPECT_EQ(runtime_.menus().bar_of("main")->rid, made["ok"]["rid"].get<std::uint64_t>());
}

TEST_F(MenuTest, ADisabledItemSendsNoClick) {
  const auto item = make("MenuItem", {{"id", "stage-next"}, {"text", "Move"}, {"enabled", false}});
  const auto sub = make("Submenu", {{"text", "Edit"}, {"items", {item}}});
  const auto bar = make("Menu", {{"items", {sub}}});
  ok("set_as_app_menu", {{"rid", bar}});
  runtime_.handle(page_, Json{{"id", 2}, {"cmd", "plugin:event|listen"}, {"args", {{"event", "menu-click"}}}});
  // Counted after the listen command has been answered, so any growth from here on would come from
  // the click.
  const auto before = page_->messages.size();
  runtime_.menus().click(*runtime_.menus().bar_of("main")->items[0]->items[0]);
  // An event may wait in the main context, so comparing at once could miss one; these turns give
  // it time to arrive.
  for (int turns = 0; turns < 50; ++turns) g_main_context_iteration(nullptr, FALSE);
  EXPECT_EQ(page_->messages.size(), before);
}

TEST_F(MenuTest, TheWindowAndHelpMenusAreNoted) {
  const auto window = make("Submenu", {{"text", "Window"}});
  const auto help = make("Submenu", {{"text", "Help"}});
  ok("set_as_windows_menu_for_nsapp", {{"rid", window}});
  ok("set_as_help_menu_for_nsapp", {{"rid", help}});
  // The roles are looked up by "Window" and "Help", words that differ from the command names, and
  // give back the submenu's resource id.
  EXPECT_EQ(runtime_.menus().role_of("Window"), window);
  EXPECT_EQ(runtime_.menus().role_of("Help"), help);
  // The argument makes a fresh menu of kind Menu first, so the refusal is about the kind and not
  // about an invalid id.
  EXPECT_EQ(err("set_as_help_menu_for_nsapp", {{"rid", make("Menu", Json::object())}}),
            "only a submenu can be the Help menu");
}

}  // namespace
}  // namespace quillmar::framework
