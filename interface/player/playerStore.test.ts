// The store's rules that need no sound: the queue walk, the volume and its
// stored form, and the keys without a length.
import { beforeEach, describe, expect, it } from 'vitest';
import { installMemoryStorage, type MemoryStorage } from '../testing/memoryStorage';
import { createPlayerStore, type LoadedTrack } from './playerStore';

let storage: MemoryStorage;

beforeEach(() => {
  storage = installMemoryStorage();
});

function storeWithTracks(tracks: Record<string, LoadedTrack | null>) {
  const asked: string[] = [];
  const notices: string[] = [];
  const store = createPlayerStore();
  store.connect({
    load: (id) => {
      asked.push(id);
      return tracks[id] ?? null;
    },
    toast: (text) => notices.push(text),
  });
  return { store, asked, notices };
}

describe('stepTrack', () => {
  it.each([
    ['an empty queue', [], () => true],
    ['a queue of nothing playable', ['a', 'b'], () => false],
  ])('answers false on %s without asking for anything', async (_, ids: string[], canPlay: () => boolean) => {
    const { store, asked } = storeWithTracks({});
    store.setQueue(ids, canPlay, () => null);
    expect(await store.stepTrack(1)).toBe(false);
    expect(await store.stepTrack(-1)).toBe(false);
    expect(asked).toEqual([]);
  });

  it('gives up after 40 tracks without versions', async () => {
    const ids = Array.from({ length: 46 }, (_, at) => `t${at}`);
    const { store, asked } = storeWithTracks({});
    store.setQueue(ids, () => true, () => null);
    expect(await store.stepTrack(1)).toBe(false);
    expect(asked).toEqual(ids.slice(0, 40));
  });

  it('skips the tracks the queue says cannot play', async () => {
    const { store, asked } = storeWithTracks({});
    store.setQueue(['a', 'b', 'c'], (id) => id !== 'b', (id) => id.toUpperCase());
    expect(store.neighbour(1)).toBe('a');
    expect(await store.stepTrack(1)).toBe(false);
    expect(asked).toEqual(['a', 'c']);
  });
});

describe('playTrack', () => {
  it.each([
    ['no track', null],
    ['no versions', { title: 'Empty', versions: [] }],
  ])('with %s tells the user and answers false', async (_, track) => {
    const { store, notices } = storeWithTracks({ a: track });
    expect(await store.playTrack('a')).toBe(false);
    expect(notices).toEqual(['This track has no versions to play.']);
    expect(store.get().shown).toBe(false);
  });
});

describe('volume', () => {
  it.each([
    ['nothing stored', null, { volume: 0.8, muted: false }],
    ['a stored value', '{"volume":0.3,"muted":true}', { volume: 0.3, muted: true }],
    ['too loud', '{"volume":7,"muted":false}', { volume: 1, muted: false }],
    ['below zero', '{"volume":-2}', { volume: 0, muted: false }],
    ['broken JSON', '{"volume":', { volume: 0.8, muted: false }],
    ['a text volume', '{"volume":"0.5"}', { volume: 0.8, muted: false }],
    ['an array', '[0.5]', { volume: 0.8, muted: false }],
  ])('starts from %s', (_, stored, expected) => {
    if (stored !== null) storage.setItem('pq.playerVolume', stored);
    const { volume, muted } = createPlayerStore().get();
    expect({ volume, muted }).toEqual(expected);
  });

  it('keeps mute at 0, turns it off when the slider moves, and stores both', () => {
    const store = createPlayerStore();
    store.setVolume(0);
    store.toggleMute();
    store.setVolume(0);
    expect(store.get()).toMatchObject({ volume: 0, muted: true });
    store.setVolume(0.5);
    expect(store.get()).toMatchObject({ volume: 0.5, muted: false });
    expect(JSON.parse(storage.getItem('pq.playerVolume')!)).toEqual({ volume: 0.5, muted: false });
    store.setVolume(3);
    expect(store.get().volume).toBe(1);
  });
});

describe('without a current track', () => {
  it('uses no seek key, toggles nothing and never shows the bar', async () => {
    const store = createPlayerStore();
    expect(store.handleSeekKey('End', 0)).toBe(false);
    expect(await store.toggle()).toBe(false);
    store.toggleHidden();
    expect(store.get()).toMatchObject({ shown: false, hidden: false });
  });
});
