// The player's value as every view sees it.

/** One playable file: a version or a stem of the current track. */
export interface PlayerItem {
  /** The version row's id. */
  id: string;
  path: string;
  label: string;
  /** Length in seconds, null when not known. */
  secs: number | null;
  kind: 'version' | 'stem';
}

/** Why the current file does not play. */
export type PlayerProblem = { kind: 'drive'; drive: string } | { kind: 'moved' } | { kind: 'failed'; file: string };

export interface PlayerState {
  /** A track was played since the last close. */
  shown: boolean;
  /** The user slid the bar away. */
  hidden: boolean;
  trackId: string | null;
  title: string;
  items: PlayerItem[];
  index: number;
  /** Sound is (meant to be) coming out. */
  playing: boolean;
  loading: boolean;
  /** Seconds. */
  position: number;
  /** Seconds: the item's length, then the engine's; 0 when not known. */
  duration: number;
  /** The slider's value, 0 … 1. */
  volume: number;
  muted: boolean;
  loop: boolean;
  problem: PlayerProblem | null;
  /** The current item's 2000 waveform bytes. */
  peaks: Uint8Array | null;
}

export function initialPlayerState(volume: { volume: number; muted: boolean }): PlayerState {
  return {
    shown: false,
    hidden: false,
    trackId: null,
    title: '',
    items: [],
    index: 0,
    playing: false,
    loading: false,
    position: 0,
    duration: 0,
    volume: volume.volume,
    muted: volume.muted,
    loop: false,
    problem: null,
    peaks: null,
  };
}

/** The item playing or paused now. */
export function currentItem(state: PlayerState): PlayerItem | null {
  return state.items[state.index] ?? null;
}

/** The length to show: the known duration, else the item's, else 0. */
export function shownLength(state: PlayerState): number {
  return state.duration || currentItem(state)?.secs || 0;
}
