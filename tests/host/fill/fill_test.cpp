// Pasting into another application, under a real X server (Xvfb): a GTK
// entry in a child process is the target, the test's own windows stand for
// ours, and a stand-in window manager answers activation requests.
#include "fill/fill.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "chromium_target.h"
#include "desk.h"
#include "support/environment_value.h"
#include "support/own_display.h"
#include "support/temp_home.h"
#include "target_app.h"

namespace quillmar::fill {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Polls because the effects under test happen in other processes and threads, which cannot signal
// this one. The condition is tried before the deadline is looked at, so one that already holds
// succeeds even with a limit of zero, and a slow condition can overrun the limit by its own
// running time.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = 3s) {
  auto deadline = Clock::now() + limit;
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

using quillmar::testing::EnvironmentValue;

// Every test of this suite runs on an X server of its own.
const bool kOwnDisplay = (quillmar::testing::use_own_display_for_every_test(), true);

// Members are destroyed in reverse order: fill_ goes first, then the target program, and the desk
// last, so the window manager is there as long as the windows it manages.
class FillOnDesk : public ::testing::Test {
 protected:
  void SetUp() override {
    desk_.emplace();
    target_.emplace();
    side_ = desk_->own_window("side");
  }

  // The user clicks into the target's field, then into our side window.
  void remember_target() {
    // The watch must run before the target becomes active, and the remembered name must appear
    // before our own window takes over, or the target's short time in front could pass unseen.
    // "Fill target" is the window's class; its title is "Upload form - Fill target".
    fill_.watch(true);
    desk_->make_active(target_->window());
    ASSERT_TRUE(eventually([&] { return fill_.target_name() == "Fill target"; }));
    desk_->make_active(side_);
  }

  // Asks the target program on every poll, so the text counts only once another application can
  // read it. A clipboard without text yields an empty optional, which equals no expected string,
  // not even an empty one.
  bool clipboard_becomes(const std::string& expected, std::chrono::milliseconds limit = 3s) {
    return eventually([&] { return target_->clipboard() == expected; }, limit);
  }

  std::optional<testing::Desk> desk_;
  std::optional<testing::TargetApp> target_;
  testing::WindowId side_ = 0;
  Fill fill_;
};

// The suite's display accepts synthetic keys, and trust rests on that: FillWithoutKeys makes the
// same call on a server without them and gets false.
TEST_F(FillOnDesk, StatusIsTrustedAndSupported) {
  EXPECT_EQ(to_json(fill_.status()), (framework::Json{{"trusted", true}, {"supported", true}}));
}

TEST_F(FillOnDesk, WatcherRemembersTheTargetAndNeverOurOwnWindow) {
  desk_->make_active(side_);
  fill_.watch(true);
  // Something that must not happen cannot be polled for, so the watcher gets 600 ms in which to
  // make the mistake.
  std::this_thread::sleep_for(600ms);
  EXPECT_EQ(fill_.target_name(), std::nullopt) << "our own window was taken for the target";

  desk_->make_active(target_->window());
  ASSERT_TRUE(eventually([&] { return fill_.target_name() == "Fill target"; }));

  // The same window as above, but now with a target remembered: our window coming to the front
  // must neither replace it nor clear it.
  desk_->make_active(side_);
  std::this_thread::sleep_for(600ms);
  EXPECT_EQ(fill_.target_name(), "Fill target");

  fill_.watch(false);
  fill_.watch(true);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(fill_.target_name(), "Fill target") << "turning the watch off and on forgot the target";
}

TEST_F(FillOnDesk, PastesIntoTheTargetAndPutsTheUsersTextBackHalfASecondLater) {
  // The target owns the clipboard before the paste, so there is another application's text to save
  // and put back.
  target_->copy("the user's words");
  remember_target();

  auto result = fill_.paste("Hello, wörld");
  auto pasted_at = Clock::now();
  ASSERT_TRUE(result.ok) << result.text;
  EXPECT_EQ(result.text, "Fill target");
  EXPECT_TRUE(target_->wait_for_text("Hello, wörld")) << "entry holds: " << target_->text();
  EXPECT_EQ(desk_->active_window(), target_->window());

  ASSERT_TRUE(clipboard_becomes("the user's words"));
  // pasted_at is taken only after paste has returned, so the bound lies 50 ms under the half
  // second.
  EXPECT_GE(Clock::now() - pasted_at, 450ms) << "the user's text came back before the target could paste";
}

// The second paste starts while the clipboard may still hold "one". Were that saved as the user's
// text, it would be put back in place of the real one.
TEST_F(FillOnDesk, TwoQuickPastesLeaveTheUsersClipboard) {
  target_->copy("the user's words");
  remember_target();

  ASSERT_TRUE(fill_.paste("one").ok);
  ASSERT_TRUE(fill_.paste("two").ok);
  EXPECT_TRUE(target_->wait_for_text("onetwo")) << "entry holds: " << target_->text();

  ASSERT_TRUE(clipboard_becomes("the user's words"));
  // Longer than the half second before a restore, so a second restore still pending would show
  // itself here.
  std::this_thread::sleep_for(700ms);
  EXPECT_EQ(target_->clipboard(), "the user's words") << "a later restore put a pasted value back";
}

// Either order is right, but each text must arrive once and whole. Pastes that overlapped could
// put "two" on the clipboard before the key for "one" was handled, giving "twotwo".
TEST_F(FillOnDesk, PastesAskedAtOnceRunOneAfterTheOther) {
  target_->copy("the user's words");
  remember_target();

  PasteResult first, second;
  std::thread other([&] { first = fill_.paste("one"); });
  second = fill_.paste("two");
  // The join comes before the first read of `first`, which the other thread writes.
  other.join();
  EXPECT_TRUE(first.ok && second.ok) << first.text << " / " << second.text;
  EXPECT_TRUE(eventually([&] { return target_->text() == "onetwo" || target_->text() == "twoone"; }))
      << "entry holds: " << target_->text();
  EXPECT_TRUE(clipboard_becomes("the user's words"));
}

// The new copy falls inside the half second before the restore, which must notice that the
// clipboard no longer holds the pasted text and leave it alone. The 900 ms reach well past that
// moment.
TEST_F(FillOnDesk, ACopyMadeRightAfterThePasteIsKept) {
  target_->copy("the user's words");
  remember_target();

  ASSERT_TRUE(fill_.paste("Hello").ok);
  target_->copy("a fresh copy");
  std::this_thread::sleep_for(900ms);
  EXPECT_EQ(target_->clipboard(), "a fresh copy");
}

// Only text is saved for the restore. With a picture there is nothing to put back, and the pasted
// text stays rather than the clipboard being emptied.
TEST_F(FillOnDesk, PastedTextStaysWhenTheClipboardHeldNoText) {
  target_->copy_image();
  remember_target();

  ASSERT_TRUE(fill_.paste("Hello").ok);
  std::this_thread::sleep_for(900ms);
  EXPECT_EQ(target_->clipboard(), "Hello");
}

TEST_F(FillOnDesk, ALargeClipboardTextComesBackWhole) {
  std::string large;
  // The running number makes every piece different, so a lost, repeated or swapped part shows. The
  // dash takes several bytes in UTF-8, so a cut at a byte count can fall inside a character. No
  // newline is used, as the target program reads one command per line.
  for (int i = 0; large.size() < 1'500'000; ++i) large += "line " + std::to_string(i) + " — ";
  target_->copy(large);
  remember_target();

  ASSERT_TRUE(fill_.paste("Hello").ok);
  EXPECT_TRUE(clipboard_becomes(large));
}

TEST_F(FillOnDesk, FailedPasteStillPutsTheUsersTextBack) {
  target_->copy("the user's words");
  remember_target();
  // Set only after the target is remembered. The paste then has a target but never sees it gain
  // the focus.
  desk_->refuse_activation(true);

  auto started = Clock::now();
  auto result = fill_.paste("Hello");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.text, code::no_focus);
  // The lower bound shows that paste gives the window time to come forward, the upper one that it
  // stops waiting. The empty entry below shows that no text went in without the focus.
  EXPECT_GE(Clock::now() - started, 800ms);
  EXPECT_LT(Clock::now() - started, 2s);
  EXPECT_TRUE(clipboard_becomes("the user's words"));
  EXPECT_EQ(target_->text(), "");
}

TEST_F(FillOnDesk, AnUntitledTargetIsNamedByItsProcess) {
  // Replacing the target first ends the titled program from SetUp, then starts the untitled one,
  // so the window asked for below is the new one.
  target_.emplace(false);
  fill_.watch(true);
  desk_->make_active(target_->window());
  // The kernel keeps the first 15 characters of a process name.
  ASSERT_TRUE(eventually([&] { return fill_.target_name() == "fill_target_win"; })) << *fill_.target_name();
  desk_->make_active(side_);

  auto result = fill_.paste("Hello");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.text, "fill_target_win");
  EXPECT_TRUE(target_->wait_for_text("Hello"));
}

// The desktop entry of the target's class names it, whatever else lies among
// the entries: a named pipe, bytes that are no text, an entry too large, one
// whose name is not UTF-8.
TEST_F(FillOnDesk, TheDesktopEntryOfTheTargetsClassNamesIt) {
  // Stands in place of the user's home, so only the entries written here can be found under it.
  quillmar::testing::TempHome home;
  const auto entries = home.root() / ".local/share/applications";
  std::filesystem::create_directories(entries);
  ASSERT_EQ(::mkfifo((entries / "a-pipe.desktop").c_str(), 0600), 0);
  // The length is given because the text begins with a NUL, which would otherwise end it at once:
  // 3 bytes, 15 for the heading, the written NUL and the literal's own make 20.
  quillmar::testing::write_file(entries / "binary.desktop", std::string("\0\xff\xfe[Desktop Entry]\0", 20));
  // Its class matches, so "Huge" would be the name if the size did not rule the file out. The
  // broken and hidden entries below match in the same way and must each be passed over for their
  // own reason.
  quillmar::testing::write_file(entries / "huge.desktop",
                                "[Desktop Entry]\nName=Huge\nStartupWMClass=Fill target\n" + std::string(70'000, '#'));
  quillmar::testing::write_file(entries / "broken.desktop", "[Desktop Entry]\nName=\xff\xfe\nStartupWMClass=Fill target\n");
  quillmar::testing::write_file(entries / "hidden.desktop", "[Desktop Entry]\nName=Gone\nStartupWMClass=Fill target\nHidden=true\n");
  quillmar::testing::write_file(entries / "other.desktop", "[Desktop Entry]\nName=Other\nStartupWMClass=Another\n");
  // The one entry that counts, with three traps: a Name in an action group ahead of the main one,
  // a carriage return after the name, and a class that differs from the window's in case.
  quillmar::testing::write_file(entries / "studio.desktop",
                                "[Desktop Action New]\nName=New window\n[Desktop Entry]\nName=Fill Target Studio\r\n"
                                "StartupWMClass=fill TARGET\n");
  // Points at a directory that is not created, so entries installed on the machine cannot name the
  // target.
  EnvironmentValue system_entries("XDG_DATA_DIRS");
  system_entries.set((home.root() / "none").c_str());

  fill_.watch(true);
  desk_->make_active(target_->window());
  ASSERT_TRUE(eventually([&] { return fill_.target_name() == "Fill Target Studio"; })) << fill_.target_name().value_or("(none)");
}

// A browser as the target, on a desktop whose window manager (the stand-in)
// answers activation: it is named by its class, not by its page's title, and
// the synthetic Ctrl+V reaches the page's focused textarea.
TEST_F(FillOnDesk, PastesIntoAChromiumTextareaNamedByItsClass) {
  quillmar::testing::TempHome home;  // no desktop entries but the suite's own
  EnvironmentValue system_entries("XDG_DATA_DIRS");
  system_entries.set((home.root() / "none").c_str());
  testing::ChromiumTarget chromium;
  fill_.watch(true);
  desk_->make_active(chromium.window());
  // A browser may take longer to start and settle than the small target program, hence ten seconds
  // instead of three.
  ASSERT_TRUE(eventually([&] { return fill_.target_name() == "Chromium"; }, 10s)) << fill_.target_name().value_or("(none)");
  desk_->make_active(side_);

  auto result = fill_.paste("Hello");
  EXPECT_TRUE(result.ok) << result.text;
  EXPECT_EQ(result.text, "Chromium");
  EXPECT_TRUE(chromium.wait_for_text("Hello"));
}

TEST_F(FillOnDesk, NothingRememberedGivesNoTarget) {
  // The window is in front and could take the keys, yet paste goes only to a window the watcher
  // has remembered.
  desk_->make_active(target_->window());  // never watched, so never remembered
  auto result = fill_.paste("Hello");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.text, code::no_target);
  EXPECT_EQ(fill_.target_name(), std::nullopt);
}

TEST_F(FillOnDesk, TargetThatHasExitedGivesNoTarget) {
  target_->copy("the user's words");
  remember_target();
  // With the watch off, no other window can take the target's place, so the answer comes from the
  // remembered window being gone. The clipboard is not checked afterwards, since the program that
  // reads it has ended.
  fill_.watch(false);
  target_->quit();

  auto result = fill_.paste("Hello");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.text, code::no_target);
  EXPECT_EQ(fill_.target_name(), std::nullopt);
}

// Both windows belong to this process, so only the role tells them apart. Asking for one and then
// the other rules out a choice by age or by what was last active.
TEST_F(FillOnDesk, ReturnBringsTheCallingWindowBack) {
  auto main_window = desk_->own_window("main");
  desk_->make_active(target_->window());

  fill_.return_to("side");
  EXPECT_TRUE(eventually([&] { return desk_->active_window() == side_; }));
  fill_.return_to("main");
  EXPECT_TRUE(eventually([&] { return desk_->active_window() == main_window; }));
}

TEST(FillWithoutKeys, IsNotTrustedAndPasteAsksForPermission) {
  quillmar::testing::OwnDisplay server(/*synthetic_keys=*/false);
  Fill fill;
  {
    EnvironmentValue display("DISPLAY");
    display.set(server.display().c_str());
    EXPECT_EQ(to_json(fill.status()), (framework::Json{{"trusted", false}, {"supported", true}}));
    // Nothing is remembered here either, so the answer also shows that the permission is checked
    // before the target.
    auto result = fill.paste("Hello");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, code::no_permission);
  }
  // Back on the test's display before that server goes away with our connection.
  EXPECT_TRUE(fill.status().trusted);
}

TEST(FillWithoutDisplay, IsUnsupportedAndPasteSaysSo) {
  struct Case {
    const char* what;
    const char* display;
    const char* wayland;
  };
  const Case cases[] = {
      {"no display at all", nullptr, nullptr},
      {"Wayland without X", nullptr, "wayland-0"},
      {"an X display nobody serves", ":4321", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both variables are set in every case, so the session the tests run in cannot leak into it.
    // Fill is made after them and finds only what the case describes.
    EnvironmentValue display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    display.set(c.display);
    wayland.set(c.wayland);
    Fill fill;
    EXPECT_EQ(to_json(fill.status()), (framework::Json{{"trusted", false}, {"supported", false}}));
    // No target is remembered, yet the answer is `unsupported`: the missing display is reported
    // first.
    auto result = fill.paste("Hello");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, code::unsupported);
    EXPECT_EQ(fill.target_name(), std::nullopt);
    fill.return_to("side");  // nothing to do, and no failure
  }
}

}  // namespace
}  // namespace quillmar::fill
