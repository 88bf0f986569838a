// The two ways a file plays: streamed through a media element (the file
// engine), or decoded whole into the audio graph and looped there without a
// gap (the buffer engine, for short loops). One engine answers at a time.

export interface EngineCallbacks {
  /** The file played to its end (never while looping). */
  ended(): void;
  /** The file could not be read or decoded after it started. */
  error(error: unknown): void;
  /** The element started or paused on its own. */
  state(playing: boolean): void;
}

export interface LoadOptions {
  /** Decode the whole file and loop it in the audio graph when that works. */
  gapless: boolean;
  loop: boolean;
  /** Start here, in seconds. */
  at: number;
  gain: number;
}

/** "ring": the buffer engine; "html": the media element. */
export type EngineMode = 'ring' | 'html';

/** What both engines do once a file is open. */
interface PlaybackControls {
  play(): Promise<void>;
  pause(): void;
  seek(seconds: number): void;
  setGain(gain: number): void;
  setLoop(loop: boolean): void;
  position(): number;
  /** Null while the length is not known. */
  duration(): number | null;
  paused(): boolean;
  stop(): void;
}

export interface AudioEngine extends PlaybackControls {
  /** Opens the address and starts playing; rejects when it cannot. */
  load(address: string, options: LoadOptions): Promise<void>;
  /** True while a media element keeps a file of the user's open. */
  holdsFile(): boolean;
  /** The engine playing now, null before a load. */
  mode(): EngineMode | null;
  /** Stops and lets go of the audio graph as well. */
  close(): void;
}

/** What a load stopped by a newer load or a stop rejects with. */
export class AbortedLoad extends Error {
  constructor() {
    super('load aborted');
  }
}

export function isAbortedLoad(error: unknown): boolean {
  return error instanceof AbortedLoad || (error instanceof DOMException && error.name === 'AbortError');
}

interface Engine extends PlaybackControls {
  load(address: string, options: LoadOptions, stillCurrent: () => boolean): Promise<void>;
}

class FileEngine implements Engine {
  element: HTMLAudioElement | null = null;
  private detach: (() => void) | null = null;

  constructor(private readonly callbacks: EngineCallbacks) {}

  async load(address: string, options: LoadOptions, stillCurrent: () => boolean): Promise<void> {
    this.stop();
    const element = new Audio();
    element.preload = 'auto';
    element.loop = options.loop;
    element.volume = options.gain;
    this.element = element;
    const current = () => this.element === element;
    const onEnded = () => current() && this.callbacks.ended();
    const onError = () => current() && this.callbacks.error(element.error);
    const onPlay = () => current() && this.callbacks.state(true);
    const onPause = () => current() && !element.ended && this.callbacks.state(false);
    element.addEventListener('ended', onEnded);
    element.addEventListener('error', onError);
    element.addEventListener('play', onPlay);
    element.addEventListener('pause', onPause);
    this.detach = () => {
      element.removeEventListener('ended', onEnded);
      element.removeEventListener('error', onError);
      element.removeEventListener('play', onPlay);
      element.removeEventListener('pause', onPause);
    };
    element.src = address;
    if (options.at > 0) {
      await new Promise<void>((resolve) => {
        element.addEventListener('loadedmetadata', () => resolve(), { once: true });
        element.addEventListener('error', () => resolve(), { once: true });
      });
      if (!current() || !stillCurrent()) throw new AbortedLoad();
      try {
        element.currentTime = options.at;
      } catch {
        // A time the file cannot take: it plays from where it can.
      }
    }
    await element.play();
    if (!current() || !stillCurrent()) throw new AbortedLoad();
  }

  play(): Promise<void> {
    return this.element ? this.element.play() : Promise.reject(new Error('no file'));
  }

  pause(): void {
    this.element?.pause();
  }

  seek(seconds: number): void {
    if (this.element) this.element.currentTime = seconds;
  }

  setGain(gain: number): void {
    if (this.element) this.element.volume = gain;
  }

  setLoop(loop: boolean): void {
    if (this.element) this.element.loop = loop;
  }

  position(): number {
    return this.element?.currentTime ?? 0;
  }

  duration(): number | null {
    const length = this.element?.duration;
    return typeof length === 'number' && Number.isFinite(length) && length > 0 ? length : null;
  }

  paused(): boolean {
    return this.element?.paused ?? true;
  }

  /** Pausing alone keeps the file open; taking the source away and reloading closes it. */
  stop(): void {
    const element = this.element;
    if (!element) return;
    this.detach?.();
    this.detach = null;
    this.element = null;
    element.pause();
    element.removeAttribute('src');
    element.load();
  }
}

type AudioContextClass = typeof AudioContext;

function audioContextClass(): AudioContextClass | null {
  const scope = globalThis as unknown as { AudioContext?: AudioContextClass; webkitAudioContext?: AudioContextClass };
  return scope.AudioContext ?? scope.webkitAudioContext ?? null;
}

class BufferEngine implements Engine {
  private context: AudioContext | null = null;
  private buffer: AudioBuffer | null = null;
  private gainNode: GainNode | null = null;
  private source: AudioBufferSourceNode | null = null;
  private offset = 0;
  private startedAt = 0;
  private playing = false;
  private loop = false;

  constructor(private readonly callbacks: EngineCallbacks) {}

  async load(address: string, options: LoadOptions, stillCurrent: () => boolean): Promise<void> {
    this.stop();
    const Context = audioContextClass();
    if (!Context) throw new Error('no web audio');
    this.context ??= new Context();
    const response = await fetch(address);
    if (!response.ok) throw new Error(`read ${response.status}`);
    const bytes = await response.arrayBuffer();
    if (!stillCurrent()) throw new AbortedLoad();
    const buffer = await this.context.decodeAudioData(bytes);
    if (!stillCurrent()) throw new AbortedLoad();
    this.buffer = buffer;
    this.gainNode = this.context.createGain();
    this.gainNode.gain.value = options.gain;
    this.gainNode.connect(this.context.destination);
    this.loop = options.loop;
    this.offset = Math.min(options.at, buffer.duration);
    await this.play();
    if (!stillCurrent()) throw new AbortedLoad();
  }

  async play(): Promise<void> {
    const { context, buffer, gainNode } = this;
    if (!context || !buffer || !gainNode) throw new Error('no file');
    if (context.state === 'suspended') await context.resume();
    if (this.playing) return;
    const length = buffer.duration;
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.loop = this.loop;
    source.connect(gainNode);
    // A stopped source ends later; only the source playing now may end the file.
    source.onended = () => {
      if (this.source !== source || !this.playing) return;
      this.playing = false;
      this.source = null;
      this.offset = 0;
      this.callbacks.ended();
    };
    const at = this.offset % (length || 1);
    source.start(0, at);
    this.source = source;
    this.offset = at;
    this.startedAt = context.currentTime;
    this.playing = true;
  }

  pause(): void {
    if (!this.playing) return;
    this.offset = this.position();
    this.playing = false;
    const source = this.source;
    this.source = null;
    try {
      source?.stop();
    } catch {
      // Already stopped.
    }
    source?.disconnect();
  }

  seek(seconds: number): void {
    const wasPlaying = this.playing;
    this.pause();
    this.offset = Math.max(0, Math.min(seconds, this.buffer?.duration ?? 0));
    if (wasPlaying) void this.play().catch((error: unknown) => this.callbacks.error(error));
  }

  setGain(gain: number): void {
    if (this.gainNode) this.gainNode.gain.value = gain;
  }

  setLoop(loop: boolean): void {
    if (loop === this.loop) return;
    this.loop = loop;
    if (this.source && loop) this.source.loop = true;
    // A looping source cannot be told to stop at its end: it starts again, here, without the loop.
    else if (this.playing) this.seek(this.position());
  }

  position(): number {
    const length = this.buffer?.duration ?? 0;
    if (!this.playing || !this.context) return this.offset;
    const at = this.offset + (this.context.currentTime - this.startedAt);
    return this.loop && length > 0 ? at % length : Math.min(at, length);
  }

  duration(): number | null {
    return this.buffer ? this.buffer.duration : null;
  }

  paused(): boolean {
    return !this.playing;
  }

  stop(): void {
    this.pause();
    this.buffer = null;
    this.offset = 0;
    this.gainNode?.disconnect();
    this.gainNode = null;
  }

  close(): void {
    this.stop();
    void this.context?.close().catch(() => {});
    this.context = null;
  }
}

/** One engine for the player: the buffer engine for gapless loads when it works, else the file engine. */
export function createAudioEngine(callbacks: EngineCallbacks): AudioEngine {
  const file = new FileEngine(callbacks);
  const ring = new BufferEngine(callbacks);
  let mode: EngineMode | null = null;
  let loads = 0;
  const active = (): Engine | null => (mode === 'ring' ? ring : mode === 'html' ? file : null);

  return {
    async load(address, options) {
      const load = ++loads;
      const stillCurrent = () => load === loads;
      ring.stop();
      file.stop();
      mode = null;
      if (options.gapless) {
        try {
          mode = 'ring';
          await ring.load(address, options, stillCurrent);
          return;
        } catch (error) {
          ring.stop();
          mode = null;
          if (!stillCurrent()) throw new AbortedLoad();
          // Anything the audio graph cannot do, the media element still plays.
        }
      }
      mode = 'html';
      await file.load(address, options, stillCurrent);
    },
    play: () => active()?.play() ?? Promise.reject(new Error('no file')),
    pause: () => active()?.pause(),
    seek: (seconds) => active()?.seek(seconds),
    setGain: (gain) => active()?.setGain(gain),
    setLoop: (loop) => active()?.setLoop(loop),
    position: () => active()?.position() ?? 0,
    duration: () => active()?.duration() ?? null,
    paused: () => active()?.paused() ?? true,
    holdsFile: () => mode === 'html' && file.element !== null,
    mode: () => mode,
    stop() {
      loads += 1;
      ring.stop();
      file.stop();
    },
    close() {
      loads += 1;
      file.stop();
      ring.close();
      mode = null;
    },
  };
}
