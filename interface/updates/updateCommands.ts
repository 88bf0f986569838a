// The host's update commands as the interface calls them.
import { callCommand, ProgressChannel } from '../shell/host';

export interface UpdatePrefs {
  auto: boolean;
  /** Unix seconds of the last good check. */
  last_check: number | null;
  /** The version put off with "Later". */
  later: string | null;
}

export interface UpdateInfo {
  version: string;
  date: string | null;
  notes: string;
}

export type InstallEvent = { kind: 'progress'; done: number; total: number | null } | { kind: 'installing' };

export function getUpdatePrefs(): Promise<UpdatePrefs> {
  return callCommand<UpdatePrefs>('update_prefs');
}

export function setUpdateAuto(on: boolean): Promise<UpdatePrefs> {
  return callCommand<UpdatePrefs>('set_update_auto', { on });
}

export function setUpdateLater(version: string): Promise<void> {
  return callCommand<void>('set_update_later', { version });
}

/** The update found, or null when there is none. */
export function checkForUpdate(): Promise<UpdateInfo | null> {
  return callCommand<UpdateInfo | null>('update_check');
}

/** Installs the update found last; never settles on success, since the application restarts. */
export function installUpdate(onEvent: (event: InstallEvent) => void): Promise<void> {
  return callCommand<void>('update_install', { onEvent: new ProgressChannel<InstallEvent>(onEvent) });
}
