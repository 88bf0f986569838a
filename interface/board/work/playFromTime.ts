// Playing a track from a fix note's time: the newest version, or the
// player's own item when it is already on the track.
import { formatClock } from '../../format/durations';
import { translate } from '../../i18n/translate';
import { currentItem, type PlayerItem, type PlayerState } from '../../player/playerState';

export interface PlayFromDeps {
  player: {
    get(): PlayerState;
    subscribe(callback: () => void): () => void;
    playItemAt(trackId: string, title: string, items: PlayerItem[], index: number, seconds: number): void;
  };
  loadItems(trackId: string): Promise<PlayerItem[]>;
  /** Modification times of the paths (ms), null where unknown. */
  mtimes(paths: readonly string[]): Promise<Array<number | null>>;
  /** The duration wait and the watch after it, in ms. */
  waits?: { duration: number; watch: number };
}

export type PlayAnswer =
  | { kind: 'playing' }
  | { kind: 'nothing' }
  | { kind: 'overtaken' }
  | { kind: 'past-end'; at: number; version: string; length: number };

/** The index of the newest time; a version without one never wins; null when none has one. */
export function newestVersionIndex(times: ReadonlyArray<number | null>): number | null {
  let best: number | null = null;
  times.forEach((time, index) => {
    if (time !== null && (best === null || time > times[best]!)) best = index;
  });
  return best;
}

let runs = 0;

/** Resolves when `ready` holds or after `ms`; answers whether it held. */
function waitUntil(player: PlayFromDeps['player'], ready: (state: PlayerState) => boolean, ms: number): Promise<boolean> {
  return new Promise((resolve) => {
    if (ready(player.get())) return resolve(true);
    const stop = player.subscribe(() => {
      if (ready(player.get())) finish(true);
    });
    const timer = setTimeout(() => finish(false), ms);
    function finish(held: boolean) {
      clearTimeout(timer);
      stop();
      resolve(held);
    }
  });
}

/** Plays the track from `at` seconds. Each call overtakes the ones before it; a failed read rejects. */
export async function playFromTime(deps: PlayFromDeps, track: { id: string; title: string }, at: number): Promise<PlayAnswer> {
  const run = ++runs;
  const { player } = deps;
  const waits = deps.waits ?? { duration: 4000, watch: 600 };
  const before = player.get();
  let items: PlayerItem[];
  let index: number;
  let title = track.title;
  if (before.trackId === track.id && before.items.length > 0) {
    ({ items, index, title } = before);
  } else {
    items = await deps.loadItems(track.id);
    if (run !== runs) return { kind: 'overtaken' };
    if (items.length === 0) return { kind: 'nothing' };
    const newest = newestVersionIndex(await deps.mtimes(items.map((item) => item.path)));
    if (run !== runs) return { kind: 'overtaken' };
    if (newest === null) return { kind: 'nothing' };
    index = newest;
  }
  const item = items[index]!;
  const now = player.get();
  const onItem = now.trackId === track.id && currentItem(now)?.path === item.path;
  const length = onItem && now.duration > 0 ? now.duration : item.secs;
  if (length !== null && length > 0 && at >= length) {
    player.playItemAt(track.id, title, items, index, 0);
    return { kind: 'past-end', at, version: item.label, length };
  }
  player.playItemAt(track.id, title, items, index, at);
  if (length !== null || at <= 0) return { kind: 'playing' };

  const same = (state: PlayerState) => run === runs && state.trackId === track.id && currentItem(state)?.path === item.path;
  await waitUntil(player, (state) => !same(state) || state.duration > 0, waits.duration);
  const after = player.get();
  if (!same(after) || after.duration <= 0 || at < after.duration) return run === runs ? { kind: 'playing' } : { kind: 'overtaken' };
  const fromStart = () => player.playItemAt(track.id, title, items, index, 0);
  const stoppedAtZero = (state: PlayerState) => !state.playing && state.position === 0;
  if (stoppedAtZero(after) || (!after.playing && after.position >= after.duration)) fromStart();
  else if (await waitUntil(player, (state) => same(state) && stoppedAtZero(state), waits.watch)) fromStart();
  return { kind: 'past-end', at, version: item.label, length: after.duration };
}

/** The toast of an answer; null when there is nothing to say. */
export function playAnswerText(answer: PlayAnswer): string | null {
  if (answer.kind === 'nothing') return translate('Nothing to play yet. Link a render in Files.');
  if (answer.kind === 'past-end') {
    return translate('{at} is past the end of {version} ({length}).', { at: formatClock(answer.at), version: answer.version, length: formatClock(answer.length) });
  }
  return null;
}
