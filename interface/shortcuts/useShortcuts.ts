import { useSyncExternalStore } from 'react';
import { currentBindings, onBindingsChange } from './bindings';

/** The effective bindings; the component renders again when they change. */
export function useShortcuts(): Record<string, string | null> {
  return useSyncExternalStore(onBindingsChange, currentBindings, currentBindings);
}
