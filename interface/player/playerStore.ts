// The one player of the page. Every view (play buttons, the card's files,
// the bar, the keys) talks to this store; it owns the engine, checks that
// files are still there and resumes at the same point across versions.
import { translate } from '../i18n/translate';
import { createAudioEngine, type AudioEngine, type EngineCallbacks } from './audioEngine';
import { createPlayback } from './playback';
import { playerFiles, type PlayerFiles } from './playerFiles';
import { indexInRange, longestItemIndex, seekKeyMove } from './playerList';
import { createPlayerQueue } from './playerQueue';
import { currentItem, initialPlayerState, type PlayerItem, type PlayerState } from './playerState';
import { createPlayerStateCell } from './playerStateCell';

export interface LoadedTrack {
  title: string;
  versions: PlayerItem[];
}

export interface PlayerConnection {
  /** A track's title and playable versions, or nothing. */
  load(trackId: string): LoadedTrack | null | undefined | Promise<LoadedTrack | null | undefined>;
  toast(text: string): void;
}

/** How many tracks `stepTrack` asks the loader about before it gives up. */
const STEP_TRACK_TRIES = 40;

export interface PlayerStoreOptions {
  files?: PlayerFiles;
  makeEngine?: (callbacks: EngineCallbacks) => AudioEngine;
}

export function createPlayerStore({ files = playerFiles, makeEngine = createAudioEngine }: PlayerStoreOptions = {}) {
  const cell = createPlayerStateCell(initialPlayerState(files.loadVolume()));
  let connection: PlayerConnection | null = null;
  const queue = createPlayerQueue();
  const playback = createPlayback({ cell, files, makeEngine, toast: (text) => connection?.toast(text), onStart: queue.started });

  async function loadTrack(id: string): Promise<LoadedTrack | null> {
    try {
      return (await connection?.load(id)) ?? null;
    } catch {
      return null;
    }
  }

  function startTrack(id: string, track: LoadedTrack): void {
    void playback.startItem(id, track.title, track.versions, Math.max(0, longestItemIndex(track.versions)), 0, false);
  }

  const store = {
    get: (): PlayerState => cell.state,

    subscribe: cell.subscribe,

    connect(next?: PlayerConnection): void {
      connection = next ?? null;
    },

    setQueue(ids: string[], canPlay: (id: string) => boolean, titleOf: (id: string) => string | null): void {
      queue.set(ids, canPlay, titleOf);
    },

    async playTrack(id: string): Promise<boolean> {
      if (id === cell.state.trackId && cell.state.items.length > 0) return playback.toggle();
      const track = await loadTrack(id);
      if (!track || track.versions.length === 0) {
        connection?.toast(translate('This track has no versions to play.'));
        return false;
      }
      startTrack(id, track);
      return true;
    },

    playItem(trackId: string, title: string, items: PlayerItem[], index: number): void {
      const current = currentItem(cell.state);
      if (trackId === cell.state.trackId && current && items[index]?.path === current.path) {
        cell.set({ items, index });
        void playback.toggle();
      } else if (trackId === cell.state.trackId && current) {
        playback.switchTo(items, index);
      } else void playback.startItem(trackId, title, items, index, 0, false);
    },

    playItemAt(trackId: string, title: string, items: PlayerItem[], index: number, seconds: number): void {
      const current = currentItem(cell.state);
      if (trackId === cell.state.trackId && current && items[index]?.path === current.path) {
        cell.set({ items, index });
        playback.seek(seconds);
        if (!cell.state.playing) void playback.toggle();
      } else void playback.startItem(trackId, title, items, index, seconds, false);
    },

    toggle: playback.toggle,
    seek: playback.seek,
    skip: (delta: number) => playback.seek(playback.positionNow() + delta),
    resumeAt: (index: number) => playback.startPositionFor(cell.state.items[index]),

    pickVersion(index: number): boolean {
      if (!cell.state.trackId || !cell.state.items[index]) return false;
      if (index === cell.state.index) return true;
      playback.switchTo(cell.state.items, index);
      return true;
    },

    stepVersion(direction: 1 | -1): boolean {
      const next = indexInRange(cell.state.items.length, cell.state.index, direction);
      if (next === null || !cell.state.trackId) return false;
      playback.switchTo(cell.state.items, next);
      return true;
    },

    async stepTrack(direction: 1 | -1): Promise<boolean> {
      const start = cell.state.trackId ? queue.indexOf(cell.state.trackId) : -1;
      let current: number | null = start >= 0 ? start : null;
      for (let tries = 0; tries < STEP_TRACK_TRIES; tries += 1) {
        const at = queue.stepFrom(cell.state.trackId, current, direction);
        if (at === null) return false;
        const id = queue.idAt(at);
        const track = await loadTrack(id);
        if (track && track.versions.length > 0) {
          startTrack(id, track);
          return true;
        }
        current = at;
      }
      return false;
    },

    neighbour: (direction: 1 | -1): string | null => queue.neighbour(cell.state.trackId, direction),
    neighbourTitle(direction: 1 | -1): string | null {
      const id = queue.neighbour(cell.state.trackId, direction);
      return id === null ? null : queue.titleOf(id);
    },

    setVolume(value: number): void {
      const volume = Math.min(1, Math.max(0, Number.isFinite(value) ? value : 0));
      cell.set({ volume, muted: cell.state.muted && volume === 0 });
      playback.applyGain();
      files.saveVolume({ volume: cell.state.volume, muted: cell.state.muted });
    },

    toggleMute(): void {
      cell.set({ muted: !cell.state.muted });
      playback.applyGain();
      files.saveVolume({ volume: cell.state.volume, muted: cell.state.muted });
    },

    toggleLoop(): void {
      cell.set({ loop: !cell.state.loop });
      playback.applyLoop();
    },

    recheck: playback.recheck,

    async filesChanged(id: string): Promise<void> {
      if (id !== cell.state.trackId) return;
      const current = currentItem(cell.state);
      const track = await loadTrack(id);
      if (id !== cell.state.trackId) return;
      if (!current || current.kind === 'stem' || !track || track.versions.length === 0) {
        await playback.recheck();
        return;
      }
      const versions = track.versions;
      let index = versions.findIndex((version) => version.id === current.id);
      if (index < 0) index = versions.findIndex((version) => version.label === current.label);
      if (index < 0) index = 0;
      if (versions[index].path !== current.path) {
        playback.cancel();
        cell.set({ playing: false, loading: false });
      }
      cell.set({ items: versions, index });
      await playback.recheck();
    },

    toggleHidden(): void {
      if (cell.state.shown) cell.set({ hidden: !cell.state.hidden });
    },

    close(): void {
      playback.cancel();
      playback.closeEngine();
      playback.forgetPositions();
      cell.set(initialPlayerState({ volume: cell.state.volume, muted: cell.state.muted }));
    },

    detached(id: string): void {
      if (id === cell.state.trackId) store.close();
    },

    forget(ids: readonly string[]): void {
      if (!cell.state.trackId || !ids.includes(cell.state.trackId)) return;
      playback.cancel();
      playback.forgetPositions();
      // The bar stays as it is, with nothing in it.
      const { shown, hidden, volume, muted } = cell.state;
      cell.set({ ...initialPlayerState({ volume, muted }), shown, hidden });
    },

    /** The player's seek keys; true when the key was used. */
    handleSeekKey(key: string, duration: number): boolean {
      if (!duration) return false;
      const move = seekKeyMove(key, duration);
      if (!move) return false;
      if ('skip' in move) store.skip(move.skip);
      else playback.seek(move.to);
      return true;
    },

    /** The engine playing now, for the suites that check which one plays. */
    engineMode: playback.engineMode,
  };
  return store;
}

export type PlayerStore = ReturnType<typeof createPlayerStore>;

export const playerStore: PlayerStore = createPlayerStore();
export const handleSeekKey = playerStore.handleSeekKey;
