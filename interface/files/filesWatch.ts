// The main window's watch over its tracks' files: a full check at start and
// when a music folder's drive comes or goes, a light one when only track
// folders' drives do or when the window comes to the front after a minute.
import { listenEvent, currentWindow } from '../shell/host';
import { uiLog } from '../shell/uiLog';
import type { VolumeOut } from '../scan/records';
import type { CatalogDb } from '../store/db/catalogDb';
import { loadPlaces } from '../store/files/places';
import { loadTrackFileRefs } from '../store/files/trackFilesRefs';
import { notifyDisksChanged } from './disksChanged';
import { mountedVolumes } from './hostFiles';
import { rereadLinkedTracks, type Reread } from './rereadLinkedTracks';
import { requestFilesCheck, type FilesChanged } from './runFilesCheck';
import { volumesChangeScope } from './volumesChangeScope';

/** The least time between two checks on focus. */
export const FOCUS_CHECK_MS = 60_000;

export interface FilesWatchOptions {
  db: CatalogDb;
  onChanged: FilesChanged;
  onReread: (reread: Reread) => void;
  /** The window's focus changes; the page's own window by default. */
  focus?: { onFocusChanged(handler: (focused: boolean) => void): () => void };
  now?: () => number;
}

/** Starts the watch; returns the function that stops it. */
export function startFilesWatch({ db, onChanged, onReread, focus = currentWindow(), now = Date.now }: FilesWatchOptions): () => void {
  let lastFocusCheck = now();
  let stopped = false;
  let logged = false;
  let knownVolumes: VolumeOut[] | null = null;
  let eventSeen = false;
  const isLive = () => !stopped;
  const fail = (error: unknown) => {
    if (logged) return;
    logged = true;
    uiLog('warn', `files check: ${error instanceof Error ? error.message : String(error)}`);
  };
  const check = (full: boolean) =>
    requestFilesCheck(db, full, onChanged, isLive)
      .then(async () => {
        if (stopped) return;
        notifyDisksChanged();
        await rereadLinkedTracks(db, onReread, isLive);
      })
      .catch(fail);

  void check(true);
  mountedVolumes()
    .then((volumes) => {
      if (!eventSeen) knownVolumes = volumes;
    })
    .catch(fail);

  const onVolumes = async () => {
    notifyDisksChanged();
    const volumes = await mountedVolumes();
    eventSeen = true;
    const before = knownVolumes;
    knownVolumes = volumes;
    if (stopped) return;
    if (before === null) {
      void check(true);
      return;
    }
    const [places, tracks] = await Promise.all([loadPlaces(db), loadTrackFileRefs(db)]);
    const paths = tracks.flatMap((track) => [track.folderPath, track.projectFolder, track.projectFile, track.stemsFolder]).filter((path) => path !== null);
    const scope = volumesChangeScope(before, volumes, places, paths);
    if (scope !== null && !stopped) void check(scope === 'full');
  };
  const unlistenVolumes = listenEvent('volumes-changed', () => {
    onVolumes().catch(fail);
  });
  unlistenVolumes.catch(fail);
  const unlistenFocus = focus.onFocusChanged((focused) => {
    if (!focused || stopped || now() - lastFocusCheck < FOCUS_CHECK_MS) return;
    lastFocusCheck = now();
    void check(false);
  });

  return () => {
    stopped = true;
    unlistenFocus();
    void unlistenVolumes.then((unlisten) => unlisten(), () => undefined);
  };
}
