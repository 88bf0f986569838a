// Installs the main window's key handler, reading the window's latest state at each press.
import { useEffect, useRef } from 'react';
import { handleShellKey, type ShellKeyActions, type ShellKeySituation } from './shellKeys';

export function useShellKeys(situation: () => ShellKeySituation, actions: ShellKeyActions): void {
  const latest = useRef({ situation, actions });
  latest.current = { situation, actions };
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.defaultPrevented) return;
      handleShellKey(event, latest.current.situation(), latest.current.actions);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
}
