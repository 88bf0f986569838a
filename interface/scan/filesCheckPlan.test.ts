import { describe, expect, it } from 'vitest';
import { findVolumeMoves, planFilesCheck, type CheckFileRow, type CheckPlace, type CheckTrack, type DiskState } from './filesCheckPlan';
import { isOffMountedDrives, isUnwatchedFolder, movedPrefixes, placeOfPath } from './placePaths';
import type { IndexedFileOut, VolumeOut } from './records';

const SYSTEM: VolumeOut = { uuid: 'sys', name: 'System', root: '/' };
const row = (id: string, path: string | null, extra: Partial<CheckFileRow> = {}): CheckFileRow => ({ id, path, file: path ? path.slice(path.lastIndexOf('/') + 1) : null, size: 100, kind: 'version', ...extra });
const track = (id: string, title: string, folder: string, files: CheckFileRow[], extra: Partial<CheckTrack> = {}): CheckTrack => ({
  id,
  title,
  names: [title],
  catalogNo: null,
  year: null,
  folderPath: folder,
  stemsFolder: null,
  projectFile: null,
  filesState: 'ok',
  files,
  ...extra,
});
const place = (id: string, path: string, extra: Partial<CheckPlace> = {}): CheckPlace => ({ id, path, volumeUuid: null, volumeName: null, volumeRoot: null, ...extra });
const file = (path: string, size = 100, cloud = false): IndexedFileOut => ({ path, size, mtime: 0, cloud });
const disk = (extra: { volumes?: VolumeOut[]; exists?: Record<string, boolean>; listings?: Record<string, IndexedFileOut[]>; remaps?: Record<string, IndexedFileOut[]> }): DiskState => ({
  volumes: extra.volumes ?? [SYSTEM],
  exists: new Map(Object.entries(extra.exists ?? {})),
  listings: new Map(Object.entries(extra.listings ?? {})),
  remaps: new Map(Object.entries(extra.remaps ?? {})),
});

const ND = '/home/u/Music/Night Drive';
const nightDrive = (files: CheckFileRow[] = [row('r1', `${ND}/Night Drive.wav`)], extra: Partial<CheckTrack> = {}) => track('t1', 'Night Drive', ND, files, extra);
const music = place('p1', '/home/u/Music');

describe('the files check plan', () => {
  it('moves a music folder whose drive is mounted under a new name, and leaves its tracks to that', () => {
    const drive = place('p1', '/media/u/Old/Music', { volumeUuid: 'U', volumeName: 'Old', volumeRoot: '/media/u/Old' });
    const onDrive = track('t1', 'Night Drive', '/media/u/Old/Music/Night Drive', [row('r1', '/media/u/Old/Music/Night Drive/Night Drive.wav')]);
    const changes = planFilesCheck([onDrive], [drive], disk({ volumes: [SYSTEM, { uuid: 'U', name: 'New', root: '/media/u/New' }], exists: { '/media/u/Old/Music/Night Drive': false } }));
    expect(changes).toEqual([
      { kind: 'placeMoved', placeId: 'p1', fromRoot: '/media/u/Old', toRoot: '/media/u/New', fromPath: '/media/u/Old/Music', toPath: '/media/u/New/Music', fromName: 'Old', toName: 'New' },
    ]);
  });

  // A music folder that is not there: its tracks are offline only when its drive is not connected.
  it.each([
    ['on a drive without id that is connected', place('p1', '/media/u/Stage/Music'), [SYSTEM, { uuid: null, name: 'Stage', root: '/media/u/Stage' }], 'moved'],
    ['on a drive without id that is unplugged', place('p1', '/media/u/Stage/Music'), [SYSTEM], 'offline'],
    ['on the system disk', place('p1', '/home/u/Music'), [SYSTEM], 'moved'],
    ['on a drive mounted twice', place('p1', '/media/u/Stage/Music', { volumeUuid: 'S', volumeRoot: '/media/u/Stage' }), [SYSTEM, { uuid: 'S', name: 'A', root: '/media/u/A' }, { uuid: 'S', name: 'B', root: '/media/u/B' }], 'moved'],
  ] as const)('marks the tracks of a missing music folder %s %s', (_case, folder, volumes, state) => {
    const inside = track('t1', 'Night Drive', `${folder.path}/Night Drive`, [row('r1', `${folder.path}/Night Drive/Night Drive.wav`)]);
    expect(planFilesCheck([inside], [folder], disk({ volumes: [...volumes], exists: { [folder.path]: false, [inside.folderPath!]: false } }))).toEqual([{ kind: 'state', trackIds: ['t1'], state }]);
  });

  it('marks the tracks of a music folder on an unplugged drive offline in one change; one already offline gives nothing', () => {
    const drive = place('p1', '/media/u/Work/Music', { volumeUuid: 'W', volumeRoot: '/media/u/Work' });
    const tracks = [
      track('t1', 'Night Drive', '/media/u/Work/Music/Night Drive', []),
      track('t2', 'Moon Song', '/media/u/Work/Music/Moon Song', []),
      track('t3', 'Sunrise', '/media/u/Work/Music/Sunrise', [], { filesState: 'offline' }),
    ];
    expect(planFilesCheck(tracks, [drive], disk({}))).toEqual([{ kind: 'state', trackIds: ['t1', 't2'], state: 'offline' }]);
  });

  it('marks a track whose folder is gone from a music folder that is there as moved', () => {
    const changes = planFilesCheck([nightDrive(), nightDrive([], { id: 't2', filesState: 'moved' })], [music], disk({ exists: { [ND]: false, '/home/u/Music': true } }));
    expect(changes).toEqual([{ kind: 'state', trackIds: ['t1'], state: 'moved' }]);
  });

  it('removes a vanished copy, and marks the track moved when a version vanished', () => {
    const rows = [row('r1', `${ND}/Night Drive.wav`), row('r2', `${ND}/Night Drive copy.wav`, { kind: 'duplicate' })];
    const onlyCopyGone = planFilesCheck([nightDrive(rows)], [music], disk({ listings: { [ND]: [file(`${ND}/Night Drive.wav`)] } }));
    expect(onlyCopyGone).toEqual([{ kind: 'files', trackId: 't1', add: [], remove: [`${ND}/Night Drive copy.wav`] }]);
    const versionGone = planFilesCheck([nightDrive(rows)], [music], disk({ listings: { [ND]: [file(`${ND}/Night Drive copy.wav`)] } }));
    expect(versionGone).toEqual([{ kind: 'state', trackIds: ['t1'], state: 'moved' }]);
  });

  it.each([
    ['without a stems folder, a stem beside the versions is added as a stem', null, [`${ND}/Night Drive 30s.wav`, `${ND}/Night Drive Kick.wav`], [`${ND}/Night Drive Kick.wav`]],
    ['with a stems folder, only the new version is added', `${ND}/Stems`, [`${ND}/Night Drive 30s.wav`], []],
  ])('%s', (_case, stemsFolder, added, stems) => {
    const listing = [file(`${ND}/Night Drive.wav`), file(`${ND}/Night Drive 30s.wav`, 50), file(`${ND}/Night Drive Kick.wav`, 60), file(`${ND}/Other Song.wav`)];
    const changes = planFilesCheck([nightDrive(undefined, { stemsFolder })], [music], disk({ listings: { [ND]: listing } }));
    const expected: Record<string, unknown> = { kind: 'files', trackId: 't1', remove: [] };
    if (stems.length > 0) expected.stems = stems;
    expect(changes).toEqual([{ ...expected, add: listing.filter((entry) => added.includes(entry.path)) }]);
  });

  it('adds every file in the track’s stems folder', () => {
    const stems = `${ND}/Stems`;
    const changes = planFilesCheck([nightDrive(undefined, { stemsFolder: stems })], [music], disk({ listings: { [ND]: [file(`${ND}/Night Drive.wav`), file(`${stems}/Kick.wav`)], [stems]: [file(`${stems}/Kick.wav`), file(`${stems}/Hat.wav`, 10, true)] } }));
    expect(changes).toEqual([{ kind: 'files', trackId: 't1', add: [file(`${stems}/Kick.wav`)], remove: [] }]);
  });

  it('gives a row known only by its name its path back, and plans nothing else for that track', () => {
    const rows = [row('r1', null, { file: 'Night Drive.wav' }), row('r2', `${ND}/Gone.wav`)];
    const listing = [file(`${ND}/Night Drive.wav`, 321), file(`${ND}/Night Drive 30s.wav`)];
    const changes = planFilesCheck([nightDrive(rows, { filesState: 'moved' })], [music], disk({ listings: { [ND]: listing } }));
    expect(changes).toEqual([
      { kind: 'backfill', trackId: 't1', rows: [{ id: 'r1', path: `${ND}/Night Drive.wav`, size: 321 }] },
      { kind: 'state', trackIds: ['t1'], state: 'ok' },
    ]);
  });

  it('reports files whose size changed, unless they are in the cloud', () => {
    const rows = [row('r1', `${ND}/Night Drive.wav`), row('r2', `${ND}/Night Drive 30s.wav`)];
    const listing = [file(`${ND}/Night Drive.wav`, 999), file(`${ND}/Night Drive 30s.wav`, 5, true)];
    expect(planFilesCheck([nightDrive(rows)], [music], disk({ listings: { [ND]: listing } }))).toEqual([
      { kind: 'files', trackId: 't1', add: [], remove: [], changed: [`${ND}/Night Drive.wav`] },
    ]);
  });

  it('keeps the copies of a track whose stems folder is on an unplugged drive, and calls it offline', () => {
    const stems = '/media/u/Spare/Night Drive Stems';
    const rows = [row('r1', `${ND}/Night Drive.wav`), row('r2', `${stems}/Kick.wav`, { kind: 'stem' }), row('r3', `${stems}/Kick copy.wav`, { kind: 'duplicate' })];
    const changes = planFilesCheck([nightDrive(rows, { stemsFolder: stems })], [music], disk({ exists: { [stems]: false }, listings: { [ND]: [file(`${ND}/Night Drive.wav`)] } }));
    expect(changes).toEqual([{ kind: 'state', trackIds: ['t1'], state: 'offline' }]);
  });

  describe('a track folder on an unplugged drive', () => {
    const oldFolder = '/media/u/Old/Night Drive';
    const rows = [row('r1', `${oldFolder}/Night Drive.wav`, { size: 100 }), row('r2', `${oldFolder}/Stems/Kick.wav`, { size: 7, kind: 'stem' })];
    const onOld = track('t1', 'Night Drive', oldFolder, rows);
    const newDrive: VolumeOut = { uuid: 'U', name: 'New', root: '/media/u/New' };
    const remaps = { '/media/u/New/Night Drive': [file('/media/u/New/Night Drive/Night Drive.wav', 100), file('/media/u/New/Night Drive/Stems/Kick.wav', 7)] };
    const knower = place('p9', '/media/u/Old/Other', { volumeUuid: 'U', volumeRoot: '/media/u/Old' });
    const volumes = [SYSTEM, newDrive];

    it('is relinked when its files appear on a drive known to be the same volume', () => {
      const changes = planFilesCheck([onOld], [knower], disk({ volumes, exists: { [oldFolder]: false }, remaps }));
      expect(changes).toContainEqual({ kind: 'relink', trackIds: ['t1'], from: '/media/u/Old', to: '/media/u/New' });
    });

    it('is only marked moved without a known volume id', () => {
      expect(planFilesCheck([onOld], [], disk({ volumes, exists: { [oldFolder]: false }, remaps }))).toEqual([{ kind: 'state', trackIds: ['t1'], state: 'moved' }]);
    });

    it('is offline when no drive holds its files', () => {
      const wrongSize = { '/media/u/New/Night Drive': [file('/media/u/New/Night Drive/Night Drive.wav', 100), file('/media/u/New/Night Drive/Stems/Kick.wav', 8)] };
      expect(planFilesCheck([onOld], [], disk({ volumes, exists: { [oldFolder]: false }, remaps: wrongSize }))).toEqual([{ kind: 'state', trackIds: ['t1'], state: 'offline' }]);
    });

    it('names the folders under every other drive root to look in', () => {
      expect(findVolumeMoves([onOld], [], [...volumes, { uuid: 'V', name: 'X', root: '/mnt/X' }], new Map([[oldFolder, false]]))).toEqual([
        { trackId: 't1', from: '/media/u/Old', to: '/media/u/New', folder: '/media/u/New/Night Drive', sure: false },
        { trackId: 't1', from: '/media/u/Old', to: '/mnt/X', folder: '/mnt/X/Night Drive', sure: false },
      ]);
      expect(findVolumeMoves([onOld], [knower], [...volumes, { uuid: 'V', name: 'X', root: '/mnt/X' }], new Map([[oldFolder, false]]))).toEqual([
        { trackId: 't1', from: '/media/u/Old', to: '/media/u/New', folder: '/media/u/New/Night Drive', sure: true },
      ]);
    });
  });

  it('lists its changes as music folders, then per track, then offline, relinks and moved', () => {
    const drive = place('p2', '/media/u/Old/Music', { volumeUuid: 'U', volumeRoot: '/media/u/Old' });
    const gone = place('p3', '/media/u/Gone/Music', { volumeUuid: 'G', volumeRoot: '/media/u/Gone' });
    const tracks = [
      track('m', 'Moved', `${music.path}/Moved`, []),
      track('o', 'Off', '/media/u/Gone/Music/Off', []),
      nightDrive([row('r1', `${ND}/Night Drive.wav`)], { filesState: 'moved' }),
    ];
    const changes = planFilesCheck(tracks, [music, drive, gone], disk({ volumes: [SYSTEM, { uuid: 'U', name: 'N', root: '/media/u/N' }], exists: { [`${music.path}/Moved`]: false }, listings: { [ND]: [file(`${ND}/Night Drive.wav`)] } }));
    expect(changes.map((change) => [change.kind, 'trackIds' in change ? change.trackIds : 'trackId' in change ? change.trackId : change.placeId, 'state' in change ? change.state : ''])).toEqual([
      ['placeMoved', 'p2', ''],
      ['state', ['t1'], 'ok'],
      ['state', ['o'], 'offline'],
      ['state', ['m'], 'moved'],
    ]);
  });
});

describe('paths among music folders and drives', () => {
  it.each([
    ['/a/b/c/d', '/a/x/c/d', { from: '/a/b', to: '/a/x' }],
    ['/media/u/Old/Music/Song', '/media/u/New/Music/Song', { from: '/media/u/Old', to: '/media/u/New' }],
    ['/a/Song', '/b/c/Song', { from: '/a', to: '/b/c' }],
    ['/Song', '/b/Song', { from: '', to: '/b' }],
    ['/a/Café', '/b/Cafe\u0301', { from: '/a', to: '/b' }],
  ])('moved prefixes of %j and %j', (before, after, expected) => {
    expect(movedPrefixes(before, after)).toEqual(expected);
  });

  it.each([
    ['/media/u/Work/Music', [SYSTEM], true],
    ['/media/u/Work/Music', [SYSTEM, { uuid: 'W', name: 'Work', root: '/media/u/Work' }], false],
    ['/home/u/Music', [SYSTEM], false],
    ['/home/u/Music', [], true],
    ['/mnt/Backup/x', [SYSTEM], true],
  ])('%j is off the mounted drives %#: %s', (path, volumes, off) => {
    expect(isOffMountedDrives(path, volumes as VolumeOut[])).toBe(off);
  });

  it('finds the deepest music folder of a path, and folders nobody watches', () => {
    const places = [place('a', '/m'), place('b', '/m/Sub'), place('c', '/n')];
    expect(placeOfPath('/m/Sub/x.wav', places)?.id).toBe('b');
    expect(placeOfPath('/m/Subway/x.wav', places)?.id).toBe('a');
    expect(placeOfPath('/o/x.wav', places)).toBeNull();
    expect(isUnwatchedFolder('/o/Songs', places, [])).toBe(true);
    expect(isUnwatchedFolder('/o/Songs', places, ['/o/Songs'])).toBe(false);
    expect(isUnwatchedFolder('/m/Songs', places, [])).toBe(false);
  });
});
