// The one player of the page. Every view (play buttons, the card's files,
// the bar, the keys) talks to this store; it owns the engine, checks that
// files are still there and resumes at the same point across versions.
import { translate } from '../i18n/translate';
import { baseName } from '../scan/paths';
import { createAudioEngine, isAbortedLoad, type AudioEngine, type EngineCallbacks } from './audioEngine';
import { driveLabel, playerFiles, type Presence, type PlayerFiles } from './playerFiles';
import {
  indexInRange,
  isLoopItem,
  longestItemIndex,
  nextPlayableIndex,
  rememberPosition,
  resumePosition,
  sameLength,
  savedPosition,
  seekKeyMove,
  volumeCurve,
  type RememberedPosition,
} from './playerList';
import { currentItem, initialPlayerState, type PlayerItem, type PlayerState } from './playerState';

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
/** A quick resume shows no spinner. */
const RESUME_SPINNER_MS = 300;
/** Loops up to this length are decoded whole and loop without a gap. */
const GAPLESS_MAX_SECS = 120;

export interface PlayerStoreOptions {
  files?: PlayerFiles;
  makeEngine?: (callbacks: EngineCallbacks) => AudioEngine;
}

export function createPlayerStore({ files = playerFiles, makeEngine = createAudioEngine }: PlayerStoreOptions = {}) {
  let state: PlayerState = initialPlayerState(files.loadVolume());
  const subscribers = new Set<() => void>();
  let connection: PlayerConnection | null = null;

  // Every start of a load or cancel moves the counter; async steps that find it moved drop their result.
  let loads = 0;
  let loadInProgress: number | null = null;
  let loaded = false;
  let pendingSeek: number | null = null;
  let seekCheckRunning = false;
  let ticker: (() => void) | null = null;
  let loadingTimer: ReturnType<typeof setTimeout> | null = null;
  let queue: { ids: string[]; canPlay: (id: string) => boolean; titleOf: (id: string) => string | null } = {
    ids: [],
    canPlay: () => false,
    titleOf: () => null,
  };
  let queueIndex: number | null = null;
  let remembered: RememberedPosition[] = [];

  let engine: AudioEngine | null = null;
  const theEngine = (): AudioEngine => {
    engine ??= makeEngine({
      ended: onEnded,
      error: () => {
        if (loaded) void failureCheck();
      },
      state: onEngineState,
    });
    return engine;
  };

  function set(patch: Partial<PlayerState>): void {
    state = { ...state, ...patch };
    for (const subscriber of [...subscribers]) subscriber();
  }

  const gain = () => (state.muted ? 0 : volumeCurve(state.volume));

  function clearLoadingTimer(): void {
    if (loadingTimer !== null) clearTimeout(loadingTimer);
    loadingTimer = null;
  }

  function finishLoad(load: number): void {
    if (loadInProgress === load) loadInProgress = null;
    clearLoadingTimer();
  }

  function stopTicker(): void {
    ticker?.();
    ticker = null;
  }

  function startTicker(): void {
    stopTicker();
    let running = true;
    const tick = () => {
      if (!running || !loaded || !state.playing || !engine) return;
      const position = pendingSeek ?? engine.position();
      const duration = engine.duration() ?? state.duration;
      if (position !== state.position || duration !== state.duration) set({ position, duration });
    };
    if (typeof requestAnimationFrame === 'function') {
      let frame = 0;
      const onFrame = () => {
        tick();
        if (running) frame = requestAnimationFrame(onFrame);
      };
      frame = requestAnimationFrame(onFrame);
      ticker = () => {
        running = false;
        cancelAnimationFrame(frame);
      };
    } else {
      const interval = setInterval(tick, 50);
      ticker = () => {
        running = false;
        clearInterval(interval);
      };
    }
  }

  /** Stops sound and forgets the open file, keeping the state as it is. */
  function halt(): void {
    engine?.stop();
    loaded = false;
    pendingSeek = null;
    stopTicker();
  }

  /** Cancels whatever load is running. */
  function cancel(): void {
    loads += 1;
    loadInProgress = null;
    clearLoadingTimer();
    halt();
  }

  function positionNow(): number {
    return loaded && engine ? (pendingSeek ?? engine.position()) : state.position;
  }

  function showProblem(kind: Exclude<Presence, 'here'>, path: string): void {
    halt();
    set({
      playing: false,
      loading: false,
      problem: kind === 'drive' ? { kind: 'drive', drive: driveLabel(path) } : { kind: 'moved' },
    });
  }

  function failItem(item: PlayerItem): void {
    halt();
    const file = baseName(item.path);
    set({ playing: false, loading: false, problem: { kind: 'failed', file } });
    connection?.toast(translate('Can’t play “{file}”.', { file }));
  }

  /** The engine failed: a file that is there cannot be played; one that is gone shows why. */
  async function failureCheck(): Promise<void> {
    const item = currentItem(state);
    const position = positionNow();
    cancel();
    set({ playing: false, loading: false, position });
    if (!item) return;
    const load = loads;
    const where = await files.presence(item.path);
    if (load !== loads) return;
    if (where === 'here') failItem(item);
    else showProblem(where, item.path);
  }

  /** Closing the file while paused: no file of the user's stays open. */
  function closeFile(): void {
    if (loaded && engine?.holdsFile()) halt();
  }

  function onEnded(): void {
    if (!loaded) return;
    stopTicker();
    pendingSeek = null;
    if (engine?.holdsFile()) closeFile();
    else {
      engine?.pause();
      engine?.seek(0);
    }
    set({ playing: false, position: 0 });
  }

  function onEngineState(playing: boolean): void {
    if (playing || !loaded || !state.playing) return;
    // The element paused on its own (a device went away, the system asked).
    const position = positionNow();
    stopTicker();
    set({ playing: false, position });
    closeFile();
  }

  async function startItem(
    trackId: string,
    title: string,
    items: PlayerItem[],
    index: number,
    at: number,
    resume: boolean,
  ): Promise<void> {
    const load = ++loads;
    loadInProgress = load;
    clearLoadingTimer();
    halt();
    const item = items[index];
    const previous = state.trackId === trackId ? currentItem(state) : null;
    const sameFile = previous?.path === item.path;
    const loop = resume ? state.loop : isLoopItem(item);
    if (trackId !== state.trackId) remembered = [];
    set({
      shown: true,
      trackId,
      title,
      items,
      index,
      playing: true,
      loading: !resume,
      position: at,
      duration: item.secs ?? (sameFile ? state.duration : 0),
      problem: sameFile ? state.problem : null,
      peaks: sameFile ? state.peaks : null,
      loop,
    });
    if (resume) {
      loadingTimer = setTimeout(() => {
        if (loadInProgress === load && !loaded) set({ loading: true });
      }, RESUME_SPINNER_MS);
    }
    const inQueue = queue.ids.indexOf(trackId);
    if (inQueue >= 0) queueIndex = inQueue;
    if (!sameFile || !state.peaks) {
      void files.peaks(item.path).then((bytes) => {
        if (load === loads) set({ peaks: bytes });
      });
    }

    const where = await files.presence(item.path);
    if (load !== loads) return;
    if (where !== 'here') {
      finishLoad(load);
      showProblem(where, item.path);
      return;
    }
    if (state.problem) set({ problem: null });
    const address = await files.source(item.path);
    if (load !== loads) return;
    if (!address) {
      finishLoad(load);
      failItem(item);
      return;
    }
    const player = theEngine();
    try {
      const gapless = isLoopItem(item) && (item.secs === null || item.secs <= GAPLESS_MAX_SECS);
      await player.load(address, { gapless, loop, at, gain: gain() });
    } catch (error) {
      if (load !== loads || isAbortedLoad(error)) return;
      finishLoad(load);
      await failureCheck();
      return;
    }
    if (load !== loads) return;
    finishLoad(load);
    loaded = true;
    if (state.position !== at) player.seek(state.position);
    set({ loading: false, playing: !player.paused(), duration: player.duration() ?? state.duration });
    startTicker();
  }

  /** Where this item of the current track starts after the current one. */
  function startPositionFor(next: PlayerItem | undefined): number {
    const current = currentItem(state);
    if (!next) return 0;
    const position = positionNow();
    if (current && sameLength(current.secs, next.secs)) return resumePosition(current, position, next);
    const list = current ? rememberPosition(remembered, current, position) : remembered;
    return savedPosition(list, next) ?? 0;
  }

  /** Another item of the current track, starting where the rules of lengths say. */
  function switchTo(items: PlayerItem[], index: number): void {
    const current = currentItem(state);
    const at = startPositionFor(items[index]);
    if (current) remembered = rememberPosition(remembered, current, positionNow());
    void startItem(state.trackId!, state.title, items, index, at, false);
  }

  async function toggle(): Promise<boolean> {
    const item = currentItem(state);
    if (!state.trackId || !item) return false;
    if (state.loading || loadInProgress !== null) {
      cancel();
      set({ playing: false, loading: false });
      return true;
    }
    if (state.problem) {
      void startItem(state.trackId, state.title, state.items, state.index, positionNow(), false);
      return true;
    }
    if (!loaded) {
      void startItem(state.trackId, state.title, state.items, state.index, positionNow(), true);
      return true;
    }
    const player = theEngine();
    if (state.playing) {
      player.pause();
      stopTicker();
      const position = positionNow();
      set({ playing: false, position });
      closeFile();
      return true;
    }
    set({ playing: true });
    const load = loads;
    const where = await files.presence(item.path);
    if (load !== loads || !loaded || !state.playing) return true;
    if (where !== 'here') {
      showProblem(where, item.path);
      return true;
    }
    try {
      await player.play();
      startTicker();
    } catch {
      await failureCheck();
    }
    return true;
  }

  /** Presence first, one check at a time, then the element seeks to the latest position asked for. */
  async function checkThenSeek(): Promise<void> {
    if (seekCheckRunning) return;
    seekCheckRunning = true;
    try {
      for (;;) {
        const item = currentItem(state);
        if (!item || !loaded || pendingSeek === null) return;
        const load = loads;
        const where = await files.presence(item.path);
        if (load !== loads) continue;
        if (!loaded || pendingSeek === null) return;
        if (where !== 'here') {
          showProblem(where, item.path);
          return;
        }
        engine?.seek(pendingSeek);
        pendingSeek = null;
        return;
      }
    } finally {
      seekCheckRunning = false;
    }
  }

  function seek(seconds: number): void {
    if (!state.trackId) return;
    const limit = state.duration || currentItem(state)?.secs || null;
    const position = limit ? Math.max(0, Math.min(seconds, limit)) : Math.max(0, seconds);
    set({ position });
    if (!loaded || !engine) return;
    if (engine.mode() === 'ring') engine.seek(position);
    else {
      pendingSeek = position;
      void checkThenSeek();
    }
  }

  function canStep(id: string): boolean {
    return id !== state.trackId && queue.canPlay(id);
  }

  function neighbour(direction: 1 | -1): string | null {
    const current = state.trackId ? queue.ids.indexOf(state.trackId) : -1;
    const at = nextPlayableIndex(queue.ids, current >= 0 ? current : null, queueIndex, direction, canStep);
    return at === null ? null : queue.ids[at];
  }

  async function loadTrack(id: string): Promise<LoadedTrack | null> {
    try {
      return (await connection?.load(id)) ?? null;
    } catch {
      return null;
    }
  }

  function startTrack(id: string, track: LoadedTrack): void {
    void startItem(id, track.title, track.versions, Math.max(0, longestItemIndex(track.versions)), 0, false);
  }

  async function recheck(): Promise<void> {
    const item = currentItem(state);
    if (state.loading || loadInProgress !== null || state.problem?.kind === 'failed' || !item) return;
    const load = loads;
    const where = await files.presence(item.path);
    if (load !== loads || currentItem(state) !== item) return;
    const problem = state.problem;
    if (!problem) {
      if (where !== 'here') showProblem(where, item.path);
    } else if (where === 'here') set({ problem: null });
    else if (where !== problem.kind) showProblem(where, item.path);
  }

  const store = {
    get: (): PlayerState => state,

    subscribe(callback: () => void): () => void {
      subscribers.add(callback);
      return () => subscribers.delete(callback);
    },

    connect(next?: PlayerConnection): void {
      connection = next ?? null;
    },

    setQueue(ids: string[], canPlay: (id: string) => boolean, titleOf: (id: string) => string | null): void {
      queue = { ids, canPlay, titleOf };
    },

    async playTrack(id: string): Promise<boolean> {
      if (id === state.trackId && state.items.length > 0) return toggle();
      const track = await loadTrack(id);
      if (!track || track.versions.length === 0) {
        connection?.toast(translate('This track has no versions to play.'));
        return false;
      }
      startTrack(id, track);
      return true;
    },

    playItem(trackId: string, title: string, items: PlayerItem[], index: number): void {
      const current = currentItem(state);
      if (trackId === state.trackId && current && items[index]?.path === current.path) {
        set({ items, index });
        void toggle();
      } else if (trackId === state.trackId && current) {
        switchTo(items, index);
      } else void startItem(trackId, title, items, index, 0, false);
    },

    playItemAt(trackId: string, title: string, items: PlayerItem[], index: number, seconds: number): void {
      const current = currentItem(state);
      if (trackId === state.trackId && current && items[index]?.path === current.path) {
        set({ items, index });
        seek(seconds);
        if (!state.playing) void toggle();
      } else void startItem(trackId, title, items, index, seconds, false);
    },

    toggle,
    seek,
    skip: (delta: number) => seek(positionNow() + delta),
    resumeAt: (index: number) => startPositionFor(state.items[index]),

    pickVersion(index: number): boolean {
      if (!state.trackId || !state.items[index]) return false;
      if (index === state.index) return true;
      switchTo(state.items, index);
      return true;
    },

    stepVersion(direction: 1 | -1): boolean {
      const next = indexInRange(state.items.length, state.index, direction);
      if (next === null || !state.trackId) return false;
      switchTo(state.items, next);
      return true;
    },

    async stepTrack(direction: 1 | -1): Promise<boolean> {
      const start = state.trackId ? queue.ids.indexOf(state.trackId) : -1;
      let current: number | null = start >= 0 ? start : null;
      for (let tries = 0; tries < STEP_TRACK_TRIES; tries += 1) {
        const at = nextPlayableIndex(queue.ids, current, queueIndex, direction, canStep);
        if (at === null) return false;
        const id = queue.ids[at];
        const track = await loadTrack(id);
        if (track && track.versions.length > 0) {
          startTrack(id, track);
          return true;
        }
        current = at;
      }
      return false;
    },

    neighbour,
    neighbourTitle(direction: 1 | -1): string | null {
      const id = neighbour(direction);
      return id === null ? null : queue.titleOf(id);
    },

    setVolume(value: number): void {
      const volume = Math.min(1, Math.max(0, Number.isFinite(value) ? value : 0));
      set({ volume, muted: state.muted && volume === 0 });
      engine?.setGain(gain());
      files.saveVolume({ volume: state.volume, muted: state.muted });
    },

    toggleMute(): void {
      set({ muted: !state.muted });
      engine?.setGain(gain());
      files.saveVolume({ volume: state.volume, muted: state.muted });
    },

    toggleLoop(): void {
      set({ loop: !state.loop });
      if (loaded) engine?.setLoop(state.loop);
    },

    recheck,

    async filesChanged(id: string): Promise<void> {
      if (id !== state.trackId) return;
      const current = currentItem(state);
      const track = await loadTrack(id);
      if (id !== state.trackId) return;
      if (!current || current.kind === 'stem' || !track || track.versions.length === 0) {
        await recheck();
        return;
      }
      const versions = track.versions;
      let index = versions.findIndex((version) => version.id === current.id);
      if (index < 0) index = versions.findIndex((version) => version.label === current.label);
      if (index < 0) index = 0;
      if (versions[index].path !== current.path) {
        cancel();
        set({ playing: false, loading: false });
      }
      set({ items: versions, index });
      await recheck();
    },

    toggleHidden(): void {
      if (state.shown) set({ hidden: !state.hidden });
    },

    close(): void {
      cancel();
      engine?.close();
      remembered = [];
      set(initialPlayerState({ volume: state.volume, muted: state.muted }));
    },

    detached(id: string): void {
      if (id === state.trackId) store.close();
    },

    forget(ids: readonly string[]): void {
      if (!state.trackId || !ids.includes(state.trackId)) return;
      cancel();
      remembered = [];
      // The bar stays as it is, with nothing in it.
      const { shown, hidden, volume, muted } = state;
      set({ ...initialPlayerState({ volume, muted }), shown, hidden });
    },

    /** The player's seek keys; true when the key was used. */
    handleSeekKey(key: string, duration: number): boolean {
      if (!duration) return false;
      const move = seekKeyMove(key, duration);
      if (!move) return false;
      if ('skip' in move) store.skip(move.skip);
      else seek(move.to);
      return true;
    },

    /** The engine playing now, for the suites that check which one plays. */
    engineMode: () => engine?.mode() ?? null,
  };
  return store;
}

export type PlayerStore = ReturnType<typeof createPlayerStore>;

export const playerStore: PlayerStore = createPlayerStore();
export const handleSeekKey = playerStore.handleSeekKey;
