// The player's value and who listens to it: every change is a new value,
// told to each subscriber at once.
import type { PlayerState } from './playerState';

export interface PlayerStateCell {
  readonly state: PlayerState;
  set(patch: Partial<PlayerState>): void;
  subscribe(callback: () => void): () => void;
}

export function createPlayerStateCell(initial: PlayerState): PlayerStateCell {
  let state = initial;
  const subscribers = new Set<() => void>();
  return {
    get state() {
      return state;
    },
    set(patch) {
      state = { ...state, ...patch };
      for (const subscriber of [...subscribers]) subscriber();
    },
    subscribe(callback) {
      subscribers.add(callback);
      return () => subscribers.delete(callback);
    },
  };
}
