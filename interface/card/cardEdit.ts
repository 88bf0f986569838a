// The card's save step: snapshot, write, compare, stamp, one undo step.
// Every field edit of the card goes through it.
import { translate } from '../i18n/translate';
import type { CatalogDb } from '../store/db/catalogDb';
import type { UndoKind, UndoOptions } from '../store/undo/undoCommands';
import { applySnapshotPairs, diffSnapshotsNow, snapshotTrackList, touchAfterSnapshots } from '../store/undo/snapshotsTrack';
import { QueueTimeoutError, type WriteQueue } from '../store/undo/writeQueue';

/** What a failed save names, translated when shown. */
const saveLabels = {
  name: () => translate('name'),
  track: () => translate('track'),
  'catalog number': () => translate('catalog number'),
  date: () => translate('date'),
  description: () => translate('description'),
  notes: () => translate('notes'),
  categories: () => translate('categories'),
  value: () => translate('value'),
  codes: () => translate('codes'),
  tags: () => translate('tags'),
  stems: () => translate('stems'),
  versions: () => translate('versions'),
  project: () => translate('project'),
  folder: () => translate('folder'),
  durations: () => translate('durations'),
  'the check': () => translate('the check'),
  status: () => translate('status'),
  'to-do': () => translate('to-do'),
  'fix note': () => translate('fix note'),
  template: () => translate('template'),
} as const;

export type SaveLabel = keyof typeof saveLabels;

export function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === 'string' ? error : String(error);
}

/** "Couldn’t save {what} — {err}" */
export function saveFailedText(what: SaveLabel, error: unknown): string {
  return translate('Couldn’t save {what} — {err}', { what: saveLabels[what](), err: errorText(error) });
}

/** The action as given when it already quotes a name, else "{action} on “{name}”" with the track's title. */
export function undoMessageOf(action: string, title: string): string {
  if (/[“«]/.test(action)) return action;
  return translate('{action} on “{name}”', { action, name: title.trim() || translate('this track') });
}

export interface CardEditHost {
  db: CatalogDb;
  /** The main window's queue; none in the side window. */
  queue: WriteQueue | null;
  /** Absent where edits push no undo step (the side window). */
  scheduleUndo?: (message: string, undo: () => Promise<void>, kind: UndoKind, options?: UndoOptions) => void;
  toast(text: string): void;
  trackId: string;
  title: string;
  /** Re-reads the card when it still shows the track. */
  reread(trackId: string): void;
  /** Tells the window that the catalogue changed. */
  changed(): void;
}

export interface CardEdit {
  what: SaveLabel;
  action: string;
  write(): Promise<void>;
  extraTrackIds?: readonly string[];
  loud?: boolean;
}

export interface CardEditor {
  /** Answers whether the edit saved; an edit that changed nothing answers true and pushes no step. */
  run(edit: CardEdit): Promise<boolean>;
}

/** A write that failed part way leaves the tracks as they were before it; a failing put-back leaves what is there. */
async function putBack(db: CatalogDb, saved: Awaited<ReturnType<typeof snapshotTrackList>>): Promise<void> {
  try {
    await applySnapshotPairs(db, await diffSnapshotsNow(db, saved), true);
  } catch {
    // The save message still shows; the card re-reads what is stored.
  }
}

/**
 * A save step for the host of the moment. With a queue each step is one job
 * of it; without one the steps chain among themselves. A step the queue gave
 * up on may still land later: the card is re-read when it settles.
 */
export function createCardEditor(hostNow: () => CardEditHost): CardEditor {
  let chain: Promise<unknown> = Promise.resolve();

  const step = async (host: CardEditHost, edit: CardEdit): Promise<boolean> => {
    const { db, trackId } = host;
    const message = undoMessageOf(edit.action, host.title);
    const saved = await snapshotTrackList(db, [trackId, ...(edit.extraTrackIds ?? [])]);
    try {
      await edit.write();
    } catch (error) {
      await putBack(db, saved);
      host.reread(trackId);
      host.toast(saveFailedText(edit.what, error));
      return false;
    }
    const pairs = await diffSnapshotsNow(db, saved);
    host.reread(trackId);
    if (pairs.length === 0) return true;
    await touchAfterSnapshots(db, pairs);
    host.changed();
    const settle = () => {
      for (const pair of pairs) host.reread(pair.before.trackId);
      host.changed();
    };
    host.scheduleUndo?.(
      message,
      async () => {
        await applySnapshotPairs(db, pairs, true);
        settle();
      },
      'routine',
      {
        redo: async () => {
          await applySnapshotPairs(db, pairs, false);
          settle();
        },
        quiet: !edit.loud,
      },
    );
    return true;
  };

  return {
    async run(edit) {
      const host = hostNow();
      if (!host.queue) {
        const run = chain.then(() => step(host, edit));
        chain = run.catch(() => undefined);
        return run;
      }
      let started: Promise<boolean> | null = null;
      try {
        return await host.queue.run(() => (started = step(host, edit)));
      } catch (error) {
        if (error instanceof QueueTimeoutError) {
          host.toast(error.message);
          void (started as Promise<boolean> | null)?.finally(() => {
            host.reread(host.trackId);
            host.changed();
          });
        } else {
          host.toast(saveFailedText(edit.what, error));
        }
        return false;
      }
    },
  };
}
