import { describe, expect, it } from 'vitest';
import { pathCellInfo, type PathColumn } from './pathCellInfo';
import type { FilesTrack } from './filesLayout';

const track = (fields: Partial<FilesTrack>): FilesTrack => ({
  id: 't', title: 'Night Drive', folderPath: null, projectFile: null, projectFolder: null, stemsFolder: null, filesState: 'ok', ...fields,
});

describe('pathCellInfo', () => {
  it.each<[string, PathColumn, FilesTrack, Partial<ReturnType<typeof pathCellInfo>> | null]>([
    ['no path, no cell', 'versionsFolder', track({}), null],
    ['the project folder falls back to the project file’s folder', 'projectFolder', track({ projectFile: '/home/u/ND/ND.als' }), { path: '/home/u/ND', name: 'ND', file: false }],
    ['a project file of a named application', 'projectFile', track({ projectFile: '/home/u/ND/ND.als' }), {
      name: 'ND.als', file: true, label: 'Open ND.als in Ableton Live', hover: 'home › u › ND › ND.als\nClick to open in Ableton Live.',
    }],
    ['a project file of no known application', 'projectFile', track({ projectFile: '/home/u/ND/ND.prj' }), { label: 'Open ND.prj', hover: 'home › u › ND › ND.prj\nClick to open the project.' }],
    ['a versions folder, titled', 'versionsFolder', track({ folderPath: '/home/u/ND/_Mixes' }), {
      name: 'Mixes', label: 'Show the versions folder of Night Drive in folder', hover: 'home › u › ND › _Mixes\nClick to show in folder.', off: null,
    }],
    ['a project folder without a title', 'projectFolder', track({ title: ' ', projectFolder: '/p' }), { label: 'Show the project folder of this track in folder' }],
    ['moved files inside the versions folder', 'versionsFolder', track({ folderPath: '/home/u/ND', filesState: 'moved' }), { off: 'The files have moved.' }],
    ['moved files, a project elsewhere is not off', 'projectFile', track({ folderPath: '/home/u/ND', projectFile: '/home/u/P/p.als', filesState: 'moved' }), { off: null }],
    ['a drive not connected', 'projectFile', track({ folderPath: '/media/u/X/ND', projectFile: '/media/u/X/P/p.als', filesState: 'offline' }), { off: '“X” is not connected.' }],
    ['offline, a path on another disk is not off', 'projectFile', track({ folderPath: '/media/u/X/ND', projectFile: '/home/u/p.als', filesState: 'offline' }), { off: null }],
  ])('%s', (_, column, t, expected) => {
    const info = pathCellInfo(column, t, []);
    if (expected === null) expect(info).toBeNull();
    else expect(info).toMatchObject(expected);
  });
});
