// The sidebar rail and the details panel: what is stored and what the
// window's width forces.
import { useCallback, useEffect, useState } from 'react';
import { useBodyClass } from '../kit/useBodyClass';
import { readStored, writeStored } from '../shell/storage';
import type { MainView } from '../window/shownView';

const RAIL_KEY = 'pq.sbRail';
const NARROW_QUERY = '(max-width: 1140px)';

export interface PanelState {
  pinned: boolean;
  hidden: boolean;
}

/** Hidden becomes pinned and shown; visible becomes hidden and unpinned. */
export function togglePanelState(visible: boolean): PanelState {
  return visible ? { pinned: false, hidden: true } : { pinned: true, hidden: false };
}

export function panelIsVisible(view: MainView, panel: PanelState, selectedTrackId: string | null): boolean {
  return view !== 'dash' && !panel.hidden && (panel.pinned || selectedTrackId !== null);
}

function narrowNow(): boolean {
  return typeof matchMedia === 'function' && matchMedia(NARROW_QUERY).matches;
}

export interface Rail {
  on: boolean;
  narrow: boolean;
  /** Flips the stored choice; a narrow window keeps the rail whatever is stored. */
  toggle(): void;
}

export function useRail(): Rail {
  const [stored, setStored] = useState(() => readStored(RAIL_KEY) === '1');
  const [narrow, setNarrow] = useState(narrowNow);
  useEffect(() => {
    const query = matchMedia(NARROW_QUERY);
    const follow = () => setNarrow(query.matches);
    query.addEventListener('change', follow);
    return () => query.removeEventListener('change', follow);
  }, []);
  const on = stored || narrow;
  useBodyClass('sb-rail', on);
  const toggle = useCallback(() => {
    setStored((was) => {
      writeStored(RAIL_KEY, was ? '0' : '1');
      return !was;
    });
  }, []);
  return { on, narrow, toggle };
}
