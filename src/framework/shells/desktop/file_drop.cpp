/*
 * Turns GTK's drag signals on a window into the events drag-enter, drag-over, drag-leave and
 * drag-drop. GTK hands over the dragged paths on request, so on_motion and on_drop note in wanted_
 * what the data is for and ask for it, and on_data then sends the matching event. inside_ marks a
 * drag that has come in, and leave_source_ holds a leave that is not yet confirmed.
 */
#include "framework/shells/desktop/file_drop.h"

namespace quillmar::framework::desktop {
namespace {

std::vector<std::string> local_paths(GtkSelectionData* data) {
  std::vector<std::string> paths;
  gchar** uris = gtk_selection_data_get_uris(data);
  for (gchar** uri = uris; uri && *uri; ++uri) {
    if (gchar* path = g_filename_from_uri(*uri, nullptr, nullptr)) {
      paths.emplace_back(path);
      g_free(path);
    }
  }
  g_strfreev(uris);
  return paths;
}

}  // namespace

FileDrop::FileDrop(GtkWidget* window, GtkWidget* web_view, Emit emit) : window_(window), emit_(std::move(emit)) {
  // The web view would otherwise take the drag before the window sees it.
  gtk_drag_dest_unset(web_view);
  // No default handling is asked for, so the handlers below must set the status, request the data
  // and finish the drop themselves.
  gtk_drag_dest_set(window_, GtkDestDefaults(0), nullptr, 0, GDK_ACTION_COPY);
  gtk_drag_dest_add_uri_targets(window_);
  g_signal_connect(window_, "drag-motion", G_CALLBACK(&FileDrop::on_motion), this);
  g_signal_connect(window_, "drag-leave", G_CALLBACK(&FileDrop::on_leave), this);
  g_signal_connect(window_, "drag-drop", G_CALLBACK(&FileDrop::on_drop), this);
  g_signal_connect(window_, "drag-data-received", G_CALLBACK(&FileDrop::on_data), this);
}

FileDrop::~FileDrop() {
  // A pending idle call would otherwise run on a deleted object.
  if (leave_source_) g_source_remove(leave_source_);
  g_signal_handlers_disconnect_by_data(window_, this);
}

// GTK counts in logical pixels, the events in physical ones: at scale 2, (100, 40) becomes (200,
// 80).
Json FileDrop::position(gint x, gint y) const {
  const int scale = gtk_widget_get_scale_factor(window_);
  return Json{{"x", x * scale}, {"y", y * scale}};
}

gboolean FileDrop::on_motion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer data) {
  auto* self = static_cast<FileDrop*>(data);
  const GdkAtom target = gtk_drag_dest_find_target(widget, context, nullptr);
  if (target == GDK_NONE) {
    gdk_drag_status(context, GdkDragAction(0), time);
    return TRUE;
  }
  gdk_drag_status(context, GDK_ACTION_COPY, time);
  self->x_ = x;
  self->y_ = y;
  if (self->leave_source_) {
    // Still inside: the leave seen a moment ago was GTK's own, before a move.
    g_source_remove(self->leave_source_);
    self->leave_source_ = 0;
  }
  if (!self->inside_) {
    self->inside_ = true;
    // The paths are only known once the data is asked for; enter follows it.
    self->wanted_ = Wanted::Enter;
    gtk_drag_get_data(widget, context, target, time);
  } else if (self->wanted_ == Wanted::Nothing) {
    // Held back while the enter data is pending, so drag-over does not come before drag-enter. The
    // position stored above goes out with the enter instead.
    self->emit_("drag-over", Json{{"position", self->position(x, y)}});
  }
  return TRUE;
}

void FileDrop::on_leave(GtkWidget*, GdkDragContext*, guint, gpointer data) {
  auto* self = static_cast<FileDrop*>(data);
  // GTK also sends a leave right before a drop: wait a turn to tell them apart.
  if (self->inside_ && !self->leave_source_) self->leave_source_ = g_idle_add(&FileDrop::on_leave_settled, self);
}

gboolean FileDrop::on_leave_settled(gpointer data) {
  auto* self = static_cast<FileDrop*>(data);
  // The source ends on return, so its id must not be kept for a later g_source_remove.
  self->leave_source_ = 0;
  if (self->inside_ && self->wanted_ != Wanted::Drop) {
    self->inside_ = false;
    // Paths that arrive late for an enter already left are then ignored by on_data.
    self->wanted_ = Wanted::Nothing;
    self->emit_("drag-leave", Json(nullptr));
  }
  return G_SOURCE_REMOVE;
}

gboolean FileDrop::on_drop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer data) {
  auto* self = static_cast<FileDrop*>(data);
  const GdkAtom target = gtk_drag_dest_find_target(widget, context, nullptr);
  if (target == GDK_NONE) return FALSE;
  self->x_ = x;
  self->y_ = y;
  self->wanted_ = Wanted::Drop;
  gtk_drag_get_data(widget, context, target, time);
  return TRUE;
}

void FileDrop::on_data(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* selection, guint, guint time,
                       gpointer data) {
  auto* self = static_cast<FileDrop*>(data);
  const auto paths = local_paths(selection);
  const Wanted wanted = self->wanted_;
  self->wanted_ = Wanted::Nothing;
  if (wanted == Wanted::Enter) {
    self->emit_("drag-enter", Json{{"paths", paths}, {"position", self->position(self->x_, self->y_)}});
  } else if (wanted == Wanted::Drop) {
    self->inside_ = false;
    if (paths.empty()) {
      self->emit_("drag-leave", Json(nullptr));  // nothing local to hand over
    } else {
      self->emit_("drag-drop", Json{{"paths", paths}, {"position", self->position(self->x_, self->y_)}});
    }
    // Finishing belongs to a drop, not to the data fetched for an enter. The FALSE tells the
    // source not to delete its files.
    gtk_drag_finish(context, !paths.empty(), FALSE, time);
  }
}

}  // namespace quillmar::framework::desktop
