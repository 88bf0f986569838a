// Where the context menu and its submenus sit: beside the pointer or the
// parent item, turned around at the window's edges, never nearer than the
// margin to any edge.

export const MENU_MARGIN = 8;
const MIN_MAX_HEIGHT = 88;

export interface Size {
  width: number;
  height: number;
}

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface Placement {
  left: number;
  top: number;
  maxHeight: number;
}

export function menuMaxHeight(view: Size): number {
  return Math.max(MIN_MAX_HEIGHT, view.height - 2 * MENU_MARGIN);
}

function clampInto(start: number, length: number, room: number): number {
  return Math.max(MENU_MARGIN, Math.min(start, room - MENU_MARGIN - length));
}

/** The top panel at the pointer: left edge at x (right edge with alignEnd), upward when there is no room below. */
export function placeMenu(x: number, y: number, menu: Size, view: Size, alignEnd = false): Placement {
  const maxHeight = menuMaxHeight(view);
  const height = Math.min(menu.height, maxHeight);
  let left = alignEnd ? x - menu.width : x;
  if (left + menu.width > view.width - MENU_MARGIN) left = x - menu.width;
  let top = y;
  if (y + height > view.height - MENU_MARGIN) {
    top = y - height >= MENU_MARGIN ? y - height : view.height - MENU_MARGIN - height;
  }
  return { left: clampInto(left, menu.width, view.width), top: clampInto(top, height, view.height), maxHeight };
}

/** A submenu beside its item: just inside the item's right edge, or on the left when the right has no room. */
export function placeSubmenu(item: Box, menu: Size, view: Size): Placement {
  const maxHeight = menuMaxHeight(view);
  const height = Math.min(menu.height, maxHeight);
  let left = item.right - 4;
  if (left + menu.width > view.width - MENU_MARGIN) left = item.left - menu.width + 4;
  return { left: clampInto(left, menu.width, view.width), top: clampInto(item.top - 5, height, view.height), maxHeight };
}
