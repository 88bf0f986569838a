import { describe, expect, it } from 'vitest';
import { dotLandings } from './dotLandings';

describe('dot landings', () => {
  it.each([
    ['a first look is no landing', [['a', 'uploaded']], [0]],
    ['showing the same status again lands nothing', [['a', 'uploaded'], ['a', 'uploaded'], ['a', 'uploaded']], [0, 0, 0]],
    ['each change lands once', [['a', 'uploaded'], ['a', 'pending'], ['a', 'pending'], ['a', 'rejected']], [0, 1, 1, 2]],
    ['dots count apart', [['a', 'uploaded'], ['b', 'uploaded'], ['a', 'pending'], ['b', 'uploaded']], [0, 0, 1, 0]],
  ])('%s', (_name, looks, landings) => {
    const dots = dotLandings();
    expect(looks.map(([key, status]) => dots.of(key, status))).toEqual(landings);
  });
});

describe('landings still to play', () => {
  it('names each dot that landed once, then none until another lands', () => {
    const dots = dotLandings();
    dots.of('a', 'uploaded');
    dots.of('b', 'uploaded');
    expect(dots.unplayed()).toEqual([]);
    dots.of('a', 'pending');
    dots.of('a', 'rejected');
    dots.of('b', 'uploaded');
    expect(dots.unplayed()).toEqual(['a']);
    expect(dots.unplayed()).toEqual([]);
  });

  it('keeps a landing counted by a render that was never committed', () => {
    const dots = dotLandings();
    dots.of('a', 'uploaded');
    dots.of('a', 'pending');
    // The render that commits sees the same status again and counts nothing new.
    expect(dots.of('a', 'pending')).toBe(1);
    expect(dots.unplayed()).toEqual(['a']);
  });
});
