import { describe, expect, it } from 'vitest';
import { barContent } from './movedFoldersBar';
import type { MovedFolderSearch } from './useMovedFolderSearch';
import { drivesToSearch } from './drivesToSearch';

const done = (found: number | null, looked: boolean, names: string[] = []): MovedFolderSearch => ({
  state: 'done',
  names,
  indexes: [{ root: '/media/u/Ext', audio: [], projects: [], archives: [] }],
  looked,
  found,
  where: 'on Ext',
  error: null,
});

describe('the moved-folders bar', () => {
  it.each<[string, MovedFolderSearch, number, ReturnType<typeof barContent>]>([
    ['before any search', { state: 'idle', error: null }, 3, { main: 'The folders of 3 tracks are not where they were.', second: 'quillmar can’t open some of their files.', running: false, action: 'find' }],
    ['while reading a drive', { state: 'running', name: 'Ext', files: 12 }, 1, { main: 'Looking on Ext…', second: '12 audio files read', running: true, action: null }],
    ['before the first files are read', { state: 'running', name: 'Ext', files: 0 }, 1, { main: 'Looking on Ext…', second: null, running: true, action: null }],
    ['found more than are lost', done(5, true, ['Ext']), 2, { main: 'Found the new folders of 2 tracks.', second: 'Nothing is relinked until you review them.', running: false, action: 'review' }],
    ['a search that found nothing', done(0, true, ['Ext', 'Backup']), 1, { main: 'The folders of 1 track are not where they were.', second: 'quillmar looked on Ext and Backup and did not find them.', running: false, action: 'findFiles' }],
    ['only cached indexes, still counting', done(null, false), 1, { main: 'The folders of 1 track are not where they were.', second: 'quillmar can’t open some of its files.', running: false, action: 'find' }],
    ['a stopped search', { state: 'idle', error: 'Couldn’t finish reading “Ext”.' }, 2, { main: 'The folders of 2 tracks are not where they were.', second: 'Couldn’t finish reading “Ext”.', running: false, action: 'find' }],
  ])('%s', (_case, search, lost, expected) => {
    expect(barContent(lost, search)).toEqual(expected);
  });
});

describe('drivesToSearch', () => {
  const volumes = [
    { uuid: 'sys', name: 'System', root: '/' },
    { uuid: 'ext', name: 'Ext', root: '/media/u/Ext' },
    { uuid: 'two', name: '', root: '/media/u/Two' },
  ];
  const gone = (path: string, volumeUuid: string | null) => ({ id: path, path, volumeUuid, volumeName: null, volumeRoot: null, addedAt: '', backupOf: null });
  it('searches each drive once, by uuid or by the deepest root, never the system disk', () => {
    expect(drivesToSearch([gone('/elsewhere/Music', 'ext'), gone('/home/u/Music', null)], volumes, ['/media/u/Two/A', '/media/u/Ext/B', '/home/u/C'])).toEqual([
      { root: '/media/u/Ext', name: 'Ext' },
      { root: '/media/u/Two', name: 'Two' },
    ]);
  });
});
