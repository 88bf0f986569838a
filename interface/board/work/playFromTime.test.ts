import { describe, expect, it } from 'vitest';
import { initialPlayerState, type PlayerItem, type PlayerState } from '../../player/playerState';
import { newestVersionIndex, playAnswerText, playFromTime, type PlayFromDeps } from './playFromTime';

describe('the newest version', () => {
  it.each([
    { times: [5, 9, 7], index: 1 },
    { times: [null, 3, null], index: 1 },
    { times: [null, null], index: null },
    { times: [], index: null },
  ])('of $times is $index', ({ times, index }) => {
    expect(newestVersionIndex(times)).toBe(index);
  });
});

/** A player that records what it was asked to play; enough for the choice of item and start time. */
function recordingPlayer(start: Partial<PlayerState> = {}) {
  let state: PlayerState = { ...initialPlayerState({ volume: 1, muted: false }), ...start };
  const listeners = new Set<() => void>();
  const played: Array<{ index: number; seconds: number }> = [];
  const player: PlayFromDeps['player'] = {
    get: () => state,
    subscribe(callback) {
      listeners.add(callback);
      return () => listeners.delete(callback);
    },
    playItemAt(trackId, title, items, index, seconds) {
      played.push({ index, seconds });
      state = { ...state, trackId, title, items, index, position: seconds, playing: true, duration: items[index]?.secs ?? 0 };
    },
  };
  return { player, played };
}

const version = (label: string, secs: number | null): PlayerItem => ({ id: label, path: `/renders/${label}.wav`, label, secs, kind: 'version' });

describe('playing from a time', () => {
  it('plays the newest version from the time', async () => {
    const { player, played } = recordingPlayer();
    const items = [version('Old', 200), version('New', 200)];
    const answer = await playFromTime({ player, loadItems: async () => items, mtimes: async () => [10, 20] }, { id: 't', title: 'Song' }, 72);
    expect(answer).toEqual({ kind: 'playing' });
    expect(played).toEqual([{ index: 1, seconds: 72 }]);
  });

  it('past the end plays from the start and says so', async () => {
    const { player, played } = recordingPlayer();
    const answer = await playFromTime({ player, loadItems: async () => [version('Mix 3', 190)], mtimes: async () => [1] }, { id: 't', title: 'Song' }, 220);
    expect(played).toEqual([{ index: 0, seconds: 0 }]);
    expect(playAnswerText(answer)).toBe('3:40 is past the end of Mix 3 (3:10).');
  });

  it.each([
    { items: [], times: [] },
    { items: [version('A', 100)], times: [null] },
  ])('nothing to play with $items.length versions', async ({ items, times }) => {
    const { player, played } = recordingPlayer();
    const answer = await playFromTime({ player, loadItems: async () => items, mtimes: async () => times }, { id: 't', title: 'Song' }, 5);
    expect(playAnswerText(answer)).toBe('Nothing to play yet. Link a render in Files.');
    expect(played).toEqual([]);
  });

  it('a later call overtakes an earlier one', async () => {
    const { player, played } = recordingPlayer();
    let release = () => {};
    const slow = new Promise<void>((resolve) => (release = resolve));
    const deps = (wait: boolean): PlayFromDeps => ({
      player,
      loadItems: async () => {
        if (wait) await slow;
        return [version('A', 100)];
      },
      mtimes: async () => [1],
    });
    const first = playFromTime(deps(true), { id: 't', title: 'Song' }, 10);
    const second = await playFromTime(deps(false), { id: 't', title: 'Song' }, 20);
    release();
    expect(await first).toEqual({ kind: 'overtaken' });
    expect(second).toEqual({ kind: 'playing' });
    expect(played).toEqual([{ index: 0, seconds: 20 }]);
  });
});
