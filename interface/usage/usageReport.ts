// The daily usage report: when it is due, what it holds and how it is sent.
import type { CatalogDb } from '../store/db/catalogDb';
import { readStored } from '../shell/storage';
import { setUsageConsentCache } from '../shell/consentCache';
import { sizeBucket } from './sizeBucket';
import {
  getUsagePrefs,
  loadUsageBatch,
  openedUsage,
  sendUsage,
  type QueuedEvent,
  type UsageView,
} from './usageCommands';

export const FIRST_ATTEMPT_MS = 10_000;
export const ATTEMPT_EVERY_MS = 3_600_000;
const DAY_SECONDS = 86_400;

export interface UsageSnapshot {
  tracks: ReturnType<typeof sizeBucket>;
  platforms: number;
  lists: number;
  days_used_7: number;
  setup_done: boolean;
}

export type SendOutcome = 'off' | 'not-due' | 'sent' | 'failed';

// The days of use this start answered; 0 until it answered.
let daysUsed7 = 0;

/** The number of rows of one catalogue table. */
export async function usageCountOf(db: CatalogDb, table: 'tracks' | 'platforms' | 'lists'): Promise<number> {
  const rows = await db.select<{ n: number }>(`SELECT COUNT(*) AS n FROM ${table}`);
  return Number(rows[0]?.n ?? 0);
}

/** The catalogue's size, in ranges and counts only. */
export async function usageSnapshot(db: CatalogDb): Promise<UsageSnapshot> {
  const [tracks, platforms, lists] = await Promise.all([
    usageCountOf(db, 'tracks'),
    usageCountOf(db, 'platforms'),
    usageCountOf(db, 'lists'),
  ]);
  const setupSkipped = readStored('pq.setupSkipped') === '1';
  return {
    tracks: sizeBucket(tracks),
    platforms,
    lists,
    days_used_7: daysUsed7,
    setup_done: tracks > 0 || platforms > 0 || setupSkipped,
  };
}

/** Never sent, or a day or more since the last accepted report. */
export function isUsageDue(view: UsageView, nowSeconds: number): boolean {
  return view.last_sent === null || nowSeconds - view.last_sent >= DAY_SECONDS;
}

/** The report's JSON text, its keys in their fixed order. */
export function buildUsageReport(
  view: UsageView,
  version: string,
  snapshot: UsageSnapshot,
  events: readonly QueuedEvent[],
): string {
  return JSON.stringify({
    v: 1,
    install: view.install_id,
    version,
    os: view.os,
    arch: view.arch,
    snapshot: {
      tracks: snapshot.tracks,
      platforms: snapshot.platforms,
      lists: snapshot.lists,
      days_used_7: snapshot.days_used_7,
      setup_done: snapshot.setup_done,
    },
    events: events.map(({ day, name, props, n }) => ({ day, name, props, n })),
  });
}

/** Sends the report when consent is given and it is due (or forced); never rejects. */
export async function trySendUsage(db: CatalogDb, version: string, force = false): Promise<SendOutcome> {
  try {
    const view = await getUsagePrefs();
    setUsageConsentCache(view);
    if (view.consent !== true || !view.install_id) return 'off';
    if (!force && !isUsageDue(view, Math.floor(Date.now() / 1000))) return 'not-due';
    const [snapshot, events] = await Promise.all([usageSnapshot(db), loadUsageBatch()]);
    await sendUsage(buildUsageReport(view, version, snapshot, events), events.length);
    return 'sent';
  } catch (error) {
    console.warn('usage: not sent:', error);
    return 'failed';
  }
}

/**
 * Notes this start, then tries to send 10 s later and every hour after.
 * The answer stops both timers and any attempt not yet begun.
 */
export function startUsageReporting(db: CatalogDb, version: string): () => void {
  let stopped = false;
  openedUsage(version).then(
    (summary) => {
      daysUsed7 = summary.days_used_7;
    },
    (error: unknown) => console.warn('usage:', error),
  );
  getUsagePrefs().then(setUsageConsentCache, () => undefined);
  const attempt = () => {
    if (!stopped) void trySendUsage(db, version);
  };
  let hourly: ReturnType<typeof setInterval> | undefined;
  const first = setTimeout(() => {
    attempt();
    hourly = setInterval(attempt, ATTEMPT_EVERY_MS);
  }, FIRST_ATTEMPT_MS);
  return () => {
    stopped = true;
    clearTimeout(first);
    if (hourly !== undefined) clearInterval(hourly);
  };
}
