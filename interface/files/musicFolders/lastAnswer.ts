// Remembers the answer for the last indexes and key, so a refresh that changes
// nothing the offers read does not run the findings again.
import type { PlaceIndexOut } from '../../scan/records';

/**
 * Wraps an asynchronous computation: the same indexes (each compared as the
 * same object) and key answer the remembered promise. A promise that rejects
 * is forgotten, so the next call computes again instead of failing for ever.
 */
export function lastAnswer<R, A extends unknown[]>(compute: (indexes: readonly PlaceIndexOut[], key: string, ...rest: A) => Promise<R>) {
  let last: { indexes: readonly PlaceIndexOut[]; key: string; result: Promise<R> } | null = null;
  return (indexes: readonly PlaceIndexOut[], key: string, ...rest: A): Promise<R> => {
    const kept = last;
    if (kept !== null && kept.key === key && kept.indexes.length === indexes.length && indexes.every((index, i) => index === kept.indexes[i])) return kept.result;
    const entry = { indexes, key, result: compute(indexes, key, ...rest) };
    last = entry;
    entry.result.catch(() => {
      if (last === entry) last = null;
    });
    return entry.result;
  };
}
