import { describe, expect, it } from 'vitest';
import type { PlaceIndexOut } from '../../scan/records';
import type { MusicFolder } from '../../store/files/places';
import type { TrackFileRefs } from '../../store/files/trackFilesRefs';
import { coverageCounts, type CoverageCounts } from './coverageCounts';
import { addRefusal } from './musicFolderActions';
import { checkedText, rowCountText } from './musicFoldersText';
import { placeFollowers } from './placeFollowers';
import { placeAddedSeconds } from './readMusicFolders';
import { statusCard, sureLinkLine, type StatusInput } from './statusCard';

function track(id: string, over: Partial<TrackFileRefs> = {}): TrackFileRefs {
  return {
    id,
    title: id,
    names: [id],
    catalogNo: null,
    year: null,
    folderPath: null,
    projectFolder: null,
    projectFile: null,
    projectFileManual: false,
    stemsFolder: null,
    filesState: 'ok',
    files: [],
    ...over,
  };
}

const version = (path: string, size: number, kind: 'version' | 'stem' = 'version') => ({ id: path, path, size, file: path, kind, kindManual: false });

const index = (root: string, audio: Array<[string, number]>, projects: string[] = []): PlaceIndexOut => ({
  root,
  audio: audio.map(([path, size]) => ({ path, size, mtime: 0 })),
  projects,
  archives: [],
});

describe('placeFollowers', () => {
  const old = '/music/Album';
  const moved = '/music/Moved/Album';
  const tracks = [
    track('same', { folderPath: `${old}/Night`, files: [version(`${old}/Night/Night.wav`, 100), version(`${old}/Night/Night 30s.wav`, 40)] }),
    track('resized', { folderPath: `${old}/Rain`, files: [version(`${old}/Rain/Rain.wav`, 200)] }),
    track('project', { folderPath: `${old}/Sun`, projectFile: `${old}/Sun/Sun.als`, files: [version(`${old}/Sun/Sun.wav`, 300)] }),
    track('elsewhere', { folderPath: '/other/Snow', files: [version('/other/Snow/Snow.wav', 50)] }),
    track('unsized', { folderPath: `${old}/Fog` }),
  ];
  const newIndex = index(
    moved,
    [
      [`${moved}/Night/Night.wav`, 100],
      [`${moved}/Night/Night 30s.wav`, 40],
      [`${moved}/Rain/Rain.wav`, 201],
      [`${moved}/Sun/Sun.wav`, 300],
    ],
    [],
  );

  it('moves tracks whose files are all there with their sizes, and keeps the rest', () => {
    expect(placeFollowers(tracks, old, moved, newIndex)).toEqual({ follow: ['same'], stay: ['resized', 'project', 'unsized'] });
  });

  it('lets a track follow once its project file is found too', () => {
    const withProject = { ...newIndex, projects: [`${moved}/Sun/Sun.als`] };
    expect(placeFollowers(tracks, old, moved, withProject).follow).toEqual(['same', 'project']);
  });
});

describe('coverageCounts', () => {
  it('counts each kind of file once per track and stops at lost and offline tracks', () => {
    const counts = coverageCounts(
      [
        track('full', { folderPath: '/m/a', projectFile: '/m/a/a.als', stemsFolder: '/m/a/Stems', files: [version('/m/a/a.wav', 1)] }),
        track('stemsOnly', { files: [version('/m/b/b stem.wav', 1, 'stem')] }),
        track('loose'),
        track('wip'),
        track('lost', { folderPath: '/m/c', filesState: 'moved', files: [version('/m/c/c.wav', 1)] }),
        track('off', { folderPath: '/media/u/Disk/d', filesState: 'offline' }),
      ],
      new Set(['wip']),
    );
    expect(counts).toEqual({ total: 6, inWork: 1, loose: 2, lost: 1, offline: 1, projects: 1, versions: 1, stems: 2, waiting: 1, missing: 1 });
  });
});

const none: CoverageCounts = { total: 10, inWork: 0, loose: 0, lost: 0, offline: 0, projects: 0, versions: 10, stems: 0, waiting: 0, missing: 0 };
const base: StatusInput = { folders: 1, checking: false, counting: false, reading: null, counts: none, findable: 0, goneGroups: [], found: 0, offDrives: [] };
const gone = { root: '/music/Old', rootName: 'Old', otherNames: ['Beats', 'Loops', 'Songs'], placeIds: ['a', 'b', 'c'], tracks: 4 };

describe('the status card', () => {
  it.each<[string, Partial<StatusInput>, { tone: string; title: string; line?: string; action?: string }]>([
    ['no folders', { folders: 0 }, { tone: 'ring', title: 'quillmar doesn’t know where your music is yet.', action: 'Add folder…' }],
    ['a check running', { checking: true, reading: 'Reading Music… 40 files', goneGroups: [gone] }, { tone: 'ring', title: 'Checking your music folders…', line: 'Reading Music… 40 files' }],
    ['counting with loose tracks', { counting: true, findable: null, counts: { ...none, loose: 2 } }, { tone: 'ring', title: 'Checking your music folders…' }],
    ['a gone group', { goneGroups: [gone], counts: { ...none, lost: 4 }, found: 4 }, { tone: 'gone', title: '“Old” was moved or renamed.', line: '4 tracks in Beats, Loops and 1 other folder can’t be opened.', action: 'Locate “Old”…' }],
    ['lost, some found', { counts: { ...none, lost: 3 }, found: 5 }, { tone: 'gone', title: 'Found the new folders of 3 tracks.', action: 'Review…' }],
    ['lost, none found', { counts: { ...none, lost: 1 } }, { tone: 'gone', title: 'The folders of 1 track are not where they were.', line: 'quillmar can’t open some of its files.', action: 'Find them…' }],
    ['sure links', { counts: { ...none, loose: 4 }, findable: 3 }, { tone: 'ring', title: 'quillmar found files for 3 more tracks.', action: 'Link files for 3 tracks…' }],
    ['one drive off', { offDrives: ['Archive'], counts: { ...none, offline: 2 } }, { tone: 'off', title: '“Archive” is not connected.', line: 'quillmar can’t check the 2 tracks on it.' }],
    ['two drives off', { offDrives: ['A', 'B'] }, { tone: 'off', title: '2 drives are not connected.' }],
    ['all in place', {}, { tone: 'ok', title: 'All 10 tracks have their files.', line: 'Everything in your music folders is in place.' }],
    ['one has files', { counts: { ...none, loose: 9, missing: 9 }, findable: null }, { tone: 'ok', title: '1 of your 10 tracks has its files.', line: '9 tracks have no files in these folders.', action: 'Link files…' }],
    ['some have files', { counts: { ...none, loose: 3, missing: 3 } }, { tone: 'ok', title: '7 of your 10 tracks have their files.' }],
  ])('%s', (_name, input, expected) => {
    const card = statusCard({ ...base, ...input });
    expect(card.tone).toBe(expected.tone);
    expect(card.title).toBe(expected.title);
    if (expected.line !== undefined) expect(card.lines[0]).toBe(expected.line);
    expect(card.action?.label).toBe(expected.action);
  });

  it.each<[number, Partial<CoverageCounts>, string]>([
    [2, { total: 5, inWork: 0, loose: 5 }, 'quillmar found files for 2 of your 5 tracks.'],
    [5, { total: 5, inWork: 0, loose: 5 }, 'quillmar found files for all 5 tracks.'],
    [5, { total: 5, inWork: 2, loose: 5 }, 'quillmar found files for all 3 tracks and 2 in progress.'],
    [1, { total: 5, inWork: 2, loose: 5 }, 'quillmar found files for 1 of your 3 tracks and 2 in progress.'],
    [1, { total: 5, inWork: 0, loose: 2 }, 'quillmar found files for 1 more track.'],
  ])('sure line for %i findable of %o', (findable, counts, line) => {
    expect(sureLinkLine(findable, { total: 0, inWork: 0, loose: 0, ...counts })).toBe(line);
  });
});

describe('adding a folder', () => {
  const listed = (path: string): MusicFolder => ({ id: path, path, volumeUuid: null, volumeName: null, volumeRoot: null, addedAt: '', backupOf: null });
  it.each<[string, string[], string | null]>([
    ['/Music/Tracks', ['/Music'], '“Tracks” is inside “Music”, which is already in the list.'],
    ['/Music', ['/Music/Tracks'], null],
    ['/Music/', ['/Music'], 'That folder is already in the list.'],
    ['/Musical', ['/Music'], null],
  ])('%s beside %o', (path, folders, refusal) => {
    expect(addRefusal(path, folders.map(listed))).toBe(refusal);
  });
});

describe('texts', () => {
  it.each<[number, number, boolean, boolean, string]>([
    [0, 0, false, true, ''],
    [3, 2, true, false, '3 tracks, 2 to link'],
    [0, 1, true, false, '1 track to link'],
    [0, 0, true, false, '0 tracks'],
    [0, 0, false, false, ''],
  ])('row count of %i tracks, %i to link', (tracks, toLink, connected, isCopy, text) => {
    expect(rowCountText(tracks, toLink, connected, isCopy)).toBe(text);
  });

  it('tells when the folders were checked', () => {
    const at = Date.UTC(2026, 0, 5, 9, 7);
    expect(checkedText(at, at + 59_000)).toBe('Checked just now.');
    expect(checkedText(at, at + 61_000)).toBe('Checked 1 minute ago.');
    expect(checkedText(at, at + 59 * 60_000)).toBe('Checked 59 minutes ago.');
    expect(checkedText(at, at + 61 * 60_000)).toMatch(/^Checked at \d\d:\d\d\.$/);
  });

  it.each<[string, number]>([
    ['2026-01-05 09:07:00', Date.UTC(2026, 0, 5, 9, 7) / 1000],
    ['2026-01-05T09:07:00Z', Date.UTC(2026, 0, 5, 9, 7) / 1000],
    ['not a time', 1234],
  ])('reads the added time %s', (text, seconds) => {
    expect(placeAddedSeconds(text, 1_234_000)).toBe(seconds);
  });
});
