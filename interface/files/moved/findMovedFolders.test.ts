import { describe, expect, it } from 'vitest';
import type { PlaceIndexOut } from '../../scan/records';
import type { TrackFileRefs } from '../../store/files/trackFilesRefs';
import { buildFileLookup, splitNumberPrefix } from './fileLookup';
import { findMovedFolders, inferPlaceMoves, splitMoveProposals } from './findMovedFolders';

interface TrackSpec {
  id: string;
  title: string;
  folder: string | null;
  versions?: Array<[string, number]>;
  stems?: Array<[string, number]>;
  stemsFolder?: string;
  projectFile?: string;
  projectFolder?: string;
  catalogNo?: string;
}

function track(spec: TrackSpec): TrackFileRefs {
  const files = [
    ...(spec.versions ?? []).map(([path, size], i) => ({ id: `${spec.id}-v${i}`, path, size, file: null, kind: 'version' as const, kindManual: false })),
    ...(spec.stems ?? []).map(([path, size], i) => ({ id: `${spec.id}-s${i}`, path, size, file: null, kind: 'stem' as const, kindManual: false })),
  ];
  return {
    id: spec.id,
    title: spec.title,
    names: [spec.title],
    catalogNo: spec.catalogNo ?? null,
    year: null,
    folderPath: spec.folder,
    projectFolder: spec.projectFolder ?? null,
    projectFile: spec.projectFile ?? null,
    projectFileManual: false,
    stemsFolder: spec.stemsFolder ?? null,
    filesState: 'moved',
    files,
  };
}

function index(root: string, audio: Array<[string, number]>, projects: string[] = [], archives: Array<[string, number]> = []): PlaceIndexOut {
  return {
    root,
    audio: audio.map(([path, size]) => ({ path, size, mtime: 0 })),
    projects,
    archives: archives.map(([path, size]) => ({ path, size, mtime: 0 })),
  };
}

const nightDrive = (folder: string) =>
  track({ id: 'n', title: 'Night Drive', folder, versions: [[`${folder}/Night Drive Full.wav`, 100], [`${folder}/Night Drive 30s.wav`, 30]] });

describe('findMovedFolders', () => {
  it.each([
    ['a new name that differs only by punctuation and "project"', '/m/Night Drive', '/m/Night_Drive (Project)', 'found', null],
    ['another name', '/m/07 Night Drive', '/m/Evening Ride', 'check', 'name'],
    ['a new number', '/m/07 Night Drive', '/m/08 Night Drive', 'check', 'number'],
  ])('a versions folder renamed in place: %s', (_case, oldFolder, newFolder, status, why) => {
    const moved = nightDrive(oldFolder);
    const lookup = buildFileLookup([index('/m', [[`${newFolder}/Night Drive Full.wav`, 100], [`${newFolder}/Night Drive 30s.wav`, 30]])]);
    const [proposal] = findMovedFolders([moved], lookup);
    expect(proposal.status).toBe(status);
    expect(proposal.why).toBe(why);
    expect(proposal.options.map((option) => option.to)).toEqual([newFolder]);
    expect(proposal.options[0].rows.map((row) => row.path)).toEqual([`${newFolder}/Night Drive Full.wav`, `${newFolder}/Night Drive 30s.wav`]);
  });

  it('lists the copy on the old drive first when the folder went to another drive', () => {
    const moved = nightDrive('/home/u/Music/Night Drive');
    const lookup = buildFileLookup([
      index('/media/u/Ext', [['/media/u/Ext/Tracks/Night Drive/Night Drive Full.wav', 100], ['/media/u/Ext/Tracks/Night Drive/Night Drive 30s.wav', 30]]),
      index('/home/u', [['/home/u/Old/Night Drive/Night Drive Full.wav', 100], ['/home/u/Old/Night Drive/Night Drive 30s.wav', 30]]),
    ]);
    const [proposal] = findMovedFolders([moved], lookup);
    expect(proposal.status).toBe('check');
    expect(proposal.why).toBe('places');
    expect(proposal.options.map((option) => option.to)).toEqual(['/home/u/Old/Night Drive', '/media/u/Ext/Tracks/Night Drive']);
  });

  it('gives a project found by title for two tracks to neither', () => {
    const a = track({ id: 'a', title: 'Sunrise', folder: '/m/A/Sunrise', versions: [['/m/A/Sunrise/Sunrise.wav', 10]] });
    const b = track({ id: 'b', title: 'Sunrise', folder: '/m/B/Sunrise', versions: [['/m/B/Sunrise/Sunrise.wav', 20]] });
    const lookup = buildFileLookup([index('/n', [['/n/A/Sunrise/Sunrise.wav', 10], ['/n/B/Sunrise/Sunrise.wav', 20]], ['/n/Projects/Sunrise.als'])]);
    const proposals = findMovedFolders([a, b], lookup);
    expect(proposals.map((proposal) => [proposal.status, proposal.project.state, proposal.options[0].projectFound])).toEqual([
      ['found', 'none', false],
      ['found', 'none', false],
    ]);
  });

  it('finds the project by title for one track alone', () => {
    const a = track({ id: 'a', title: 'Sunrise', folder: '/m/Sunrise', versions: [['/m/Sunrise/Sunrise.wav', 10]] });
    const lookup = buildFileLookup([index('/n', [['/n/Sunrise/Sunrise.wav', 10]], ['/n/Projects/03. Sunrise.als'])]);
    const [proposal] = findMovedFolders([a], lookup);
    expect(proposal.options[0].projectFile).toBe('/n/Projects/03. Sunrise.als');
  });

  it.each([
    ['with a stems folder found', true, 'master'],
    ['without a stems folder', false, 'stem'],
  ])('offers the zips near the project when the audio is gone, %s', (_case, stemsThere, stemsKind) => {
    const moved = track({
      id: 'r',
      title: 'Rain',
      folder: '/m/Rain/Renders',
      versions: [['/m/Rain/Renders/Rain.wav', 50]],
      projectFile: '/m/Rain/Rain.als',
      projectFolder: '/m/Rain',
      stemsFolder: '/m/Rain/Stems',
      stems: [['/m/Rain/Stems/Rain Drums.wav', 5], ['/m/Rain/Stems/Rain Bass.wav', 6]],
    });
    const stemFiles: Array<[string, number]> = stemsThere ? [['/n/Rain/Stems/Rain Drums.wav', 5], ['/n/Rain/Stems/Rain Bass.wav', 6]] : [];
    const lookup = buildFileLookup([
      index('/n', stemFiles, ['/n/Rain/Rain.als'], [['/n/Rain/Zips/Full Rain.zip', 500], ['/n/Rain/Zips/Stems Rain.zip', 400]]),
    ]);
    const [proposal] = findMovedFolders([moved], lookup);
    expect(proposal.status).toBe('found');
    const [option] = proposal.options;
    expect(option.zipOnly).toBe(true);
    expect(option.folderPath).toBeNull();
    expect(option.projectFile).toBe('/n/Rain/Rain.als');
    expect(option.add).toEqual([
      { path: '/n/Rain/Zips/Full Rain.zip', size: 500, kind: 'master' },
      { path: '/n/Rain/Zips/Stems Rain.zip', size: 400, kind: stemsKind },
    ]);
    expect(option.stemsFolder).toBe(stemsThere ? '/n/Rain/Stems' : null);
  });

  it('settles a versions check under a parent another found move explains', () => {
    const sure = nightDrive('/m/Album/Night Drive');
    const unsure = track({ id: 'x', title: 'Xylo', folder: '/m/Album/Xylo', versions: [['/m/Album/Xylo/Xylo.wav', 7]] });
    const lookup = buildFileLookup([
      index('/n', [
        ['/n/Album 2024/Night Drive/Night Drive Full.wav', 100],
        ['/n/Album 2024/Night Drive/Night Drive 30s.wav', 30],
        ['/n/Album 2024/Xylo/Xylo.wav', 7],
        ['/n/Elsewhere/Xylo/Xylo.wav', 7],
      ]),
    ]);
    const proposals = findMovedFolders([sure, unsure], lookup);
    expect(proposals.map((proposal) => [proposal.title, proposal.status, proposal.options.map((option) => option.to)])).toEqual([
      ['Night Drive', 'found', ['/n/Album 2024/Night Drive']],
      ['Xylo', 'found', ['/n/Album 2024/Xylo']],
    ]);
  });

  it('leaves a track with nothing on the drives as none, and groups by status', () => {
    const lost = nightDrive('/m/Gone');
    const proposals = findMovedFolders([lost], buildFileLookup([index('/n', [['/n/Other.wav', 1]])]));
    expect(proposals[0].status).toBe('none');
    expect(proposals[0].here).toEqual({ project: null, versions: false, stems: null });
    expect(splitMoveProposals(proposals).none.map((proposal) => proposal.id)).toEqual(['n']);
  });
});

describe('inferPlaceMoves', () => {
  const relink = (name: string, parent: string) => ({ from: `/m/Music/${name}`, to: `${parent}/${name}` });
  it.each([
    ['more than half went to one parent', [relink('A', '/m/Music 2024'), relink('B', '/m/Music 2024'), relink('C', '/x')], [{ id: 'p', from: '/m/Music', to: '/m/Music 2024' }]],
    ['exactly half is not enough', [relink('A', '/m/Music 2024'), relink('B', '/x')], []],
    ['relinks outside the folder do not count', [{ from: '/m/Other/A', to: '/m/Music 2024/A' }], []],
  ])('%s', (_case, relinks, expected) => {
    expect(inferPlaceMoves([{ id: 'p', path: '/m/Music' }], relinks)).toEqual(expected);
  });
});

describe('splitNumberPrefix', () => {
  it.each([
    ['07. Night Drive', '07', 'night drive'],
    ['01 - 03 Set', '01-03', 'set'],
    ['12 – Name', '12', 'name'],
    ['5) Name', '5', 'name'],
    ['1234 Name', null, '1234 name'],
    ['Night Drive', null, 'night drive'],
  ])('%s', (name, number, title) => {
    const split = splitNumberPrefix(name);
    expect([split.number, split.title]).toEqual([number, title]);
  });
});
