import { describe, expect, it } from 'vitest';
import type { TrackVersionRow } from '../../store/files/trackFiles';
import { filesLayout, isAway, type FilesTrack } from './filesLayout';

const track = (fields: Partial<FilesTrack>): FilesTrack => ({
  id: 't', title: 'Night Drive', folderPath: null, projectFile: null, projectFolder: null, stemsFolder: null, filesState: 'ok', ...fields,
});
let next = 0;
const file = (path: string | null, kind: TrackVersionRow['kind'] = 'version'): TrackVersionRow => ({
  id: `r${(next += 1)}`, label: null, duration: null, file: path?.split('/').pop() ?? null, kind, kindManual: false, path, size: null,
});

describe('filesLayout top folder', () => {
  it.each([
    ['the project folder first', track({ projectFolder: '/home/u/Songs/ND', projectFile: '/home/u/Other/ND.als' }), [], '/home/u/Songs/ND'],
    ['else the project file’s folder', track({ projectFile: '/home/u/Songs/ND/ND.als', folderPath: '/x/y/z' }), [], '/home/u/Songs/ND'],
    ['the shared folder of the groups', track({ folderPath: '/home/u/Songs/ND/Mixes', stemsFolder: '/home/u/Songs/ND/Stems' }), [], '/home/u/Songs/ND'],
    ['a shared folder too shallow gives the versions folder', track({ folderPath: '/home/a/Mixes', stemsFolder: '/home/b/Stems' }), [], '/home/a/Mixes'],
    ['on a drive, never the drive root', track({ folderPath: '/media/u/X/Mixes', stemsFolder: '/media/u/X/Stems' }), [], '/media/u/X/Mixes'],
    ['inside the drive root it counts', track({ folderPath: '/media/u/X/ND/Mixes', stemsFolder: '/media/u/X/ND/Stems' }), [], '/media/u/X/ND'],
    ['without a versions folder, the first group’s folder', track({}), [file('/a/Stems/s1.wav', 'stem'), file('/b/Masters/m.wav', 'master')], '/a/Stems'],
    ['nothing at all', track({}), [], null],
  ])('%s', (_, t, rows, top) => {
    expect(filesLayout(t, rows).top).toBe(top);
  });
});

describe('filesLayout groups', () => {
  it('has no versions group without a folder or version files, and always a stems group', () => {
    const layout = filesLayout(track({}), [file(null), file('/a/s.wav', 'stem')]);
    expect(layout.versions).toBeNull();
    expect(layout.stems.files.map((row) => row.path)).toEqual(['/a/s.wav']);
    expect(layout.stems.folder).toBe('/a');
    expect(layout.masters).toBeNull();
  });

  it('names a single archive standing for the stems, but not when a stems folder is set', () => {
    expect(filesLayout(track({}), [file('/a/Stems.zip', 'stem')]).stems.archive).toBe('Stems.zip');
    expect(filesLayout(track({ stemsFolder: '/a' }), [file('/a/Stems.zip', 'stem')]).stems.archive).toBeNull();
    expect(filesLayout(track({}), [file('/a/Stems.zip', 'stem'), file('/a/b.wav', 'stem')]).stems.archive).toBeNull();
  });

  it('puts the masters in the folder their folders share by whole components', () => {
    const layout = filesLayout(track({}), [file('/m/Up/A/1.wav', 'master'), file('/m/Up/AB/2.wav', 'master')]);
    expect(layout.masters?.folder).toBe('/m/Up');
  });

  it('names the project and its application', () => {
    expect(filesLayout(track({ projectFile: '/p/ND.als' }), []).project).toEqual({ path: '/p/ND.als', name: 'ND.als', app: 'Ableton Live' });
  });

  it('tells a group away from the top folder', () => {
    expect(isAway('/home/u/ND/Stems', '/home/u/ND')).toBe(false);
    expect(isAway('/home/u/NDX/Stems', '/home/u/ND')).toBe(true);
    expect(isAway(null, '/home/u/ND')).toBe(false);
  });
});
