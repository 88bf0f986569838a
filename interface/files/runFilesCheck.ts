// Running files checks: rounds of gather, plan and apply, reported in groups,
// and the queue that keeps checks strictly one after another.
import { runScan } from '../scan/runScan';
import type { CatalogDb } from '../store/db/catalogDb';
import { applyFilesChanges, type AppliedFiles } from './applyFilesChanges';
import { gatherDiskState } from './gatherDiskState';

export type FilesChanged = (summary: string | null, trackIds: string[], undo: () => Promise<void>, redo: () => Promise<void>) => void;

export interface FilesCheckResult {
  summary: string | null;
  touched: string[];
}

/**
 * One check: at most two rounds (the second only after a music folder moved,
 * to read it at its new place), each while the page is live. Every round with
 * a summary is reported with the rounds before it that had none. Rejects with
 * the first error of a round (gathering, a ReadCut, the scan worker, a
 * write); rounds already written stay written, and unreported.
 */
export async function runFilesCheck(db: CatalogDb, full: boolean, onChanged: FilesChanged, isLive: () => boolean): Promise<FilesCheckResult> {
  const rounds: AppliedFiles[] = [];
  let group: AppliedFiles[] = [];
  const report = () => {
    if (!isLive()) return;
    const summaries = group.map((round) => round.summary).filter((summary) => summary !== null);
    const undos = [...group].reverse().map((round) => round.undo);
    const redos = group.map((round) => round.redo);
    onChanged(
      summaries.length > 0 ? summaries.join(' ') : null,
      [...new Set(group.flatMap((round) => round.touched))],
      async () => {
        for (const undo of undos) await undo();
      },
      async () => {
        for (const redo of redos) await redo();
      },
    );
  };
  for (let round = 0; round < 2 && isLive(); round += 1) {
    const { disk, tracks, places } = await gatherDiskState(db, full);
    if (!isLive()) break;
    const changes = await runScan({ kind: 'filesCheck', tracks, places, disk });
    if (changes.length === 0) break;
    const applied = await applyFilesChanges(db, changes, tracks);
    rounds.push(applied);
    group.push(applied);
    if (applied.summary !== null) {
      report();
      group = [];
    }
    if (!changes.some((change) => change.kind === 'placeMoved')) break;
  }
  if (group.length > 0) report();
  const summaries = rounds.map((round) => round.summary).filter((summary) => summary !== null);
  return { summary: summaries.length > 0 ? summaries.join(' ') : null, touched: [...new Set(rounds.flatMap((round) => round.touched))] };
}

interface CheckRequest {
  db: CatalogDb;
  full: boolean;
  onChanged: FilesChanged;
  isLive: () => boolean;
  promise: Promise<FilesCheckResult>;
  start: () => void;
}

let running: Promise<unknown> | null = null;
let waiting: CheckRequest | null = null;

/** Whether a check runs now. */
export function isFilesCheckRunning(): boolean {
  return running !== null;
}

/** Settles once no check runs (a waiting one included). */
export async function filesChecksSettled(): Promise<void> {
  while (running) await running.catch(() => undefined);
}

function startNow(db: CatalogDb, full: boolean, onChanged: FilesChanged, isLive: () => boolean): Promise<FilesCheckResult> {
  const check = runFilesCheck(db, full, onChanged, isLive);
  const tracked = check.finally(() => {
    const next = waiting;
    waiting = null;
    running = null;
    next?.start();
  });
  running = tracked.catch(() => undefined);
  return check;
}

/**
 * A check now when none runs; else the one waiting check, which a full
 * request makes full and a live request hands its callbacks and database.
 * Answers the result of the check that serves the request.
 */
export function requestFilesCheck(db: CatalogDb, full: boolean, onChanged: FilesChanged, isLive: () => boolean): Promise<FilesCheckResult> {
  if (!running) return startNow(db, full, onChanged, isLive);
  if (waiting) {
    if (full) waiting.full = true;
    if (isLive()) Object.assign(waiting, { db, onChanged, isLive });
    return waiting.promise;
  }
  let start!: () => void;
  const request = { db, full, onChanged, isLive } as CheckRequest;
  request.promise = new Promise<FilesCheckResult>((resolve, reject) => {
    start = () => startNow(request.db, request.full, request.onChanged, request.isLive).then(resolve, reject);
  });
  request.start = start;
  waiting = request;
  return request.promise;
}
