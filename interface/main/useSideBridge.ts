// The main window's side of the side window: opening and closing it in a
// mode, and the messages both ways while it is open.
import { useCallback, useEffect, useRef, useState } from 'react';
import { translate } from '../i18n';
import { callCommand, createWindow, emitEventTo, listenEvent } from '../shell/host';
import { writeStored } from '../shell/storage';
import type { CatalogState } from '../store/catalog/reloadCatalog';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import type { CatalogDb } from '../store/db/catalogDb';
import { setTrackStatus } from '../store/tracks/statuses';
import { recordUsageEvent } from '../shell/usageEvent';
import type { StatusPatch } from '../window/windowCommands';
import { packSideData, readSideSet, type FocusRequest } from '../side/sideData';
import type { SideMode } from '../shell/windowKind';

const SIDE = 'side';
const SHOW_AFTER_MS = 900;
// The host tells pages of no window's end: the side window's presence is asked again this often.
const PRESENCE_MS = 1500;
// The side window's page colour, shown before the page paints.
const SIDE_BACKGROUND = '#0a0a09';

const sideWindowCommand = (command: string) => callCommand(`plugin:window|${command}`, { label: SIDE });
const sideWindowOpen = async () => (await callCommand<string[]>('plugin:window|get_all_windows')).includes(SIDE);

export interface SideBridgeInputs {
  db: CatalogDb | null;
  catalog: CatalogState;
  catalogTracks: CatalogTrack[];
  selectedTrackId: string | null;
  patchStatuses(patch: StatusPatch): void;
  flash(message: string): void;
  openSettingsTab(tab: string): void;
}

export interface SideBridge {
  mode: SideMode | null;
  toggleSideWindow(mode: SideMode): void;
  focusListInSide(listId: string): void;
}

export function useSideBridge(inputs: SideBridgeInputs): SideBridge {
  const { catalog, catalogTracks, selectedTrackId, flash } = inputs;
  const [mode, setMode] = useState<SideMode | null>(null);
  const [dataVersion, setDataVersion] = useState(0);
  const [focusRequest, setFocusRequest] = useState<FocusRequest | null>(null);
  // A window still loading its page is not there yet: only one seen since it opened can be gone.
  const seen = useRef(false);
  const latest = useRef(inputs);
  latest.current = inputs;

  // A side window open before this page started is the Focus window.
  useEffect(() => {
    sideWindowOpen()
      .then((open) => {
        if (!open) return;
        seen.current = true;
        setMode((was) => was ?? 'focus');
      })
      .catch(() => {});
  }, []);

  useEffect(() => {
    if (mode === null) return;
    const timer = setInterval(() => {
      sideWindowOpen()
        .then((open) => {
          if (open) seen.current = true;
          else if (seen.current) setMode(null);
        })
        .catch(() => {});
    }, PRESENCE_MS);
    return () => clearInterval(timer);
  }, [mode]);

  useEffect(() => {
    const stops = [
      listenEvent('side:hello', () => {
        seen.current = true;
        setDataVersion((version) => version + 1);
        void sideWindowCommand('show').catch(() => {});
      }),
      listenEvent('side:edit-you', () => latest.current.openSettingsTab('you')),
      listenEvent('side:set', async (event) => {
        const set = readSideSet(event.payload);
        const handle = latest.current.db;
        try {
          if (!set || !handle) throw new Error('not a status change');
          await setTrackStatus(handle, set.trackId, set.platformId, set.status);
          latest.current.patchStatuses({ trackIds: [set.trackId], platformIds: [set.platformId], status: set.status });
        } catch {
          latest.current.flash(translate('Couldn’t set that status. Nothing was changed.'));
          setDataVersion((version) => version + 1);
        }
      }),
    ];
    return () => stops.forEach((stop) => void stop.then((unlisten) => unlisten()));
  }, []);

  useEffect(() => {
    if (mode === null) return;
    const data = packSideData({
      mode,
      tracks: catalogTracks,
      lists: catalog.lists,
      listPlatformMap: catalog.listPlatformMap,
      platforms: catalog.platforms,
      releases: catalog.releases,
      releaseLinks: catalog.releaseLinks,
      selectedTrackId,
      focusRequest,
    });
    emitEventTo(SIDE, 'side:data', data).catch((error: unknown) => console.warn('side data:', error));
  }, [mode, catalogTracks, catalog.lists, catalog.listPlatformMap, catalog.platforms, catalog.releases, catalog.releaseLinks, selectedTrackId, focusRequest, dataVersion]);

  const openIn = useCallback(
    async (next: SideMode) => {
      recordUsageEvent('side_window', { mode: next });
      if (await sideWindowOpen()) await sideWindowCommand('set_focus');
      else {
        seen.current = false;
        await createWindow({
          label: SIDE,
          url: `index.html?window=side&mode=${next}`,
          title: 'Quillmar',
          width: 360,
          height: 640,
          minWidth: 280,
          minHeight: 280,
          visible: false,
          alwaysOnTop: true,
          backgroundColor: SIDE_BACKGROUND,
        });
      }
      setMode(next);
      setTimeout(() => void sideWindowCommand('show').catch(() => {}), SHOW_AFTER_MS);
    },
    [],
  );

  const toggleSideWindow = useCallback(
    (next: SideMode) => {
      const run = mode === next ? sideWindowCommand('close').then(() => setMode(null)) : openIn(next);
      run.catch((error: unknown) => flash(translate('Couldn’t open that window — {error}', { error: String(error) })));
    },
    [mode, openIn, flash],
  );

  const focusListInSide = useCallback(
    (listId: string) => {
      writeStored('pq.focusList', listId);
      setFocusRequest({ listId, n: Date.now() });
      if (mode !== 'focus') toggleSideWindow('focus');
    },
    [mode, toggleSideWindow],
  );

  return { mode, toggleSideWindow, focusListInSide };
}
