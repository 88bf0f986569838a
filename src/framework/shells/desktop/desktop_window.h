#pragma once
// One desktop window: a GTK window holding a WebKit web view on the shared web
// context, its page attached to the runtime. Window events go to the runtime;
// its destruction goes to the owner through `on_destroyed`.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/runtime.h"
#include "framework/shells/desktop/file_drop.h"
#include "framework/shells/desktop/menu_bar.h"
#include "framework/shells/desktop/web_view_page.h"

namespace quillmar::framework::desktop {

class DesktopWindow {
 public:
  using Destroyed = std::function<void(DesktopWindow&)>;

  // Builds the window from `spec` and starts loading its page (spec.url)
  // from the page scheme. An `automated` window's view is controlled by
  // automation, and a WebDriver session closing it closes the window.
  DesktopWindow(Runtime& runtime, WebKitWebContext* web_context, const WindowSpec& spec,
                const PageIdentity& identity, bool automated, Destroyed on_destroyed);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  const std::string& label() const { return label_; }
  GtkWindow* gtk_window() const { return window_; }
  WebKitWebView* web_view() const { return view_; }

  // The same as the close button: the close request, then the window goes.
  // `this` is gone when it returns.
  void close();
  void present() { gtk_window_present(window_); }
  void show() { gtk_widget_show(GTK_WIDGET(window_)); }
  void set_always_on_top(bool on);
  void start_dragging();
  void toggle_maximize();
  // A read-only query of the window command set; null when unknown.
  Json query(const std::string& what) const;
  // Lets go of the page: the runtime forgets it and nothing more is sent.
  void release_page();
  void toggle_fullscreen();
  // Puts the bar above the page, replacing the one there (null: none).
  void set_menu_bar(std::unique_ptr<MenuBar> bar);
  MenuBar* menu_bar() const { return bar_.get(); }

 private:
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static gboolean on_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static void on_active(GObject*, GParamSpec*, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self);
  static void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
  static void on_view_close(WebKitWebView*, gpointer self);
  static gboolean on_key_left(GtkWidget*, GdkEventKey* event, gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);

  void new_page();
  Json physical_size(int width, int height) const;

  Runtime& runtime_;
  std::string label_;
  std::string url_;
  GtkWindow* window_;
  GtkWidget* column_;  // the menu bar above the web view
  WebKitWebView* view_;
  WebKitUserContentManager* content_;
  std::shared_ptr<WebViewPage> page_;
  std::unique_ptr<FileDrop> drop_;
  std::unique_ptr<MenuBar> bar_;
  Destroyed on_destroyed_;
  GdkWindowState state_ = GdkWindowState(0);
  bool always_on_top_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace quillmar::framework::desktop
