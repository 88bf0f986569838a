import { describe, expect, it } from 'vitest';
import { formatPathTrail, makePathTrail } from './pathTrail';

const folder = (path: string) => ({ id: path, path, volumeUuid: null, volumeName: null, volumeRoot: null, addedAt: '', backupOf: null });

describe('path trails', () => {
  const paths = ['/media/u/Ext/Work/2024/A', '/media/u/Ext/Work/2024/B', '/media/u/Ext/Work/2024/C/D', '/home/u/Music/_Album/X'];
  const trail = makePathTrail(paths, [folder('/home/u/Music')]);
  it.each([
    ['a path in a music folder starts at its name, segments cleaned', '/home/u/Music/_Album/X', ['Music', 'Album', 'X']],
    ['three paths on one drive drop what they share', '/media/u/Ext/Work/2024/C/D', ['2024', 'C', 'D']],
    ['a lone drive path drops the mount folders', '/media/u/Other/Y/Z', ['Other', 'Y', 'Z']],
    ['a system path keeps its segments', '/srv/x', ['srv', 'x']],
  ])('%s', (_case, path, expected) => {
    expect(trail(path)).toEqual(expected);
  });

  it.each([
    [0, 'a › b › c'],
    [1, '… b › c'],
    [9, '… c'],
    [-2, 'a › b › c'],
  ])('formats from %i', (start, text) => {
    expect(formatPathTrail(['a', 'b', 'c'], start)).toBe(text);
  });
});
