// The player's track among the Library's rows: each row's play state, the
// header chip's direction while the row is out of view, and showing the row.
import { useCallback, useEffect, useRef, useState, type RefObject } from 'react';
import { usePlayerState } from '../player/usePlayerState';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import { chipDirection, type ChipDirection } from './nowPlaying';
import type { RowPlayer } from './RowPlayButton';
import type { RowWindow } from './virtualRows';

const rowSelector = (id: string) => `.track-row[data-track-id="${CSS.escape(id)}"]`;

export function useNowPlaying(list: RefObject<HTMLElement | null>, rows: readonly CatalogTrack[], window: RowWindow, pitch: () => number) {
  const nowId = usePlayerState((state) => state.trackId);
  const playing = usePlayerState((state) => state.playing);
  const index = nowId === null ? -1 : rows.findIndex((track) => track.id === nowId);
  const [direction, setDirection] = useState<ChipDirection | null>(null);
  const where = useRef({ index, start: window.start, id: nowId });
  where.current = { index, start: window.start, id: nowId };
  /** Whether the playing row was in view at the last look. */
  const inView = useRef(false);

  const look = useCallback(() => {
    const element = list.current;
    const { index: at, start, id } = where.current;
    if (!element || id === null) {
      inView.current = false;
      setDirection(null);
      return;
    }
    const row = element.querySelector<HTMLElement>(rowSelector(id));
    const next = chipDirection({ index: at, start, row: row?.getBoundingClientRect() ?? null, list: element.getBoundingClientRect() });
    inView.current = at >= 0 && next === null;
    setDirection(next);
  }, [list]);

  /** Scrolls the playing row into view; rows outside the window are jumped near first. */
  const show = useCallback(
    (block: ScrollLogicalPosition) => {
      const element = list.current;
      const { index: at, id } = where.current;
      if (!element || id === null || at < 0) return;
      const row = element.querySelector<HTMLElement>(rowSelector(id));
      if (row) {
        row.scrollIntoView({ block });
        return;
      }
      element.scrollTop = Math.max(0, at * pitch() - element.clientHeight / 2);
      requestAnimationFrame(() => requestAnimationFrame(() => element.querySelector<HTMLElement>(rowSelector(id))?.scrollIntoView({ block })));
    },
    [list, pitch],
  );

  // The list follows a new playing track when the one before was in view.
  const shown = useRef(nowId);
  useEffect(() => {
    if (shown.current === nowId) return;
    const follow = inView.current;
    shown.current = nowId;
    if (follow && nowId !== null) show('nearest');
  }, [nowId, show]);

  useEffect(look, [look, index, window, nowId]);

  // The list element comes and goes with the rows (an empty catalogue shows the start screen).
  const hasRows = rows.length > 0;
  useEffect(() => {
    const element = list.current;
    if (!element) return;
    let frame: number | null = null;
    const later = () => {
      if (frame === null) frame = requestAnimationFrame(() => {
        frame = null;
        look();
      });
    };
    element.addEventListener('scroll', later, { passive: true });
    globalThis.addEventListener('resize', later);
    return () => {
      element.removeEventListener('scroll', later);
      globalThis.removeEventListener('resize', later);
      if (frame !== null) cancelAnimationFrame(frame);
    };
  }, [list, look, hasRows]);

  // The same function while the player's track and state stay, so the rows need not re-render.
  const rowPlayer = useCallback(
    (track: CatalogTrack): RowPlayer | null => {
      if (track.id === nowId) return playing ? 'playing' : 'paused';
      return track.playable ? 'can' : null;
    },
    [nowId, playing],
  );
  const title = index >= 0 ? rows[index].title : '';
  return { direction: index >= 0 ? direction : null, title, show, rowPlayer };
}
