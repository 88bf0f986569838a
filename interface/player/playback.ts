// Playing one file of the current track: the engine, the checks that the
// file is still there before sound and seeks, the spinner of a slow load,
// and the positions kept across the track's versions.
import { translate } from '../i18n/translate';
import { baseName } from '../scan/paths';
import { isAbortedLoad, type AudioEngine, type EngineCallbacks } from './audioEngine';
import { driveLabel, type Presence, type PlayerFiles } from './playerFiles';
import { isLoopItem, rememberPosition, resumePosition, sameLength, savedPosition, volumeCurve, type RememberedPosition } from './playerList';
import { currentItem, type PlayerItem } from './playerState';
import type { PlayerStateCell } from './playerStateCell';
import { everyFrame } from './positionTicker';

/** A quick resume shows no spinner. */
const RESUME_SPINNER_MS = 300;
/** Loops up to this length are decoded whole and loop without a gap. */
const GAPLESS_MAX_SECS = 120;

export interface PlaybackOptions {
  cell: PlayerStateCell;
  files: PlayerFiles;
  makeEngine: (callbacks: EngineCallbacks) => AudioEngine;
  toast(text: string): void;
  /** A track's item starts loading. */
  onStart(trackId: string): void;
}

export function createPlayback({ cell, files, makeEngine, toast, onStart }: PlaybackOptions) {
  // Every start of a load or cancel moves the counter; async steps that find it moved drop their result.
  let loads = 0;
  let loadInProgress: number | null = null;
  let loaded = false;
  let pendingSeek: number | null = null;
  let seekCheckRunning = false;
  let ticker: (() => void) | null = null;
  let loadingTimer: ReturnType<typeof setTimeout> | null = null;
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

  const gain = () => (cell.state.muted ? 0 : volumeCurve(cell.state.volume));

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
    ticker = everyFrame(() => {
      if (!loaded || !cell.state.playing || !engine) return;
      const position = pendingSeek ?? engine.position();
      const duration = engine.duration() ?? cell.state.duration;
      if (position !== cell.state.position || duration !== cell.state.duration) cell.set({ position, duration });
    });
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
    return loaded && engine ? (pendingSeek ?? engine.position()) : cell.state.position;
  }

  function showProblem(kind: Exclude<Presence, 'here'>, path: string): void {
    halt();
    cell.set({
      playing: false,
      loading: false,
      problem: kind === 'drive' ? { kind: 'drive', drive: driveLabel(path) } : { kind: 'moved' },
    });
  }

  function failItem(item: PlayerItem): void {
    halt();
    const file = baseName(item.path);
    cell.set({ playing: false, loading: false, problem: { kind: 'failed', file } });
    toast(translate('Can’t play “{file}”.', { file }));
  }

  /** The engine failed: a file that is there cannot be played; one that is gone shows why. */
  async function failureCheck(): Promise<void> {
    const item = currentItem(cell.state);
    const position = positionNow();
    cancel();
    cell.set({ playing: false, loading: false, position });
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
    cell.set({ playing: false, position: 0 });
  }

  function onEngineState(playing: boolean): void {
    if (playing || !loaded || !cell.state.playing) return;
    // The element paused on its own (a device went away, the system asked).
    const position = positionNow();
    stopTicker();
    cell.set({ playing: false, position });
    closeFile();
  }

  /** Shows the item at once, then checks its file and loads it: a file gone shows why, one that will not open fails with a notice. */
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
    const previous = cell.state.trackId === trackId ? currentItem(cell.state) : null;
    const sameFile = previous?.path === item.path;
    const loop = resume ? cell.state.loop : isLoopItem(item);
    if (trackId !== cell.state.trackId) remembered = [];
    cell.set({
      shown: true,
      trackId,
      title,
      items,
      index,
      playing: true,
      loading: !resume,
      position: at,
      duration: item.secs ?? (sameFile ? cell.state.duration : 0),
      problem: sameFile ? cell.state.problem : null,
      peaks: sameFile ? cell.state.peaks : null,
      loop,
    });
    if (resume) {
      loadingTimer = setTimeout(() => {
        if (loadInProgress === load && !loaded) cell.set({ loading: true });
      }, RESUME_SPINNER_MS);
    }
    onStart(trackId);
    if (!sameFile || !cell.state.peaks) {
      void files.peaks(item.path).then((bytes) => {
        if (load === loads) cell.set({ peaks: bytes });
      });
    }

    const where = await files.presence(item.path);
    if (load !== loads) return;
    if (where !== 'here') {
      finishLoad(load);
      showProblem(where, item.path);
      return;
    }
    if (cell.state.problem) cell.set({ problem: null });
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
    if (cell.state.position !== at) player.seek(cell.state.position);
    cell.set({ loading: false, playing: !player.paused(), duration: player.duration() ?? cell.state.duration });
    startTicker();
  }

  /** Where this item of the current track starts after the current one. */
  function startPositionFor(next: PlayerItem | undefined): number {
    const current = currentItem(cell.state);
    if (!next) return 0;
    const position = positionNow();
    if (current && sameLength(current.secs, next.secs)) return resumePosition(current, position, next);
    const list = current ? rememberPosition(remembered, current, position) : remembered;
    return savedPosition(list, next) ?? 0;
  }

  /** Another item of the current track, starting where the rules of lengths say. */
  function switchTo(items: PlayerItem[], index: number): void {
    const current = currentItem(cell.state);
    const at = startPositionFor(items[index]);
    if (current) remembered = rememberPosition(remembered, current, positionNow());
    void startItem(cell.state.trackId!, cell.state.title, items, index, at, false);
  }

  async function toggle(): Promise<boolean> {
    const item = currentItem(cell.state);
    if (!cell.state.trackId || !item) return false;
    if (cell.state.loading || loadInProgress !== null) {
      cancel();
      cell.set({ playing: false, loading: false });
      return true;
    }
    if (cell.state.problem) {
      void startItem(cell.state.trackId, cell.state.title, cell.state.items, cell.state.index, positionNow(), false);
      return true;
    }
    if (!loaded) {
      void startItem(cell.state.trackId, cell.state.title, cell.state.items, cell.state.index, positionNow(), true);
      return true;
    }
    const player = theEngine();
    if (cell.state.playing) {
      player.pause();
      stopTicker();
      const position = positionNow();
      cell.set({ playing: false, position });
      closeFile();
      return true;
    }
    cell.set({ playing: true });
    const load = loads;
    const where = await files.presence(item.path);
    if (load !== loads || !loaded || !cell.state.playing) return true;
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
        const item = currentItem(cell.state);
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
    if (!cell.state.trackId) return;
    const limit = cell.state.duration || currentItem(cell.state)?.secs || null;
    const position = limit ? Math.max(0, Math.min(seconds, limit)) : Math.max(0, seconds);
    cell.set({ position });
    if (!loaded || !engine) return;
    if (engine.mode() === 'ring') engine.seek(position);
    else {
      pendingSeek = position;
      void checkThenSeek();
    }
  }

  async function recheck(): Promise<void> {
    const item = currentItem(cell.state);
    if (cell.state.loading || loadInProgress !== null || cell.state.problem?.kind === 'failed' || !item) return;
    const load = loads;
    const where = await files.presence(item.path);
    if (load !== loads || currentItem(cell.state) !== item) return;
    const problem = cell.state.problem;
    if (!problem) {
      if (where !== 'here') showProblem(where, item.path);
    } else if (where === 'here') cell.set({ problem: null });
    else if (where !== problem.kind) showProblem(where, item.path);
  }

  return {
    startItem,
    switchTo,
    startPositionFor,
    positionNow,
    toggle,
    seek,
    recheck,
    cancel,
    /** The volume or mute changed. */
    applyGain: () => engine?.setGain(gain()),
    /** The loop changed; a file not open takes it when it loads. */
    applyLoop: () => {
      if (loaded) engine?.setLoop(cell.state.loop);
    },
    closeEngine: () => engine?.close(),
    /** Another track comes: the positions kept for this one's versions go. */
    forgetPositions: () => {
      remembered = [];
    },
    engineMode: () => engine?.mode() ?? null,
  };
}

export type Playback = ReturnType<typeof createPlayback>;
