// What the player asks of the disk: whether a file is there, the address it
// plays from, its waveform, and the stored volume. None of these fail: a
// broken check never stops a file from playing.
import { driveNameOf, mountRootOfPath } from '../format/drives';
import { translate } from '../i18n/translate';
import { parentDir } from '../scan/paths';
import { callCommand, localFileAddress } from '../shell/host';
import { readStored, writeStored } from '../shell/storage';

/** "here", or why the file cannot be reached: its drive is gone, or the drive is here and the file is not. */
export type Presence = 'here' | 'drive' | 'moved';

/**
 * Whether the file can be played. Reads the disk only (`paths_exist`,
 * `in_icloud`); any failure of the first check answers "here".
 */
export async function presence(path: string): Promise<Presence> {
  const root = mountRootOfPath(path);
  let exists: unknown;
  try {
    exists = await callCommand('paths_exist', { paths: root ? [path, root] : [path] });
  } catch {
    return 'here';
  }
  if (!Array.isArray(exists) || exists[0] === true) return 'here';
  const inCloud = await callCommand<unknown>('in_icloud', { paths: [path] }).catch(() => null);
  // The system downloads a cloud file when it is played.
  if (Array.isArray(inCloud) && inCloud[0] === true) return 'here';
  return root && exists[1] !== true ? 'drive' : 'moved';
}

/** The name a "drive" problem shows: the drive's own, else "the drive". */
export function driveLabel(path: string): string {
  return driveNameOf(path) ?? translate('the drive');
}

/**
 * The address the file plays from, after letting the web view read its
 * folder (`allow_media`, which only ever widens the media scope); null when
 * the host grants nothing or fails.
 */
export async function source(path: string): Promise<string | null> {
  try {
    const added = await callCommand<unknown>('allow_media', { paths: [parentDir(path)] });
    return added !== 0 && typeof added === 'number' ? localFileAddress(path) : null;
  } catch {
    return null;
  }
}

/**
 * The file's 2000 waveform bytes (`waveform_peaks`, which may decode the file
 * and write the peaks cache); null on an error or an unreadable answer.
 */
export async function peaks(path: string): Promise<Uint8Array | null> {
  try {
    const answer = await callCommand<unknown>('waveform_peaks', { path });
    if (!Array.isArray(answer) || answer.length === 0 || !answer.every((n) => typeof n === 'number')) return null;
    return Uint8Array.from(answer as number[]);
  } catch {
    return null;
  }
}

const VOLUME_KEY = 'pq.playerVolume';

export interface StoredVolume {
  volume: number;
  muted: boolean;
}

/** The stored volume, clamped to 0 … 1; anything unreadable gives 0.8, not muted. */
export function loadVolume(): StoredVolume {
  try {
    const stored: unknown = JSON.parse(readStored(VOLUME_KEY) ?? 'null');
    if (stored && typeof stored === 'object') {
      const { volume, muted } = stored as Record<string, unknown>;
      if (typeof volume === 'number' && Number.isFinite(volume)) {
        return { volume: Math.min(1, Math.max(0, volume)), muted: muted === true };
      }
    }
  } catch {
    // Unreadable: the default below.
  }
  return { volume: 0.8, muted: false };
}

/** Stores the volume; a storage that refuses it is ignored. */
export function saveVolume(value: StoredVolume): void {
  writeStored(VOLUME_KEY, JSON.stringify({ volume: value.volume, muted: value.muted }));
}

export const playerFiles = { presence, source, peaks, loadVolume, saveVolume };
export type PlayerFiles = typeof playerFiles;
