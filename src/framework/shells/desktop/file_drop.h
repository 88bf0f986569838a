#pragma once
// Files dragged from the file manager onto a window. The web view stops being
// a drop target of its own, so the drop goes to the window, which reports it
// to the page as events "drag-enter" {paths, position}, "drag-over"
// {position}, "drag-drop" {paths, position} and "drag-leave" (null), the
// position in physical pixels from the window's top left corner.
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/json.h"

namespace quillmar::framework::desktop {

class FileDrop {
 public:
  using Emit = std::function<void(const std::string& event, const Json& payload)>;

  FileDrop(GtkWidget* window, GtkWidget* web_view, Emit emit);
  ~FileDrop();
  FileDrop(const FileDrop&) = delete;
  FileDrop& operator=(const FileDrop&) = delete;

 private:
  enum class Wanted { Nothing, Enter, Drop };

  static gboolean on_motion(GtkWidget*, GdkDragContext*, gint x, gint y, guint time, gpointer self);
  static void on_leave(GtkWidget*, GdkDragContext*, guint time, gpointer self);
  static gboolean on_drop(GtkWidget*, GdkDragContext*, gint x, gint y, guint time, gpointer self);
  static void on_data(GtkWidget*, GdkDragContext*, gint x, gint y, GtkSelectionData*, guint info, guint time,
                      gpointer self);
  static gboolean on_leave_settled(gpointer self);

  Json position(gint x, gint y) const;

  GtkWidget* window_;
  Emit emit_;
  bool inside_ = false;
  Wanted wanted_ = Wanted::Nothing;
  gint x_ = 0, y_ = 0;
  guint leave_source_ = 0;
};

}  // namespace quillmar::framework::desktop
