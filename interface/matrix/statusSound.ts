// The sounds of status changes: "live" when a cell goes Live, "tick" for any
// other change, none when nothing changes. One audio context, each sound
// decoded once; a new sound fades the playing one out over 15 ms.
import { statusSoundsOn } from '../appearance/appearance';
import { uiLog } from '../shell/uiLog';
import type { TrackStatus } from '../store/catalog/catalogTypes';
import liveUrl from '../assets/status-live.wav';
import tickUrl from '../assets/status-tick.wav';
import { minGapGate } from './minGapGate';

export type StatusSoundKind = 'live' | 'tick';

export interface SoundPatch {
  trackIds: readonly string[];
  platformIds: readonly string[];
  status: TrackStatus;
}

/** The sound of a patch, given the current status of each cell (missing = not marked); null when it changes nothing. */
export function statusSoundKind(patch: SoundPatch, current: (trackId: string, platformId: string) => TrackStatus | undefined): StatusSoundKind | null {
  const changes = patch.trackIds.some((trackId) => patch.platformIds.some((platformId) => (current(trackId, platformId) ?? 'not_marked') !== patch.status));
  if (!changes) return null;
  return patch.status === 'uploaded' ? 'live' : 'tick';
}

export const SOUND_GAP_MS = 120;
const FADE_SECONDS = 0.015;
const URLS: Readonly<Record<StatusSoundKind, string>> = { live: liveUrl, tick: tickUrl };

const gate = minGapGate(SOUND_GAP_MS);
let context: AudioContext | null = null;
const buffers = new Map<StatusSoundKind, Promise<AudioBuffer>>();
let playing: { source: AudioBufferSourceNode; gain: GainNode } | null = null;

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

function bufferOf(audio: AudioContext, kind: StatusSoundKind): Promise<AudioBuffer> {
  let buffer = buffers.get(kind);
  if (!buffer) {
    buffer = fetch(URLS[kind])
      .then((response) => {
        if (!response.ok) throw new Error(`HTTP ${response.status}`);
        return response.arrayBuffer();
      })
      .then((data) => audio.decodeAudioData(data));
    buffers.set(kind, buffer);
    // A failed load is dropped, so the next sound tries again.
    buffer.catch((error: unknown) => {
      buffers.delete(kind);
      uiLog('warn', `status sound failed to load: ${errorText(error)}`);
    });
  }
  return buffer;
}

function start(audio: AudioContext, buffer: AudioBuffer): void {
  const now = audio.currentTime;
  if (playing) {
    playing.gain.gain.setValueAtTime(1, now);
    playing.gain.gain.linearRampToValueAtTime(0, now + FADE_SECONDS);
    playing.source.stop(now + FADE_SECONDS);
  }
  const source = audio.createBufferSource();
  const gain = audio.createGain();
  source.buffer = buffer;
  source.connect(gain).connect(audio.destination);
  const shown = { source, gain };
  source.onended = () => {
    if (playing === shown) playing = null;
  };
  playing = shown;
  source.start();
}

/** Plays the sound when status sounds are on and 120 ms passed since the last one. */
export function playStatusSound(kind: StatusSoundKind | null): void {
  if (kind === null || !statusSoundsOn() || !gate()) return;
  void (async () => {
    try {
      context ??= new AudioContext();
      const audio = context;
      if (audio.state === 'suspended') await audio.resume();
      let buffer: AudioBuffer;
      try {
        buffer = await bufferOf(audio, kind);
      } catch {
        return;
      }
      start(audio, buffer);
    } catch (error) {
      uiLog('warn', `status sound failed: ${errorText(error)}`);
    }
  })();
}


/** The sound a patch makes on the loaded tracks. */
export function patchSoundKind(tracks: ReadonlyArray<{ id: string; statusByPlatform: Readonly<Record<string, TrackStatus>> }>, patch: SoundPatch): StatusSoundKind | null {
  const wanted = new Set(patch.trackIds);
  const byId = new Map(tracks.filter((track) => wanted.has(track.id)).map((track) => [track.id, track.statusByPlatform]));
  return statusSoundKind(patch, (trackId, platformId) => byId.get(trackId)?.[platformId]);
}
