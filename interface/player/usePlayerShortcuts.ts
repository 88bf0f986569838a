import { useEffect, useRef } from 'react';
import { throttleByKey } from '../shell/throttle';
import { matchPlayerKey } from './playerKeys';
import { playerStore } from './playerStore';

// Where Space belongs to the control itself. Library rows and board cards
// (which carry data-track-id) are buttons too, but Space plays their track.
const CONTROL =
  'button, a[href], input, select, textarea, summary, [contenteditable=""], [contenteditable="true"], ' +
  '[role="button"]:not([data-track-id]), [role="checkbox"], [role="switch"], [role="menuitem"], [role="option"], ' +
  '[role="tab"], [role="radio"]';
// Where the arrows move something else.
const TAKES_ARROWS =
  'input, select, textarea, [contenteditable=""], [contenteditable="true"], [role="slider"], [role="menu"], ' +
  '[role="menuitem"], [role="listbox"], [role="option"], [role="tablist"], [role="tab"], [role="radiogroup"], ' +
  '[role="tree"], [role="treeitem"], [role="grid"], [aria-expanded]';

function focusInside(selector: string): boolean {
  const focused = document.activeElement;
  return focused instanceof Element && focused !== document.body && focused.closest(selector) !== null;
}

/** The track of the Library row (or board card) that holds the focus. */
function focusedTrackId(): string | null {
  const focused = document.activeElement;
  return focused instanceof Element ? (focused.closest('[data-track-id]')?.getAttribute('data-track-id') ?? null) : null;
}

/**
 * The player's key commands on the window. The main window passes the
 * Library's selected track, which play-pause plays when nothing is loaded.
 */
export function usePlayerShortcuts(selectedTrack: () => string | null): void {
  const selected = useRef(selectedTrack);
  selected.current = selectedTrack;

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.defaultPrevented) return;
      const command = matchPlayerKey(event);
      if (!command) return;
      const state = playerStore.get();
      const current = state.trackId !== null && state.items.length > 0;
      switch (command) {
        case 'play-pause': {
          if (focusInside(CONTROL)) return;
          const row = focusedTrackId();
          if (row !== null && row !== state.trackId) void playerStore.playTrack(row);
          else if (current) void playerStore.toggle();
          else {
            const track = row ?? selected.current();
            if (track === null) return;
            void playerStore.playTrack(track);
          }
          break;
        }
        case 'seek-back':
        case 'seek-forward':
          if (!current || focusInside(TAKES_ARROWS)) return;
          playerStore.skip((command === 'seek-back' ? -1 : 1) * (event.shiftKey ? 15 : 5));
          break;
        case 'next-version':
        case 'prev-version':
          if (!current) return;
          playerStore.stepVersion(command === 'next-version' ? 1 : -1);
          break;
        case 'next-track':
        case 'prev-track':
          void playerStore.stepTrack(command === 'next-track' ? 1 : -1);
          break;
        case 'hide-player':
          if (!state.shown) return;
          throttleByKey('hide-player', () => playerStore.toggleHidden());
          break;
      }
      event.preventDefault();
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, []);
}
