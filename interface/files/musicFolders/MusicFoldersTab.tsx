// The settings window's Files tab: the music folders with their drive state,
// one status card with the action that matters most, the folders' new
// findings, how many tracks have files, and a check on demand.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { folderDisplayName } from '../../card/files/locationTrails';
import { translate, translatePlural, uiLocale } from '../../i18n';
import type { PlaceIndexOut } from '../../scan/records';
import { listenEvent } from '../../shell/host';
import type { CatalogDb } from '../../store/db/catalogDb';
import type { UndoCommands } from '../../store/undo/undoCommands';
import { followedBy, onDisksChanged, withDisksChanged } from '../disksChanged';
import type { ScanGroup } from '../../window/dialogs';
import { readCutMessage } from '../hostFiles';
import type { RelinkSource } from '../../window/dialogs';
import { onPlaceIndexesChanged, placeIndexes } from '../placeIndexes';
import { requestFilesCheck, type FilesChanged } from '../runFilesCheck';
import { whereText } from '../moved/movedFoldersText';
import { addMusicFolder, addNewFolderTrack, hideNewFolder, locateGoneGroup, markNotACopy, pickFolder, removeMusicFolder, type FolderActions } from './musicFolderActions';
import { MusicFolderRow } from './MusicFolderRow';
import { checkedText, coverageNotes } from './musicFoldersText';
import { NewFoldersSection } from './NewFoldersSection';
import {
  fileLinksKey,
  goneGroupsOf,
  movedFoundCount,
  newFoldersInPlace,
  offeredLinks,
  readMusicFolders,
  usableIndexes,
  type FoldersRead,
  type NewFolder,
  type Offered,
} from './readMusicFolders';
import { statusCard, type CardAction } from './statusCard';
import { StatusCard } from './StatusCard';
import './musicFolders.css';

export interface FolderScanRequest {
  scope: 'all' | 'folder';
  path?: string;
  startGroup?: ScanGroup;
  tickNew?: boolean;
}

export interface MusicFoldersTabProps {
  db: CatalogDb;
  onFlash(message: string): void;
  onChanged(): void;
  onScheduleUndo: UndoCommands['scheduleUndo'];
  /** A rise asks the tab to open the link window at once. */
  openLink: number;
  onLinkOpened?(): void;
  onShowMissing(): void;
  /** Opens the "Tracks from a folder" window; `onClosed` runs when it closes. */
  openFolderScan(request: FolderScanRequest, onClosed: () => void): void;
  /** Opens the relink review; `onClosed` runs when it closes. */
  openRelink(source: RelinkSource, onClosed: () => void): void;
}

interface Shown extends FoldersRead {
  offered: Offered;
  counting: boolean;
  newFolders: NewFolder[];
  found: number;
  foundIndexes: PlaceIndexOut[];
}

interface Checked {
  at: number;
}

/** One frame, so the rows paint before the counting. */
const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

export function MusicFoldersTab(props: MusicFoldersTabProps) {
  const { db, onFlash, onChanged, onScheduleUndo } = props;
  const [shown, setShown] = useState<Shown | null>(null);
  const [checking, setChecking] = useState(false);
  const [reading, setReading] = useState<string | null>(null);
  const [checked, setChecked] = useState<Checked | null>(null);
  const [now, setNow] = useState(() => Date.now());
  const [busyNew, setBusyNew] = useState<string | null>(null);
  const list = useRef<HTMLUListElement>(null);
  const live = useRef(true);
  const lastFindable = useRef<number | null>(null);

  const refresh = useCallback(async () => {
    let read: FoldersRead;
    try {
      read = await readMusicFolders(db);
    } catch (error) {
      console.warn('files settings', error);
      return;
    }
    if (!live.current) return;
    const pending: Offered = { findable: lastFindable.current, fresh: 0, toLink: new Map(), model: null };
    setShown((was) => ({ ...read, offered: was?.offered ?? pending, counting: true, newFolders: was?.newFolders ?? [], found: was?.found ?? 0, foundIndexes: [] }));
    await nextFrame();
    if (!live.current) return;
    const indexes = usableIndexes(read.rows, placeIndexes());
    const folders = read.rows.map((row) => row.folder);
    let offered = pending;
    try {
      offered = await offeredLinks(indexes, fileLinksKey(read.tracks, folders), read.tracks, folders, read.counts.loose);
    } catch (error) {
      console.warn('files settings', error);
    }
    if (!live.current) return;
    lastFindable.current = offered.findable;
    const newFolders = offered.model
      ? read.rows
          .flatMap((row) => {
            const index = row.state === 'here' && !row.folder.backupOf ? placeIndexes().get(row.folder.path) : undefined;
            return index ? newFoldersInPlace(row.folder, index, offered.model!, read.hidden) : [];
          })
          .sort((a, b) => b.newest - a.newest)
      : [];
    const found = read.counts.lost > 0 ? movedFoundCount(read.tracks, indexes) : 0;
    setShown({ ...read, offered, counting: false, newFolders, found, foundIndexes: found > 0 ? indexes : [] });
  }, [db]);

  useEffect(() => {
    live.current = true;
    void refresh();
    const stopDisks = onDisksChanged(() => void refresh());
    const stopIndexes = onPlaceIndexesChanged(() => void refresh());
    const tick = window.setInterval(() => setNow(Date.now()), 30_000);
    return () => {
      live.current = false;
      stopDisks();
      stopIndexes();
      window.clearInterval(tick);
    };
  }, [refresh]);

  // The main window reads the catalogue again and the open card, the player and this tab follow the files.
  const filesChanged = useMemo(() => withDisksChanged(onChanged), [onChanged]);
  // A check's summary goes on the undo stack; its undo and redo are followed like the check.
  const onChecked = useCallback<FilesChanged>(
    (summary, _ids, undo, redo) => {
      if (summary) onScheduleUndo(summary.replace(/\.$/, ''), followedBy(undo, filesChanged), 'routine', { redo: followedBy(redo, filesChanged) });
    },
    [filesChanged, onScheduleUndo],
  );
  const actions: FolderActions = { db, flash: onFlash, scheduleUndo: onScheduleUndo, onChanged: filesChanged, refresh, onChecked };

  /** Opens a window over the tab; when it closes the focus returns and the tab reads again. */
  const returnFocusAfter = () => {
    const before = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    // After the refresh: by then the window has closed and put back its own focus.
    return () =>
      void refresh().then(() => {
        if (!live.current) return;
        if (before?.isConnected) before.focus();
        else list.current?.focus();
      });
  };
  const openScan = (request: FolderScanRequest) => props.openFolderScan(request, returnFocusAfter());
  const openLinking = () => openScan({ scope: 'all' });

  const linkRequest = useRef(props.openLink);
  useEffect(() => {
    if (props.openLink === linkRequest.current) return;
    linkRequest.current = props.openLink;
    openLinking();
    props.onLinkOpened?.();
  });

  if (!shown) return <div className="folders-tab" aria-busy="true" />;

  const { rows, counts } = shown;
  const folders = rows.map((row) => row.folder);
  const goneGroups = goneGroupsOf(rows, shown.tracks);
  const offDrives = [...new Set(rows.filter((row) => row.state === 'off' && !row.folder.backupOf).map((row) => row.folder.volumeName ?? row.name))];
  const card = statusCard({
    folders: rows.length,
    checking,
    counting: shown.counting,
    reading,
    counts,
    findable: shown.offered.findable,
    goneGroups,
    found: shown.found,
    offDrives,
  });

  const addFolder = async () => {
    const path = await addMusicFolder(actions, folders);
    if (path) openScan({ scope: 'folder', path, tickNew: false });
  };

  const findMoved = async () => {
    const path = await pickFolder(actions, translate('Where are the moved folders?'));
    if (path) props.openRelink({ kind: 'folder', path }, returnFocusAfter());
  };

  const runAction = (kind: CardAction) => {
    if (kind === 'add') void addFolder();
    else if (kind === 'locate') void locateGoneGroup(actions, goneGroups[0], folders, shown.tracks);
    else if (kind === 'review') props.openRelink({ kind: 'read', indexes: shown.foundIndexes, names: [], where: whereText(shown.foundIndexes) }, returnFocusAfter());
    else if (kind === 'find') void findMoved();
    else openLinking();
  };

  const check = async () => {
    if (checking) return;
    setChecking(true);
    const stop = await listenEvent<{ done?: number; root?: string }>('place-index-progress', (event) => {
      const { root, done } = event.payload;
      if (root) setReading(translate('Reading {name}… {n} files', { name: folderDisplayName(root), n: done ?? 0 }));
    }).catch(() => () => {});
    try {
      await requestFilesCheck(db, true, onChecked, () => live.current);
      filesChanged();
      await refresh();
      setChecked({ at: Date.now() });
      setNow(Date.now());
    } catch (error) {
      onFlash(readCutMessage(error) ?? translate('Couldn’t check the folders. Check the drives are connected, then try again.'));
    } finally {
      stop();
      setReading(null);
      setChecking(false);
    }
  };

  const addNew = async (entry: NewFolder) => {
    setBusyNew(entry.folder);
    try {
      await addNewFolderTrack(actions, entry);
    } finally {
      setBusyNew(null);
    }
  };

  const sameNames = new Set(rows.map((row) => row.name).filter((name, i, all) => all.indexOf(name) !== i));
  const offeredGroup = goneGroups[0]?.root ?? null;
  const hasFiles = counts.projects + counts.versions + counts.stems > 0;

  return (
    <div className="folders-tab">
      <StatusCard card={card} onAction={runAction} onShowMissing={props.onShowMissing} />

      <section className="settings-section" aria-labelledby="folders-list-title">
        <h3 className="settings-section-title" id="folders-list-title">
          {translate('Music folders')}
        </h3>
        {rows.length === 0 && <p className="settings-hint">{translate('quillmar only reads these folders. It never moves, renames or deletes files.')}</p>}
        <ul className="folders-list" ref={list} tabIndex={-1} aria-label={translate('Music folders')}>
          {rows.map((row) => {
            const group = row.goneRoot ? goneGroups.find((candidate) => candidate.root === row.goneRoot) : undefined;
            return (
              <MusicFolderRow
                key={row.folder.id}
                row={row}
                folders={folders}
                toLink={shown.offered.toLink.get(row.folder.id) ?? 0}
                sameName={sameNames.has(row.name)}
                copyOf={row.folder.backupOf ? (folders.find((folder) => folder.id === row.folder.backupOf) ?? null) : null}
                onLocate={group && group.root !== offeredGroup ? () => void locateGoneGroup(actions, group, folders, shown.tracks) : undefined}
                onNotACopy={() => void markNotACopy(actions, row.folder)}
                onRemove={async (button) => {
                  if (await removeMusicFolder(actions, row.folder)) list.current?.focus();
                  else button.focus();
                }}
              />
            );
          })}
        </ul>
        <div className="settings-buttons">
          <button type="button" className="kit-button" onClick={() => void addFolder()}>
            {translate('Add folder…')}
          </button>
        </div>
      </section>

      {rows.length > 0 && shown.offered.fresh > 0 && (
        <NewFoldersSection
          fresh={shown.offered.fresh}
          entries={shown.newFolders}
          folders={folders}
          busy={busyNew}
          onReview={() => openScan({ scope: 'all', startGroup: 'new' })}
          onAdd={(entry) => void addNew(entry)}
          onHide={(entry) => void hideNewFolder(actions, entry)}
        />
      )}

      {rows.length > 0 && hasFiles && (
        <section className="settings-section" aria-labelledby="folders-coverage-title">
          <h3 className="settings-section-title" id="folders-coverage-title">
            {translate('Tracks with files')}
          </h3>
          <p className="folders-coverage-head">{translatePlural(counts.total, 'Of your {n} track', 'Of your {n} tracks')}</p>
          <dl className="folders-coverage">
            {(
              [
                [translate('with versions'), counts.versions],
                [translate('with a project'), counts.projects],
                [translate('with stems'), counts.stems],
              ] as const
            ).map(([label, value]) => (
              <div key={label} className="folders-coverage-item">
                <dt>{label}</dt>
                <dd>{value.toLocaleString(uiLocale)}</dd>
              </div>
            ))}
          </dl>
          {coverageNotes(counts, offDrives).map((note) => (
            <p key={note} className="settings-hint">
              {note}
            </p>
          ))}
        </section>
      )}

      <footer className="folders-footer">
        <button type="button" className="kit-button" disabled={checking || rows.length === 0} onClick={() => void check()}>
          {checked ? translate('Check again') : translate('Check folders now')}
        </button>
        <span className="folders-footer-status" role="status">
          {checking ? (reading ?? translate('Checking…')) : checked ? checkedText(checked.at, now) : ''}
        </span>
      </footer>
    </div>
  );
}
