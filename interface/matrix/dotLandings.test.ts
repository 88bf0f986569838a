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
