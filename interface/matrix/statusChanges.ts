// Every status change of the matrix, the card and the side window: the write,
// the patch told to the shell, the message and the undo step.
//
// The writes run statement by statement without a transaction (a few set
// statements per change, whatever its size), so a failure part way writes the
// cells read before back (their touched times too) and reloads; when even that
// fails, the message says some statuses may be saved.
import { translate, translatePlural } from '../i18n';
import type { StatusPatch } from '../window/windowCommands';
import type { StatusCell, TrackStatus } from '../store/catalog/catalogTypes';
import type { CatalogDb } from '../store/db/catalogDb';
import { cellBlocks, loadStatusCells, restoreStatusCells, setStatusOnTracks, setTrackStatus } from '../store/tracks/statuses';
import { loadTouchedAt, loadTrackTouchedAt } from '../store/tracks/touched';
import type { UndoKind, UndoOptions } from '../store/undo/undoCommands';
import { quickToggleStatus, statusLabel } from './statusInfo';

export interface StatusHooks {
  db: CatalogDb;
  /** Tells the shell what changed; it updates memory and plays the sound. */
  patchStatuses(patch: StatusPatch): void;
  toast(text: string): void;
  /** Re-reads the catalogue. */
  reload(): Promise<void> | void;
  scheduleUndo(message: string, undo: () => Promise<void>, kind: UndoKind, options?: UndoOptions): void;
}

/** One cell as the views know it. */
export interface StatusTarget {
  trackId: string;
  /** The track's title, for the undo step. */
  title: string;
  platformId: string;
  /** The platform's name, for messages; null when unknown. */
  platformName: string | null;
}

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

function whereOf(platformName: string | null): string {
  return platformName?.trim() || translate('a platform');
}

/**
 * Reads the cells a change will write, then writes. On failure the cells read
 * are written back (touched times too) and the shell reloads, with the
 * change's own message, or one saying some statuses may be saved when the
 * write-back failed too. Answers the cells read, or null on failure.
 */
async function changeCells(
  hooks: StatusHooks,
  readBefore: () => Promise<StatusCell[]>,
  write: (before: readonly StatusCell[]) => Promise<void>,
  failure: (error: string) => string,
): Promise<StatusCell[] | null> {
  let before: StatusCell[] | null = null;
  try {
    before = await readBefore();
    await write(before);
    return before;
  } catch (error) {
    console.warn('writing statuses', error);
    let restored = true;
    if (before) {
      try {
        await restoreStatusCells(hooks.db, before);
      } catch (restoreError) {
        console.warn('writing the statuses back', restoreError);
        restored = false;
      }
    }
    hooks.toast(restored ? failure(errorText(error)) : translate('Couldn’t save those statuses. Some statuses may have been saved — check them before going on.'));
    await hooks.reload();
    return null;
  }
}

/**
 * Pushes the undo of a change from the cells before it to `status`. Undo writes
 * the cells back with their touched times; redo writes the new status again,
 * touching the tracks whose status really changes. One cell is patched, more reload.
 */
export function pushStatusUndo(
  hooks: StatusHooks,
  previous: readonly StatusCell[],
  status: TrackStatus,
  message: string,
  kind: UndoKind,
  quiet = false,
): void {
  const redoCells: StatusCell[] = previous.map(({ trackId, platformId }) => ({ trackId, platformId, status }));
  const after = async (cells: readonly StatusCell[]) => {
    if (cells.length === 1) hooks.patchStatuses({ trackIds: [cells[0].trackId], platformIds: [cells[0].platformId], status: cells[0].status });
    else await hooks.reload();
  };
  const run = (cells: readonly StatusCell[]) => async () => {
    try {
      await restoreStatusCells(hooks.db, cells);
    } catch (error) {
      await hooks.reload();
      throw error;
    }
    await after(cells);
  };
  hooks.scheduleUndo(message, run(previous), kind, { quiet, redo: run(redoCells) });
}

/** The quiet undo of one cell's change; nothing when the status stayed. */
export function pushSingleStatusUndo(
  hooks: StatusHooks,
  target: StatusTarget,
  old: { status: TrackStatus; touchedAt: string | null },
  status: TrackStatus,
): void {
  if (old.status === status) return;
  const message = translate('Set {status} on {where} for “{title}”', {
    status: statusLabel(status),
    where: whereOf(target.platformName),
    title: target.title.trim() || translate('a track'),
  });
  pushStatusUndo(hooks, [{ trackId: target.trackId, platformId: target.platformId, status: old.status, touchedAt: old.touchedAt }], status, message, 'routine', true);
}

function patchOne(hooks: StatusHooks, target: StatusTarget, status: TrackStatus): void {
  hooks.patchStatuses({ trackIds: [target.trackId], platformIds: [target.platformId], status });
}

/** A plain click on a dot: Live ↔ To upload, with a quiet undo. Answers whether it was saved. */
export async function quickToggleCell(hooks: StatusHooks, target: StatusTarget, current: TrackStatus | null | undefined): Promise<boolean> {
  const old = current ?? 'not_marked';
  const status = quickToggleStatus(old);
  const before = await changeCells(
    hooks,
    async () => [{ trackId: target.trackId, platformId: target.platformId, status: old, touchedAt: await loadTrackTouchedAt(hooks.db, target.trackId) }],
    () => setTrackStatus(hooks.db, target.trackId, target.platformId, status),
    () => translate('Couldn’t set that status. Nothing was changed.'),
  );
  if (!before) return false;
  patchOne(hooks, target, status);
  pushSingleStatusUndo(hooks, target, { status: old, touchedAt: before[0].touchedAt ?? null }, status);
  return true;
}

function saveFailure(error: string): string {
  return translate('Couldn’t save status — {error}', { error });
}

/** A status picked for one cell (the picker, a one-track menu). Answers whether it was saved. */
export async function pickStatus(hooks: StatusHooks, target: StatusTarget, status: TrackStatus): Promise<boolean> {
  const before = await changeCells(
    hooks,
    () => loadStatusCells(hooks.db, [target.trackId], [target.platformId]),
    () => setTrackStatus(hooks.db, target.trackId, target.platformId, status),
    saveFailure,
  );
  if (!before) return false;
  patchOne(hooks, target, status);
  pushSingleStatusUndo(hooks, target, { status: before[0].status, touchedAt: before[0].touchedAt ?? null }, status);
  return true;
}

/**
 * A status from a menu on some tracks of one platform: one track is a pick
 * with its own message; several get one destructive undo step.
 */
export async function setStatusOnSome(
  hooks: StatusHooks,
  tracks: ReadonlyArray<{ id: string; title: string }>,
  platform: { id: string; name: string },
  status: TrackStatus,
): Promise<boolean> {
  if (tracks.length === 0) return false;
  if (tracks.length === 1) {
    const saved = await pickStatus(hooks, { trackId: tracks[0].id, title: tracks[0].title, platformId: platform.id, platformName: platform.name }, status);
    if (saved) hooks.toast(`${platform.name}: ${statusLabel(status)}.`);
    return saved;
  }
  const trackIds = tracks.map((track) => track.id);
  const before = await changeCells(
    hooks,
    () => loadStatusCells(hooks.db, trackIds, [platform.id]),
    () => setStatusOnTracks(hooks.db, trackIds, [platform.id], status),
    saveFailure,
  );
  if (!before) return false;
  hooks.patchStatuses({ trackIds, platformIds: [platform.id], status });
  const message = translatePlural(trackIds.length, 'Set {status} on {where} for {n} track.', 'Set {status} on {where} for {n} tracks.', {
    status: statusLabel(status),
    where: platform.name,
  });
  pushStatusUndo(hooks, before, status, message, 'destructive');
  return true;
}

/** The bulk popover's apply: every selected track × chosen platform. Answers whether it was saved. */
export async function applyBulkStatus(
  hooks: StatusHooks,
  trackIds: readonly string[],
  platforms: ReadonlyArray<{ id: string; name: string }>,
  status: TrackStatus,
): Promise<boolean> {
  if (trackIds.length === 0 || platforms.length === 0) return false;
  const platformIds = platforms.map((platform) => platform.id);
  const before = await changeCells(
    hooks,
    () => loadStatusCells(hooks.db, trackIds, platformIds),
    () => setStatusOnTracks(hooks.db, trackIds, platformIds, status),
    () => translate('Couldn’t set those statuses. Nothing was changed.'),
  );
  if (!before) return false;
  hooks.patchStatuses({ trackIds, platformIds, status });
  pushStatusUndo(hooks, before, status, bulkStatusText(status, platforms, trackIds.length, true), 'destructive');
  return true;
}

/** "Set {status} on {where} for {n} tracks", with the closing dot for the undo message. */
export function bulkStatusText(status: TrackStatus, platforms: ReadonlyArray<{ name: string }>, n: number, withDot: boolean): string {
  const where = platforms.length === 1 ? platforms[0].name : translatePlural(platforms.length, '{n} platform', '{n} platforms');
  const values = { status: statusLabel(status), where };
  return withDot
    ? translatePlural(n, 'Set {status} on {where} for {n} track.', 'Set {status} on {where} for {n} tracks.', values)
    : translatePlural(n, 'Set {status} on {where} for {n} track', 'Set {status} on {where} for {n} tracks', values);
}

/** A painted cell: where, and its status before the stroke. */
export interface PaintedCell {
  trackId: string;
  platformId: string;
  old: TrackStatus;
}

/**
 * Writes a finished paint stroke, one block of tracks × platforms at a time
 * (`cellBlocks`), with one destructive undo step. Nothing happens for no
 * cells. Answers whether it was saved.
 */
export async function writePaintStroke(hooks: StatusHooks, cells: readonly PaintedCell[], status: TrackStatus): Promise<boolean> {
  if (cells.length === 0) return false;
  const trackIds = [...new Set(cells.map((cell) => cell.trackId))];
  const blocks = cellBlocks(cells);
  const before = await changeCells(
    hooks,
    async () => {
      const touched = new Map((await loadTouchedAt(hooks.db, trackIds)).map((row) => [row.id, row.touchedAt]));
      return cells.map((cell) => ({ trackId: cell.trackId, platformId: cell.platformId, status: cell.old, touchedAt: touched.get(cell.trackId) ?? null }));
    },
    async () => {
      for (const block of blocks) await setStatusOnTracks(hooks.db, block.trackIds, block.platformIds, status);
    },
    () => translate('Couldn’t paint those statuses. Re-reading the matrix.'),
  );
  if (!before) return false;
  // The previews already changed memory: these patches re-read the touched times only.
  for (const block of blocks) hooks.patchStatuses({ ...block, status });
  const message = translatePlural(cells.length, 'Painted {status} on {n} status cell.', 'Painted {status} on {n} status cells.', { status: statusLabel(status) });
  pushStatusUndo(hooks, before, status, message, 'destructive');
  return true;
}
