// The web view's own context menu (Reload, Inspect…) makes no sense in a
// desktop tool; it stays only where it edits text.

const NOT_TEXT_INPUTS = new Set(['checkbox', 'radio']);

/** True for the places that keep the web view's menu: text inputs, text areas, editable content. */
export function keepsPageContextMenu(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  const field = target.closest('input, textarea, [contenteditable]');
  if (field instanceof HTMLInputElement) return !NOT_TEXT_INPUTS.has(field.type);
  if (field instanceof HTMLTextAreaElement) return true;
  return field instanceof HTMLElement && field.isContentEditable;
}

/** Installs the page-wide guard once; components still open their own menus. */
export function suppressPageContextMenu(): void {
  window.addEventListener('contextmenu', (event) => {
    if (!keepsPageContextMenu(event.target)) event.preventDefault();
  });
}
