// Rows that share a title become one track unless their identifying cells
// (number, tempo, key, dates, codes, vocabularies) disagree.
import { rowTitle } from './rowTitle';
import type { ImportTarget, TrackTargetKey } from './targets';

/** "track:" + key or "vocab:" + id -> the cell lower-cased without white space. */
export type RowIdentity = Map<string, string>;

const identityKeys: ReadonlySet<TrackTargetKey> = new Set<TrackTargetKey>([
  'catalogNumber',
  'bpm',
  'musicalKey',
  'date',
  'year',
  'durations',
  'description',
  'isrc',
  'iswc',
]);

export function rowIdentity(row: readonly string[], targets: readonly ImportTarget[]): RowIdentity {
  const identity: RowIdentity = new Map();
  targets.forEach((target, column) => {
    const key =
      target.kind === 'track' && identityKeys.has(target.key)
        ? `track:${target.key}`
        : target.kind === 'vocab'
          ? `vocab:${target.listId}`
          : null;
    if (key === null) return;
    const value = (row[column] ?? '').toLowerCase().replace(/\s+/g, '');
    if (value !== '' && value !== '-') identity.set(key, value);
  });
  return identity;
}

/** False when some key of `a` has another value in `b`. */
export function identitiesAgree(a: RowIdentity, b: RowIdentity): boolean {
  for (const [key, value] of a) {
    const other = b.get(key);
    if (other !== undefined && other !== '' && other !== value) return false;
  }
  return true;
}

/** Copies into `a` the keys of `b` that `a` lacks. */
export function mergeIdentity(a: RowIdentity, b: RowIdentity): RowIdentity {
  for (const [key, value] of b) if (!a.has(key)) a.set(key, value);
  return a;
}

export interface SameTitleGroups {
  /** Rows that join a track of an earlier row. */
  merged: number;
  /** Rows that share an earlier row's title but become tracks of their own. */
  separate: number;
  mergedTitles: string[];
  separateTitles: string[];
}

/** How rows with one title fall into tracks; titles to ignore are lower-cased. */
export function sameTitleGroups(
  rows: readonly (readonly string[])[],
  targets: readonly ImportTarget[],
  titleCols: readonly number[],
  ignore: ReadonlySet<string>,
): SameTitleGroups {
  const result: SameTitleGroups = { merged: 0, separate: 0, mergedTitles: [], separateTitles: [] };
  if (titleCols.length === 0) return result;
  const groups = new Map<string, RowIdentity[]>();
  const listed = { merged: new Set<string>(), separate: new Set<string>() };
  for (const row of rows) {
    const title = rowTitle(row, titleCols);
    const lower = title.toLowerCase();
    if (title === '' || ignore.has(lower)) continue;
    const identity = rowIdentity(row, targets);
    const group = groups.get(lower);
    if (!group) {
      groups.set(lower, [identity]);
      continue;
    }
    const joined = group.find((known) => identitiesAgree(known, identity));
    const kind = joined ? 'merged' : 'separate';
    if (joined) mergeIdentity(joined, identity);
    else group.push(identity);
    result[kind] += 1;
    if (!listed[kind].has(lower)) {
      listed[kind].add(lower);
      result[kind === 'merged' ? 'mergedTitles' : 'separateTitles'].push(title);
    }
  }
  return result;
}
