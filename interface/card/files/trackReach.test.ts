import { describe, expect, it } from 'vitest';
import { areFilesUnreachable, hasTrackFiles, playableItems } from './trackReach';

const none = { folderPath: null, projectFile: null, projectFolder: null, stemsFolder: null, filesState: 'ok' };

describe('hasTrackFiles and areFilesUnreachable', () => {
  it.each([
    ['nothing linked', none, false, false],
    ['a versions folder, in place', { ...none, folderPath: '/a' }, true, false],
    ['a stems folder on a drive not connected', { ...none, stemsFolder: '/a', filesState: 'offline' }, true, true],
    ['a project file that moved', { ...none, projectFile: '/a/p.als', filesState: 'moved' }, true, true],
    ['a project folder with no state', { ...none, projectFolder: '/a', filesState: null }, true, false],
    ['offline with nothing linked', { ...none, filesState: 'offline' }, false, false],
  ])('%s', (_, track, has, unreachable) => {
    expect(hasTrackFiles(track)).toBe(has);
    expect(areFilesUnreachable(track)).toBe(unreachable);
  });
});

describe('playableItems', () => {
  const row = (id: string, path: string | null, file: string | null, duration: string | null = null) => ({ id, path, file, duration });

  it('leaves out archives and rows without a path and labels the rest', () => {
    const items = playableItems(
      [row('v1', '/a/ND.wav', 'ND.wav', '2:49'), row('v2', '/a/ND 30.wav', 'ND 30.wav', 'long'), row('v3', null, 'x.wav'), row('v4', '/a/Odd.wav', null)],
      new Map([['v1', 'Main']]),
      [row('s1', '/a/Stems.zip', 'Stems.zip'), row('s2', '/a/s/Bass.wav', null, '0:30')],
    );
    expect(items.versions).toEqual([
      { id: 'v1', path: '/a/ND.wav', label: 'Main', secs: 169, kind: 'version' },
      { id: 'v2', path: '/a/ND 30.wav', label: 'ND 30.wav', secs: null, kind: 'version' },
      { id: 'v4', path: '/a/Odd.wav', label: '—', secs: null, kind: 'version' },
    ]);
    expect(items.stems).toEqual([{ id: 's2', path: '/a/s/Bass.wav', label: 'Bass.wav', secs: 30, kind: 'stem' }]);
  });
});
