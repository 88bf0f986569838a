// The Backups tab: the newest copy, Back up now, the extra folder, the list
// of copies with their restores, saving and opening a copy, and where the
// catalogue file lives.
import { useCallback, useEffect, useState } from 'react';
import { translate, translateToElements } from '../i18n/translate';
import { formatAgo, formatDateTime } from '../format/dates';
import { lastSegment, shortenPath } from '../format/paths';
import { formatBytes } from '../format/sizes';
import { callCommand } from '../shell/host';
import { addBreadcrumb } from '../shell/breadcrumbs';
import { chooseOpenPath, chooseSavePath } from '../shell/fileDialogs';
import type { CatalogDb } from '../store/db/catalogDb';
import { checkpointWal, midWriteNote } from '../store/db/checkpoint';
import { backUpNow } from './backupNow';
import { clearBackupFolder, exportDatabase, getDataInfo, inspectCopy, listBackups, setBackupFolder } from './backupCommands';
import { CatalogRoutesNote } from './CatalogRoutesNote';
import { copyOriginLabel, mergeCopiesByName, savedCopyName, type BackupEntry, type CopyRow, type DataInfo } from './copies';
import { catalogFileFilter, chooseBackupFile } from './backupFile';
import { RestartRequiredDialog } from './RestartRequiredDialog';
import { RestoreConfirmDialog } from './RestoreConfirmDialog';
import { restoreFromTab } from './restoreCopy';
import './backups.css';

export interface BackupsTabProps {
  /** The window's catalogue connection: journals are folded in before copies. */
  db: CatalogDb | null;
  flash(text: string): void;
  onGoToExchange(): void;
}

type Busy = 'backup' | 'folder' | 'save' | 'open' | null;

const SHOWN_ROWS = 5;
const FOLDER_LABEL_LIMIT = 40;

function placeLabel(row: CopyRow, folder: string | null): { label: string; hint: string } {
  const hintOf = (place: BackupEntry['place']) => (place === 'local' ? translate('This computer') : (folder ?? translate('your folder')));
  const hint = row.places.map(hintOf).join(' · ');
  if (row.places.length > 1) return { label: translate('Both places'), hint };
  if (row.places[0] === 'local') return { label: translate('This computer'), hint };
  return { label: folder ? lastSegment(folder) : translate('Folder'), hint };
}

export function BackupsTab({ db, flash, onGoToExchange }: BackupsTabProps) {
  const [info, setInfo] = useState<DataInfo | null>(null);
  const [entries, setEntries] = useState<BackupEntry[]>([]);
  const [busy, setBusy] = useState<Busy>(null);
  const [expanded, setExpanded] = useState(false);
  const [restoring, setRestoring] = useState<BackupEntry | null>(null);
  const [restoreRunning, setRestoreRunning] = useState(false);
  const [restartReason, setRestartReason] = useState<string | null>(null);

  const reread = useCallback(async () => {
    try {
      const [nextInfo, nextEntries] = await Promise.all([getDataInfo<DataInfo>(), listBackups<BackupEntry[]>()]);
      setInfo(nextInfo);
      setEntries(nextEntries);
    } catch (error) {
      flash(translate('Couldn’t read your backups: {err}', { err: String(error) }));
    }
  }, [flash]);

  useEffect(() => {
    void reread();
  }, [reread]);

  /** Runs one of the four actions unless another is running. */
  const run = async (action: Exclude<Busy, null>, work: () => Promise<void>) => {
    if (busy !== null) return;
    setBusy(action);
    try {
      await work();
    } finally {
      setBusy(null);
    }
  };

  const backUpNowPressed = () =>
    run('backup', async () => {
      addBreadcrumb('pressed Back Up Now');
      const line = await backUpNow(db);
      await reread();
      flash(line);
    });

  const chooseFolder = () =>
    run('folder', async () => {
      try {
        const folder = await chooseOpenPath({ title: translate('Where should the extra backups go?'), directory: true });
        if (folder === null) return;
        const folded = await checkpointWal(db);
        await setBackupFolder(folder);
        await reread();
        const name = lastSegment(folder);
        flash(
          folded
            ? translate('Backups will also go to {folder}. One is there now.', { folder: name })
            : translate('Backups will also go to {folder}. The one there now was taken while {why}.', { folder: name, why: midWriteNote() }),
        );
      } catch (error) {
        flash(translate('Couldn’t use that folder: {err}', { err: String(error) }));
      }
    });

  const stopFolder = async () => {
    try {
      await clearBackupFolder();
      await reread();
      flash(translate('Extra backups stopped. Nothing already saved was deleted.'));
    } catch (error) {
      flash(translate('Couldn’t change that: {err}', { err: String(error) }));
    }
  };

  const saveCopy = () =>
    run('save', async () => {
      try {
        const path = await chooseSavePath({ title: translate('Save a backup of the catalog'), defaultPath: savedCopyName(), filters: [catalogFileFilter()] });
        if (path === null) return;
        const folded = await checkpointWal(db);
        await exportDatabase(path);
        flash(
          folded
            ? translate('Backup saved. Bring it back with “Open a backup…”, here or on another computer.')
            : translate('Backup saved, but {reason} — it may be missing the last minutes of work.', { reason: midWriteNote() }),
        );
      } catch (error) {
        flash(translate('Couldn’t save that backup: {err}', { err: String(error) }));
      }
    });

  const openCopy = () =>
    run('open', async () => {
      try {
        const path = await chooseBackupFile();
        if (path !== null) setRestoring(await inspectCopy<BackupEntry>(path));
      } catch (error) {
        flash(translate('That file can’t be opened: {err}', { err: String(error) }));
      }
    });

  const reveal = async (path: string, failure: string) => {
    try {
      await callCommand('reveal_path', { path });
    } catch {
      flash(failure);
    }
  };

  const confirmRestore = async (entry: BackupEntry) => {
    setRestoreRunning(true);
    const outcome = await restoreFromTab(db, entry.path);
    if (outcome.kind === 'restarting') return;
    setRestoreRunning(false);
    setRestoring(null);
    if (outcome.kind === 'not-restored') flash(outcome.text);
    else setRestartReason(outcome.reason);
  };

  if (!info) {
    return (
      <div className="backups-tab">
        <p className="backups-reading" role="status">
          {translate('Reading your backups…')}
        </p>
      </div>
    );
  }

  const rows = mergeCopiesByName(entries);
  const shown = expanded ? rows : rows.slice(0, SHOWN_ROWS);
  const last = info.last_backup;

  return (
    <div className="backups-tab">
      <CatalogRoutesNote here="backup" onGo={onGoToExchange} />

      <section className="backups-block" aria-labelledby="backups-title">
        <h3 id="backups-title" className="backups-title">
          {translate('Backups')}
        </h3>
        <p className="backups-lede">
          {last
            ? translateToElements('Last backup {when}', { when: <strong key="when">{formatAgo(last.when)}</strong> })
            : translate('No backup yet. One is taken every time quillmar starts.')}
          {last && ` · ${formatDateTime(last.when)} · ${formatBytes(last.size)}`}
        </p>
        {info.launch_error && (
          <div className="backups-warning" role="alert">
            <p>{translate('There is no copy from this launch — the backup failed. Your catalog itself is fine.')}</p>
            <p className="backups-raw">{info.launch_error}</p>
          </div>
        )}
        <button type="button" className="kit-button is-accent" disabled={busy !== null} onClick={() => void backUpNowPressed()}>
          {busy === 'backup' ? translate('Backing up…') : translate('Back up now')}
        </button>
      </section>

      <section className="backups-block">
        <p className="backups-folder-label">
          {info.folder
            ? translate('Also saved to {path}', { path: shortenPath(info.folder, FOLDER_LABEL_LIMIT) })
            : translate('Backups stay on this computer only')}
        </p>
        <p className="backups-note">
          {info.folder
            ? translate('Every launch and every “Back up now” puts a backup here as well. The last 15 are kept in each place.')
            : translate('Point this at a cloud-synced folder or an external drive, and a backup goes there on every launch. A backup beside the catalog survives a mistake in the app — it does not survive losing the computer.')}
        </p>
        {info.folder && !info.folder_ok && (
          <p className="backups-warning-line">{translate('That folder isn’t reachable right now — backups are staying on this computer.')}</p>
        )}
        <div className="backups-buttons">
          <button type="button" className="kit-button" disabled={busy !== null} onClick={() => void chooseFolder()}>
            {info.folder ? translate('Change…') : translate('Choose folder…')}
          </button>
          {info.folder && (
            <button type="button" className="kit-button" disabled={busy !== null} onClick={() => void stopFolder()}>
              {translate('Stop')}
            </button>
          )}
        </div>
      </section>

      <section className="backups-block" aria-label={translate('Backups')}>
        {rows.length > 0 ? (
          <ul className="backups-list">
            {shown.map((row) => (
              <CopyRowItem key={row.key} row={row} info={info} onRestore={() => setRestoring(row.source)} />
            ))}
          </ul>
        ) : (
          <p className="backups-note">
            {translate('No backups yet. One is saved automatically the next time quillmar starts — or take one now with the button above.')}
          </p>
        )}
        {rows.length > SHOWN_ROWS && (
          <button type="button" className="kit-link" onClick={() => setExpanded((open) => !open)}>
            {expanded ? translate('Show fewer') : translate('Show all {n}', { n: rows.length })}
          </button>
        )}
        <div className="backups-buttons">
          <button type="button" className="kit-button" disabled={busy !== null} onClick={() => void saveCopy()}>
            {busy === 'save' ? translate('Saving…') : translate('Save a backup…')}
          </button>
          <button type="button" className="kit-button" disabled={busy !== null} onClick={() => void openCopy()}>
            {translate('Open a backup…')}
          </button>
          {rows.length > 0 && (
            <button type="button" className="kit-button" onClick={() => void reveal(info.backups_dir, translate('That folder isn’t there any more.'))}>
              {translate('Open the backups folder')}
            </button>
          )}
        </div>
      </section>

      <section className="backups-block" aria-labelledby="backups-where">
        <h3 id="backups-where" className="backups-title">
          {translate('Where the catalog lives')}
        </h3>
        <div className="backups-file">
          <span className="backups-file-label">{translate('Catalog file')}</span>
          <span className="backups-file-path" title={info.db_path} data-tip={info.db_path}>
            {shortenPath(info.db_path)}
          </span>
          <span className="backups-file-size">· {formatBytes(info.db_size)}</span>
          <button type="button" className="kit-button" onClick={() => void reveal(info.db_path, translate('That folder isn’t there any more.'))}>
            {translate('Show')}
          </button>
        </div>
        <p className="backups-note">{translate('One file, on this computer. Nothing about your catalog leaves it.')}</p>
      </section>

      {restoring && (
        <RestoreConfirmDialog
          entry={restoring}
          mirrorFolder={info.folder}
          busy={restoreRunning}
          onCancel={() => setRestoring(null)}
          onConfirm={() => void confirmRestore(restoring)}
        />
      )}
      {restartReason !== null && <RestartRequiredDialog reason={restartReason} />}
    </div>
  );
}

function CopyRowItem({ row, info, onRestore }: { row: CopyRow; info: DataInfo; onRestore(): void }) {
  const origin = copyOriginLabel(row.device, info.device);
  const place = placeLabel(row, info.folder);
  return (
    <li className={`backups-row${row.intact ? '' : ' is-gone'}`}>
      <span className="backups-row-when">
        <strong>{formatAgo(row.when)}</strong> {formatDateTime(row.when)}
        {origin && ` · ${translate('from {name}', { name: origin })}`}
      </span>
      <span className="backups-row-size" title={row.intact ? undefined : translate('The file is listed but its contents aren’t on this disk')}>
        {row.intact ? formatBytes(row.size) : translate('not here')}
      </span>
      <span className="backups-row-place" title={place.hint} data-tip={place.hint}>
        {place.label}
      </span>
      <button
        type="button"
        className="kit-button"
        disabled={!row.intact}
        title={row.intact ? undefined : translate('Nothing to restore from — the file isn’t on this disk')}
        onClick={onRestore}
      >
        {translate('Restore…')}
      </button>
    </li>
  );
}
