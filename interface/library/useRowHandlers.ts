// What a row does on a click, a check press, a key or a menu: one object
// that stays the same while the rows do, so scrolling re-renders no row for it.
import { useCallback, useMemo, useRef, type Dispatch, type KeyboardEvent, type SetStateAction } from 'react';
import { translate } from '../i18n';
import type { MenuPoint } from '../kit/ContextMenu';
import type { TrackStatus } from '../store/catalog/catalogTypes';
import { toggleRowSelection, type Picked } from './selection';
import type { RowHandlers } from './TrackRows';
import { useCheckStroke } from './useCheckStroke';

export interface RowHandlersInput {
  visibleIds: readonly string[];
  picked: Picked;
  setPicked: Dispatch<SetStateAction<Picked>>;
  /** The brush's armed status: opening a track is refused meanwhile. */
  armed: TrackStatus | null;
  justStroked(): boolean;
  noteStrokeEnd(): void;
  openTrack(id: string): void;
  toast(text: string): void;
  openMenu(id: string, at: MenuPoint): void;
  openDuplicates?(id: string): void;
  /** Focuses the row at an index of the visible ones. */
  focusRow(index: number): void;
  focusSearch(): void;
}

export function useRowHandlers(input: RowHandlersInput): RowHandlers {
  const latest = useRef(input);
  latest.current = input;
  const onOpen = useCallback((id: string) => {
    const now = latest.current;
    if (now.justStroked()) return;
    if (now.armed !== null) now.toast(translate('Brush is on. Turn it off to open a track.'));
    else now.openTrack(id);
  }, []);
  const onRowKey = useCallback(
    (id: string, event: KeyboardEvent<HTMLDivElement>) => {
      if (event.target !== event.currentTarget) return;
      const now = latest.current;
      const index = now.visibleIds.indexOf(id);
      if (event.key === 'Enter') {
        event.preventDefault();
        onOpen(id);
      } else if (event.key === 'ArrowDown') {
        event.preventDefault();
        now.focusRow(index + 1);
      } else if (event.key === 'ArrowUp') {
        event.preventDefault();
        if (index === 0) now.focusSearch();
        else now.focusRow(index - 1);
      } else if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
        event.preventDefault();
        const box = event.currentTarget.getBoundingClientRect();
        now.openMenu(id, { clientX: box.left + 24, clientY: box.bottom - 6 });
      }
    },
    [onOpen],
  );
  const onCheckPress = useCheckStroke({ armed: input.armed !== null, picked: input.picked, setPicked: input.setPicked, onStrokeEnd: input.noteStrokeEnd });
  const { visibleIds, setPicked } = input;
  return useMemo<RowHandlers>(
    () => ({
      onToggle: (id, shift) => {
        // The click that ends a check stroke or a paint stroke belongs to it.
        if (latest.current.justStroked()) return;
        setPicked((current) => toggleRowSelection(current, id, shift, visibleIds));
      },
      onCheckPress,
      onOpen,
      onMenu: (id, at) => latest.current.openMenu(id, at),
      onRowKey,
      onDuplicate: (id) => latest.current.openDuplicates?.(id),
    }),
    [visibleIds, setPicked, onCheckPress, onOpen, onRowKey],
  );
}
