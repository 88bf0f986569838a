// The modal "Moved folders" window: reads the folders to search, matches the
// moved tracks to them and relinks the chosen ones.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { joinList, translate } from '../../i18n';
import { folderDisplayName } from '../../card/files/locationTrails';
import type { MoveGroup } from '../../kit/movedFolderReview';
import { chosenOptions } from '../../kit/movedFolderReview';
import { useLeaveGuard } from '../../kit/useLeaveGuard';
import { DialogFrame, DialogTitle } from '../../kit/DialogFrame';
import { isPathWithin, parentDir } from '../../scan/paths';
import type { PlaceIndexOut } from '../../scan/records';
import { listenEvent } from '../../shell/host';
import type { CatalogDb } from '../../store/db/catalogDb';
import { loadPlaces, type MusicFolder } from '../../store/files/places';
import { loadTrackFileRefs } from '../../store/files/trackFilesRefs';
import type { UndoCommands } from '../../store/undo/undoCommands';
import type { RelinkSource } from '../../window/dialogs';
import { withDisksChanged } from '../disksChanged';
import { indexPlace, pathsExist, readCutMessage } from '../hostFiles';
import { isFilesMoved } from '../movedTracks';
import { placeIndexes } from '../placeIndexes';
import { buildFileLookup } from './fileLookup';
import { findMovedFolders, type MoveProposal } from './findMovedFolders';
import { makePathTrail } from './pathTrail';
import { relinkTracks } from './relinkTracks';
import { RelinkView } from './RelinkView';
import './movedFolders.css';

export interface RelinkDialogProps {
  db: CatalogDb;
  source: RelinkSource;
  onClose(): void;
  onChanged(): void;
  onScheduleUndo: UndoCommands['scheduleUndo'];
  onFlash(message: string): void;
  onFindFiles?: () => void;
  initialGroup?: MoveGroup;
}

interface Looked {
  rows: MoveProposal[];
  places: MusicFolder[];
}

const underAny = (path: string, indexes: readonly PlaceIndexOut[]) => indexes.some((index) => isPathWithin(path, index.root));

/**
 * The indexes to match against, with the music folders and tracks. Reads the
 * folder (source "folder"), adds cached indexes of music folders that hold a
 * track to relink and still exist, and reads the tracks' own folders that no
 * index covers (a failure of one is ignored). Rejects with the read's error.
 */
async function lookForMoves(db: CatalogDb, source: RelinkSource, onMatching: () => void): Promise<Looked> {
  const indexes: PlaceIndexOut[] = source.kind === 'read' ? [...source.indexes] : [await indexPlace(source.path)];
  onMatching();
  const [places, tracks] = await Promise.all([loadPlaces(db), loadTrackFileRefs(db)]);
  const also = new Set(source.kind === 'folder' ? (source.also ?? []) : []);
  const relinking = tracks.filter((track) => isFilesMoved(track) || also.has(track.id));
  const folders = relinking.flatMap((track) => (track.folderPath ? [track.folderPath] : []));
  const cached = placeIndexes();
  const more = places.filter(
    (place) => !underAny(place.path, indexes) && cached.has(place.path) && folders.some((folder) => isPathWithin(folder, place.path)),
  );
  const exists = await pathsExist(more.map((place) => place.path)).catch(() => new Map<string, boolean>());
  for (const place of more) if (exists.get(place.path) === true) indexes.push(cached.get(place.path)!);
  for (const track of relinking) {
    const projectFolder = track.projectFolder ?? (track.projectFile ? parentDir(track.projectFile) : null);
    for (const folder of [projectFolder, track.folderPath]) {
      if (folder && !underAny(folder, indexes)) {
        const index = await indexPlace(folder).catch(() => null);
        if (index) indexes.push(index);
      }
    }
  }
  return { rows: findMovedFolders(tracks, buildFileLookup(indexes), also), places };
}

export function RelinkDialog(props: RelinkDialogProps) {
  const { db, source, onClose } = props;
  const folderName = source.kind === 'folder' ? folderDisplayName(source.path) : '';
  const [progress, setProgress] = useState<string>(
    source.kind === 'folder' ? translate('Looking in {name}…', { name: folderName }) : translate('Matching folders to tracks…'),
  );
  const [looked, setLooked] = useState<Looked | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [choices, setChoices] = useState<Record<string, number>>({});
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    let live = true;
    let unlisten: (() => void) | null = null;
    void (async () => {
      if (source.kind === 'folder') {
        const stop = await listenEvent<{ done: number; root: string }>('place-index-progress', (event) => {
          if (live && event.payload.root === source.path) {
            setProgress(translate('Looking in {name}… {n} audio files read', { name: folderName, n: event.payload.done }));
          }
        }).catch(() => null);
        if (!live) stop?.();
        else unlisten = stop;
      }
      try {
        const found = await lookForMoves(db, source, () => live && setProgress(translate('Matching folders to tracks…')));
        if (live) setLooked(found);
      } catch (failure) {
        console.error('relink: looking', failure);
        if (!live) return;
        setError(
          readCutMessage(failure) ??
            (source.kind === 'folder'
              ? translate('Couldn’t read “{name}”. Check the drive is connected, then try again.', { name: folderName })
              : translate('Couldn’t match the folders. Try again.')),
        );
      } finally {
        unlisten?.();
        unlisten = null;
      }
    })();
    return () => {
      live = false;
      unlisten?.();
    };
  }, [db, source, folderName]);

  const rows = looked?.rows ?? null;
  const chosen = useMemo(() => (rows ? chosenOptions(rows, choices) : []), [rows, choices]);
  const trail = useMemo(() => {
    const paths = (rows ?? []).flatMap((row) => row.options.flatMap((option) => [option.to, option.projectFile ?? '', option.stemsFolder ?? ''])).filter(Boolean);
    return makePathTrail(paths, looked?.places ?? []);
  }, [rows, looked]);
  const picked = Object.values(choices).some((choice) => choice >= 0);

  const { requestClose, nudging, nudge } = useLeaveGuard({
    dirty: picked,
    busy: saving,
    title: translate('Leave without relinking?'),
    message: translate('The folders you picked are not relinked.'),
    note: translate('Your catalog and your drives are not changed.'),
    confirmLabel: translate('Leave'),
    cancelLabel: translate('Keep choosing'),
    close: onClose,
  });

  const relink = useCallback(async () => {
    setSaving(true);
    await relinkTracks(
      { db, onChanged: withDisksChanged(props.onChanged), scheduleUndo: props.onScheduleUndo, flash: props.onFlash },
      chosen.map((move) => move.option),
    );
    onClose();
  }, [db, chosen, props.onChanged, props.onScheduleUndo, props.onFlash, onClose]);

  const where =
    source.kind === 'read'
      ? (source.where ?? translate('on {names}', { names: joinList(source.names) }))
      : translate('in {name}', { name: folderName });

  return (
    <DialogFrame
      className={`relink-dialog${nudging ? ' is-nudging' : ''}`}
      keys={{ onEscape: () => void requestClose() }}
      onScrimPress={nudge}
    >
      <header className="relink-header">
        <DialogTitle>{translate('Moved folders')}</DialogTitle>
        <button type="button" className="kit-button" onClick={() => void requestClose()} disabled={saving}>
          {translate('Close')}
        </button>
      </header>
      <RelinkView
        rows={rows}
        choices={choices}
        onChoose={(id, index) => setChoices((was) => ({ ...was, [id]: index }))}
        progress={progress}
        error={error}
        trail={trail}
        where={where}
        saving={saving}
        onCancel={() => void requestClose()}
        onRelink={() => void relink()}
        onFindFiles={props.onFindFiles}
        initialGroup={props.initialGroup}
      />
    </DialogFrame>
  );
}
