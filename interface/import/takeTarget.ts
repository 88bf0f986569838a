// A target only one column may hold moves to the column that picks it; the
// column it leaves is skipped, remembered and looked at again, and can have it back.
import { targetKey } from './targetNames';
import type { ImportTarget } from './targets';

export interface Displacement {
  /** What the displaced column had. */
  had: ImportTarget;
  /** The column that took it. */
  by: number;
  /** What that column had before. */
  takerHad: ImportTarget;
}

export interface MappingState {
  targets: readonly ImportTarget[];
  /** Columns that need a look, in column order. */
  walk: readonly number[];
  done: ReadonlySet<number>;
  displaced: ReadonlyMap<number, Displacement>;
}

/** The column that holds the target's key, other than `column`; -1 for none or a shared target. */
export function holderOf(state: MappingState, column: number, target: ImportTarget): number {
  const key = targetKey(target);
  if (key === null) return -1;
  return state.targets.findIndex((held, index) => index !== column && targetKey(held) === key);
}

export function takeTarget(state: MappingState, column: number, target: ImportTarget): MappingState {
  const targets = [...state.targets];
  const done = new Set(state.done);
  const displaced = new Map(state.displaced);
  let walk = [...state.walk];
  const holder = holderOf(state, column, target);
  if (holder >= 0) {
    displaced.set(holder, { had: targets[holder], by: column, takerHad: targets[column] });
    targets[holder] = { kind: 'skip' };
    done.delete(holder);
    if (!walk.includes(holder)) walk = [...walk, holder].sort((a, b) => a - b);
  }
  targets[column] = target;
  displaced.delete(column);
  return { targets, walk, done, displaced };
}

/** The displaced column gets its target back; the taker gets what it had, displacing whoever holds that now. */
export function giveBack(state: MappingState, column: number): MappingState {
  const displacement = state.displaced.get(column);
  if (!displacement) return state;
  const restored = takeTarget(state, displacement.by, displacement.takerHad);
  return takeTarget(restored, column, displacement.had);
}
