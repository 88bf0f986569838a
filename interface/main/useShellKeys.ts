// Installs the main window's key handler, reading the window's latest state at each press.
import { useEffect, useRef } from 'react';
import type { ViewCommands } from '../window/windowCommands';
import { handleShellKey, type ShellKeyActions, type ShellKeySituation } from './shellKeys';
import { handleViewKey } from './viewKeys';

export function useShellKeys(situation: () => ShellKeySituation, actions: ShellKeyActions, view: () => ViewCommands | null): void {
  const latest = useRef({ situation, actions, view });
  latest.current = { situation, actions, view };
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.defaultPrevented) return;
      handleShellKey(event, latest.current.situation(), latest.current.actions);
      if (!event.defaultPrevented) handleViewKey(event, latest.current.view());
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
}
