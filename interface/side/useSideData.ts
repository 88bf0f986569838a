// The side window's copy of what the main window sends: the last "side:data"
// unpacked, with status changes made here shown at once.
import { useCallback, useEffect, useState } from 'react';
import { emitEventTo, listenEvent } from '../shell/host';
import { unpackSideData, type PackedSideData, type SideData, type SideSet } from './sideData';

const looksPacked = (payload: unknown): payload is PackedSideData =>
  !!payload && typeof payload === 'object' && Array.isArray((payload as PackedSideData).tracks);

export interface SideDataState {
  data: SideData | null;
  /** Shows a status here at once and asks the main window to store it. */
  setStatus(set: SideSet): void;
}

export function useSideData(): SideDataState {
  const [data, setData] = useState<SideData | null>(null);

  useEffect(() => {
    let active = true;
    const stop = listenEvent('side:data', ({ payload }) => {
      if (active && looksPacked(payload)) setData(unpackSideData(payload));
    });
    // Once listening, the main window may send.
    stop.then(() => (active ? emitEventTo('main', 'side:hello') : undefined)).catch((error: unknown) => console.warn('side window:', error));
    return () => {
      active = false;
      void stop.then((unlisten) => unlisten()).catch(() => {});
    };
  }, []);

  const setStatus = useCallback((set: SideSet) => {
    setData((was) => {
      if (!was) return was;
      const tracks = was.tracks.map((track) =>
        track.id === set.trackId ? { ...track, statusByPlatform: { ...track.statusByPlatform, [set.platformId]: set.status } } : track,
      );
      return { ...was, tracks };
    });
    emitEventTo('main', 'side:set', set).catch((error: unknown) => console.warn('side set:', error));
  }, []);

  return { data, setStatus };
}
