import { describe, expect, it } from 'vitest';
import { isPlaceReachable, placeState } from './placeState';

const folder = (path: string, volumeUuid: string | null = null) => ({
  id: 'p', path, volumeUuid, volumeName: null, volumeRoot: null, addedAt: '', backupOf: null,
});
const drive = { uuid: 'U1', name: 'Music', root: '/media/u/Music' };

describe('placeState', () => {
  it.each([
    ['present on the system disk', folder('/home/u/Music'), true, [], 'here'],
    ['present on its mounted drive', folder('/media/u/Music/a', 'U1'), true, [drive], 'here'],
    ['its drive is not mounted', folder('/media/u/Music/a', 'U1'), false, [], 'off'],
    ['a path that exists while the volume id is not mounted', folder('/media/u/Music/a', 'U1'), true, [], 'off'],
    ['gone while its drive is mounted', folder('/media/u/Music/a', 'U1'), false, [drive], 'gone'],
    ['without an id, a mounted root holding the path', folder('/media/u/Music/a'), false, [drive], 'gone'],
    ['without an id, a root equal to the path', folder('/media/u/Music'), false, [drive], 'gone'],
    ['a root that is only a text prefix does not count', folder('/media/u/Music2/a'), false, [drive], 'off'],
  ])('%s', (_, place, exists, volumes, expected) => {
    expect(placeState(place, exists, volumes)).toBe(expected);
    expect(isPlaceReachable(place, exists, volumes)).toBe(expected === 'here');
  });
});
