import { useSyncExternalStore } from 'react';
import { playerStore } from './playerStore';
import type { PlayerState } from './playerState';

/**
 * The part of the player's state a view shows; the view renders again only
 * when that part changes. Selectors answer plain values or parts of the
 * state itself, never new objects.
 */
export function usePlayerState<T>(selector: (state: PlayerState) => T): T {
  const snapshot = () => selector(playerStore.get());
  return useSyncExternalStore(playerStore.subscribe, snapshot, snapshot);
}
