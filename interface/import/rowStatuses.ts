// A row's status on each platform, from its status columns and its
// platform-list columns; where they disagree the stronger status wins.
import { platformWordsOf } from './platformWords';
import { cellStatus } from './statusWords';
import { statusRank, type MapContext, type TrackStatus } from './targets';

export interface RowStatuses {
  statuses: Map<string, TrackStatus>;
  /** Two different real statuses met on one platform. */
  conflict: boolean;
}

/**
 * Status columns map column -> platform id, list columns column -> the status a listed word means,
 * decisions map a normalised word -> platform id (null or absent: the word is skipped).
 */
export function rowStatuses(
  row: readonly string[],
  statusColumns: ReadonlyMap<number, string>,
  listColumns: ReadonlyMap<number, TrackStatus>,
  decisions: ReadonlyMap<string, string | null>,
  context: MapContext,
): RowStatuses {
  const statuses = new Map<string, TrackStatus>();
  let conflict = false;
  // An empty cell says nothing: a status from elsewhere replaces it without a conflict.
  const give = (platformId: string, status: TrackStatus) => {
    const held = statuses.get(platformId);
    if (held === undefined || held === 'not_marked') statuses.set(platformId, status);
    else if (status !== 'not_marked' && status !== held) {
      conflict = true;
      if (statusRank[status] > statusRank[held]) statuses.set(platformId, status);
    }
  };
  for (const [column, platformId] of statusColumns) give(platformId, cellStatus(row[column] ?? ''));
  for (const [column, assumed] of listColumns) {
    for (const word of platformWordsOf(row[column] ?? '', context)) {
      const platformId = decisions.get(word.key);
      if (platformId) give(platformId, word.status ?? assumed);
    }
  }
  return { statuses, conflict };
}
