/*
 * Builds one top-level GTK window around one web view and ties both to the runtime. Script
 * messages from the view go to Runtime::receive under the current page, GTK signals become window
 * events, and each committed document replaces the page object, which ends the old one's
 * listeners. Closing, by whichever way, ends in the "destroy" signal, where the owner is told and
 * deletes the object. The signal handlers are static functions given `this` as a bare pointer, so
 * the destructor disconnects them before anything is torn down. Everything here belongs to the
 * main thread.
 */
#include "framework/shells/desktop/desktop_window.h"

#include "framework/shells/desktop/page_scheme.h"
#include "framework/shells/desktop/webkit_library.h"

namespace quillmar::framework::desktop {
namespace {

WebKitWebView* make_web_view(WebKitWebContext* web_context, WebKitUserContentManager* content, bool automated) {
  // Without the autoplay policy, play() and AudioContext.resume() stop
  // working a few seconds after the page loads.
  WebKitWebsitePolicies* policies = webkit::library().webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
  WebKitSettings* settings = webkit::library().webkit_settings_new_with_settings("javascript-can-access-clipboard", TRUE, nullptr);
  // The web context, content manager, policies and automation flag can be set only while the view
  // is constructed, hence one g_object_new with all of them.
  auto* view = static_cast<WebKitWebView*>(g_object_new(webkit::library().webkit_web_view_get_type(), "web-context", web_context, "user-content-manager",
                                            content, "website-policies", policies, "settings", settings,
                                            "is-controlled-by-automation", gboolean(automated), nullptr));
  // A new widget has a floating reference, which the first container would take over. Sinking it
  // makes it the caller's own, and the destructor of DesktopWindow gives it back.
  g_object_ref_sink(view);
  // The page's own background (index.html), painted before the first byte of
  // the page: the web view's default white would flash on every new window.
  const GdkRGBA page_background{0x0a / 255.0, 0x0a / 255.0, 0x09 / 255.0, 1.0};
  webkit::library().webkit_web_view_set_background_color(view, &page_background);
  // The view keeps its own references to both.
  g_object_unref(settings);
  g_object_unref(policies);
  return view;
}

void configure_window(GtkWindow* window, const WindowSpec& spec, const std::string& title) {
  gtk_window_set_title(window, title.c_str());
  // The label as the X11 window role, so that Fill can find our own windows.
  gtk_window_set_role(window, spec.label.c_str());
  gtk_window_set_default_size(window, spec.width, spec.height);
  // One limit is enough to set the hint; the other stays 0 and does not restrict: 400 by 0 limits
  // the width alone.
  if (spec.min_width > 0 || spec.min_height > 0) {
    GdkGeometry hints{};
    hints.min_width = spec.min_width;
    hints.min_height = spec.min_height;
    gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  }
  gtk_window_set_resizable(window, spec.resizable);
  gtk_window_set_decorated(window, spec.decorations);
  gtk_window_set_keep_above(window, spec.always_on_top);
  gtk_window_set_focus_on_map(window, spec.focus);
  if (spec.center) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
}

// Dark when the settings ask for it or when the theme's name says so, as "Adwaita-dark" does.
bool prefers_dark() {
  gboolean dark = FALSE;
  gchar* theme = nullptr;
  g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, "gtk-theme-name", &theme,
               nullptr);
  if (theme && g_str_has_suffix(theme, "-dark")) dark = TRUE;
  g_free(theme);
  return dark;
}

}  // namespace

// The window is held by a reference of its own besides GTK's, so window_ stays a valid pointer
// after GTK has destroyed the widget, until the destructor lets go. The handlers are connected
// before the load starts, so none of its signals is missed.
DesktopWindow::DesktopWindow(Runtime& runtime, WebKitWebContext* web_context, const WindowSpec& spec,
                             const PageIdentity& identity, bool automated, Destroyed on_destroyed)
    : runtime_(runtime),
      label_(spec.label),
      url_(spec.url),
      window_(GTK_WINDOW(g_object_ref(gtk_window_new(GTK_WINDOW_TOPLEVEL)))),
      content_(make_content_manager(identity)),
      on_destroyed_(std::move(on_destroyed)),
      always_on_top_(spec.always_on_top) {
  view_ = make_web_view(web_context, content_, automated);
  // The page's colour from the first frame, so a window shown before its page paints is not white.
  GdkRGBA background;
  // An empty or unreadable colour leaves the one make_web_view has set.
  if (!spec.background.empty() && gdk_rgba_parse(&background, spec.background.c_str()))
    webkit::library().webkit_web_view_set_background_color(view_, &background);
  g_signal_connect(content_, "script-message-received::ipc", G_CALLBACK(&DesktopWindow::on_script_message), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(&DesktopWindow::on_load_changed), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(&DesktopWindow::on_decide_policy), this);
  if (automated) g_signal_connect(view_, "close", G_CALLBACK(&DesktopWindow::on_view_close), this);
  // Gives the window a page from the start; on_load_changed replaces it once the document commits.
  new_page();
  // First, so that the web process starts while the window is being built.
  webkit::library().webkit_web_view_load_uri(view_, page_address(url_).c_str());

  configure_window(window_, spec, spec.title.empty() ? runtime.context().name : spec.title);
  column_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  // Packed from the end, so that a menu bar packed from the start later still lands above the
  // view.
  gtk_box_pack_end(GTK_BOX(column_), GTK_WIDGET(view_), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window_), column_);

  g_signal_connect(window_, "delete-event", G_CALLBACK(&DesktopWindow::on_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(&DesktopWindow::on_destroy), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(&DesktopWindow::on_state), this);
  g_signal_connect(window_, "notify::is-active", G_CALLBACK(&DesktopWindow::on_active), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(&DesktopWindow::on_configure), this);
  // After GTK's own handling: the web view has had the key and left it.
  g_signal_connect_after(window_, "key-press-event", G_CALLBACK(&DesktopWindow::on_key_left), this);
  drop_ = std::make_unique<FileDrop>(GTK_WIDGET(window_), GTK_WIDGET(view_),
                                     [this](const std::string& event, const Json& payload) {
                                       runtime_.emit(label_, event, payload);
                                     });
  if (spec.visible) {
    gtk_widget_show_all(GTK_WIDGET(window_));
  } else {
    // The contents are marked visible although the window is not: showing the window alone is then
    // enough.
    gtk_widget_show(column_);
    gtk_widget_show(GTK_WIDGET(view_));
  }
}

// The order matters. The drop handler and menu bar go while their widgets still exist, and the
// signals are disconnected before the window is destroyed, or "destroy" would call the owner again
// from inside this destructor. The references are dropped last, since the steps before still use
// the pointers.
DesktopWindow::~DesktopWindow() {
  drop_.reset();
  bar_.reset();
  g_signal_handlers_disconnect_by_data(window_, this);
  g_signal_handlers_disconnect_by_data(content_, this);
  g_signal_handlers_disconnect_by_data(view_, this);
  release_page();
  // When the deletion comes from on_destroy, GTK is already destroying the window and must not be
  // asked twice.
  if (!gtk_widget_in_destruction(GTK_WIDGET(window_))) gtk_widget_destroy(GTK_WIDGET(window_));
  g_object_unref(view_);
  g_object_unref(content_);
  g_object_unref(window_);
}

// gtk_widget_destroy sends no "delete-event", so the close request is reported by hand. The
// destroy then reaches on_destroy, where the owner deletes this object: no member may be touched
// after it.
void DesktopWindow::close() {
  GtkWidget* window = GTK_WIDGET(window_);
  runtime_.window_event(label_, WindowEvent::CloseRequested);
  gtk_widget_destroy(window);
}

void DesktopWindow::set_always_on_top(bool on) {
  // GTK 3 has no getter for this, so the value is kept for query; on_state corrects it when the
  // window manager changes it.
  always_on_top_ = on;
  gtk_window_set_keep_above(window_, on);
}

void DesktopWindow::start_dragging() {
  // Asked for from the page's mouse-down; the pointer is still where it was.
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window_)));
  gint x = 0, y = 0;
  gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
  // Button 1 is the left one. The position is in root coordinates, and no event is at hand to give
  // a time.
  gtk_window_begin_move_drag(window_, 1, x, y, GDK_CURRENT_TIME);
}

void DesktopWindow::toggle_maximize() {
  if (gtk_window_is_maximized(window_)) {
    gtk_window_unmaximize(window_);
  } else {
    gtk_window_maximize(window_);
  }
}

void DesktopWindow::toggle_fullscreen() {
  // state_ is what the last state event reported, not what was last asked for.
  if (state_ & GDK_WINDOW_STATE_FULLSCREEN) {
    gtk_window_unfullscreen(window_);
  } else {
    gtk_window_fullscreen(window_);
  }
}

void DesktopWindow::set_menu_bar(std::unique_ptr<MenuBar> bar) {
  // The old bar is destroyed before the new one is packed; null packs none.
  bar_ = std::move(bar);
  if (bar_) gtk_box_pack_start(GTK_BOX(column_), bar_->widget(), FALSE, FALSE, 0);
}

// GTK measures in logical pixels, the answer is in device pixels: 800 by 600 at scale 2 gives 1600
// by 1200.
Json DesktopWindow::physical_size(int width, int height) const {
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  return Json{{"width", width * scale}, {"height", height * scale}};
}

// Answers null for an unknown name, and for the outer size and both positions until the window has
// its GDK surface. The inner size is the web view's, so a menu bar is not counted; the outer size
// includes the window manager's frame.
Json DesktopWindow::query(const std::string& what) const {
  GtkWidget* widget = GTK_WIDGET(window_);
  GdkWindow* surface = gtk_widget_get_window(widget);
  const int scale = gtk_widget_get_scale_factor(widget);
  if (what == "inner_size") {
    return physical_size(gtk_widget_get_allocated_width(GTK_WIDGET(view_)),
                         gtk_widget_get_allocated_height(GTK_WIDGET(view_)));
  }
  if (what == "outer_size" || what == "outer_position") {
    if (!surface) return nullptr;
    GdkRectangle frame;
    gdk_window_get_frame_extents(surface, &frame);
    if (what == "outer_size") return physical_size(frame.width, frame.height);
    return Json{{"x", frame.x * scale}, {"y", frame.y * scale}};
  }
  if (what == "inner_position") {
    if (!surface) return nullptr;
    gint x = 0, y = 0;
    gdk_window_get_origin(surface, &x, &y);
    return Json{{"x", x * scale}, {"y", y * scale}};
  }
  if (what == "is_maximized") return gtk_window_is_maximized(window_) != FALSE;
  if (what == "is_fullscreen") return (state_ & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  if (what == "is_minimized") return (state_ & GDK_WINDOW_STATE_ICONIFIED) != 0;
  if (what == "is_focused") return gtk_window_is_active(window_) != FALSE;
  if (what == "is_visible") return gtk_widget_get_visible(widget) != FALSE;
  if (what == "is_always_on_top") return always_on_top_;
  if (what == "is_resizable") return gtk_window_get_resizable(window_) != FALSE;
  if (what == "is_decorated") return gtk_window_get_decorated(window_) != FALSE;
  if (what == "scale_factor") return scale;
  if (what == "title") return gtk_window_get_title(window_) ? gtk_window_get_title(window_) : "";
  if (what == "theme") return prefers_dark() ? "dark" : "light";
  return nullptr;
}

void DesktopWindow::new_page() {
  release_page();
  page_ = std::make_shared<WebViewPage>(label_, view_);
  runtime_.attach(page_);
}

// Detaching ends the page's listeners and menus in the runtime. Others may still hold the page
// object, as on_script_message does during a command, so it is also told to forget the view. Does
// nothing without a page.
void DesktopWindow::release_page() {
  if (!page_) return;
  runtime_.detach(page_.get());
  page_->forget_view();
  page_.reset();
}

gboolean DesktopWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* window = static_cast<DesktopWindow*>(self);
  // Nothing prevents the close: GTK destroys the window next.
  window->runtime_.window_event(window->label_, WindowEvent::CloseRequested);
  return FALSE;
}

void DesktopWindow::on_destroy(GtkWidget*, gpointer self) {
  auto* window = static_cast<DesktopWindow*>(self);
  // The owner deletes `window` in there, this function object with it.
  const Destroyed notify = window->on_destroyed_;
  // `window` is gone when this returns, so nothing may follow it.
  notify(*window);
}

gboolean DesktopWindow::on_state(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  auto* window = static_cast<DesktopWindow*>(self);
  window->state_ = event->new_window_state;
  // Looks at the changed bits first: an event about something else, such as maximizing, leaves the
  // value from set_always_on_top alone.
  if (event->changed_mask & GDK_WINDOW_STATE_ABOVE) {
    window->always_on_top_ = (event->new_window_state & GDK_WINDOW_STATE_ABOVE) != 0;
  }
  return FALSE;
}

void DesktopWindow::on_active(GObject*, GParamSpec*, gpointer self) {
  auto* window = static_cast<DesktopWindow*>(self);
  const bool active = gtk_window_is_active(window->window_);
  window->runtime_.window_event(window->label_, active ? WindowEvent::Focused : WindowEvent::Unfocused);
}

gboolean DesktopWindow::on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self) {
  auto* window = static_cast<DesktopWindow*>(self);
  // GTK sends this event for moves too: a window dragged about at 800 by 600 reports no resize.
  if (event->width != window->width_ || event->height != window->height_) {
    window->width_ = event->width;
    window->height_ = event->height;
    window->runtime_.window_event(window->label_, WindowEvent::Resized);
  }
  return FALSE;
}

void DesktopWindow::on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
  auto* window = static_cast<DesktopWindow*>(self);
  // Only our own pages get the bridge.
  if (!window->page_ || !is_page_address(webkit::library().webkit_web_view_get_uri(window->view_))) return;
  JSCValue* value = webkit::library().webkit_javascript_result_get_js_value(result);
  if (!webkit::library().jsc_value_is_string(value)) return;
  gchar* text = webkit::library().jsc_value_to_string(value);
  // A command may close this very window: hold the page, not the window.
  std::shared_ptr<Page> page = window->page_;
  // `window` may be deleted in here; only the locals are used afterwards.
  window->runtime_.receive(page, text);
  g_free(text);
}

gboolean DesktopWindow::on_key_left(GtkWidget*, GdkEventKey* event, gpointer self) {
  // WebKit hands a key the page did not handle back to the window, which
  // reaches this handler only when nothing in GTK took it either: only then
  // is it a menu accelerator.
  MenuBar* bar = static_cast<DesktopWindow*>(self)->bar_.get();
  // True stops the key here; without a bar it goes on unhandled.
  return bar && bar->activate_key(event);
}

void DesktopWindow::on_view_close(WebKitWebView*, gpointer self) {
  // Asked for by a WebDriver session (Close Window, or the session's end).
  static_cast<DesktopWindow*>(self)->close();
}

void DesktopWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // A new document is a new page: listeners and answers of the old one end.
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<DesktopWindow*>(self)->new_page();
}

// TRUE means the decision was made here, FALSE leaves it to WebKit. Requests for a new window are
// refused whatever their address, navigation is let through for page addresses alone, and other
// decisions, such as those on responses, are WebKit's.
gboolean DesktopWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                         gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit::library().webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  // The window stays on our pages; outside addresses open through the opener.
  WebKitNavigationAction* action =
      webkit::library().webkit_navigation_policy_decision_get_navigation_action(reinterpret_cast<WebKitNavigationPolicyDecision*>(decision));
  WebKitURIRequest* request = webkit::library().webkit_navigation_action_get_request(action);
  if (is_page_address(webkit::library().webkit_uri_request_get_uri(request))) return FALSE;
  webkit::library().webkit_policy_decision_ignore(decision);
  return TRUE;
}

}  // namespace quillmar::framework::desktop
