import { describe, expect, it } from 'vitest';
import { classifyPath, sortDroppedFiles } from './droppedFiles';
import { decideFolderForTrack, isGenericTitle, matchFolderToTrack } from './folderForTrack';
import { findingSummary } from './labels';
import type { LinkTrack } from './linkRecords';
import { findingsForFolder } from './classifyFindings';
import { placeIndex } from './testing/placeIndex';

const track = (id: string, title: string): LinkTrack => ({ id, title, names: [title], catalogNo: null, year: null, folder: null, files: [] });
const nightDrive = track('a', 'Night Drive');
const others = [nightDrive, track('b', 'Moon Song'), track('c', 'Sunrise')];
const size = () => 5;
const folderScan = (folder: string, files: string[]) => findingsForFolder(placeIndex(folder, files), []);

describe('one folder chosen for a track', () => {
  it.each([
    ['a finding of its name', ['Night Drive.wav', 'Night Drive 30s.wav'], { link: 'Night Drive', asks: [] }],
    ['one finding with a generic title', ['Untitled 3.wav'], { link: 'Untitled 3', asks: [] }],
    ['one finding of another title', ['Ocean Waves.wav'], { link: null, asks: ['renamed'] }],
    ['one finding of another catalogue track', ['Moon Song.wav'], { link: null, asks: ['taken'] }],
    ['a finding of another track beside a new one', ['Moon Song.wav', 'Ocean Waves.wav'], { link: null, asks: ['several'] }],
    ['two new titles', ['Ocean Waves.wav', 'Forest Walk.wav'], { link: null, asks: ['several'] }],
    ['nothing at all', ['notes.txt'], { link: null, asks: [] }],
  ])('%s', (_case, files, expected) => {
    const result = matchFolderToTrack(folderScan('/m/Chosen', files), nightDrive, '/m/Chosen', size, others);
    expect(result.link?.title ?? null).toBe(expected.link);
    expect(result.asks.map((ask) => ask.kind)).toEqual(expected.asks);
  });

  it('names the other track of a taken folder and lists the others of a folder of several', () => {
    expect(matchFolderToTrack(folderScan('/m/Chosen', ['Moon Song.wav']), nightDrive, '/m/Chosen', size, others).asks).toMatchObject([{ kind: 'taken', folder: '/m/Chosen', title: 'Moon Song' }]);
    const several = matchFolderToTrack(folderScan('/m/Chosen', ['Moon Song.wav', 'Ocean Waves.wav']), nightDrive, '/m/Chosen', size, others).asks[0];
    expect(several).toMatchObject({ kind: 'several', options: [{ title: 'Ocean Waves' }], others: [{ title: 'Moon Song', finding: { title: 'Moon Song' } }] });
  });

  it('asks about its files that do not carry the name, and borrows a project named by a date', () => {
    const result = matchFolderToTrack(folderScan('/m/Night Drive', ['Night Drive.wav', 'Mixdown 2.wav']), nightDrive, '/m/Night Drive', size, others);
    expect(result.asks).toEqual([{ kind: 'unnamed', files: [{ path: '/m/Night Drive/Mixdown 2.wav', size: 5 }] }]);
    const scan = folderScan('/m/Night Drive', ['Night Drive.wav']);
    scan.findings.push({ id: 'd:250117', title: '250117', from: 'project', files: { ...scan.findings[0].files, versions: [], versionsFolder: null, projectFile: '/m/Night Drive/250117.als', projectFolder: '/m/Night Drive' }, unnamed: [], duplicates: [], draft: true });
    scan.findings[0].files.projectFile = null;
    expect(matchFolderToTrack(scan, nightDrive, '/m/Night Drive', size, others).link?.files.projectFile).toBe('/m/Night Drive/250117.als');
  });

  it('links a folder of stems alone as a stems-only set', () => {
    const scan = folderScan('/m/Night Drive/Stems', ['Kick.wav', 'Bass.wav']);
    expect(scan.findings).toEqual([]);
    const result = matchFolderToTrack(scan, nightDrive, '/m/Night Drive/Stems', size, others);
    expect(result.link?.files).toMatchObject({ stemsFolder: '/m/Night Drive/Stems', versions: [], stems: [{ path: '/m/Night Drive/Stems/Bass.wav', size: 5 }, { path: '/m/Night Drive/Stems/Kick.wav', size: 5 }] });
  });

  it('asks when several findings carry the name', () => {
    const scan = folderScan('/m/Chosen', ['Night Drive.wav']);
    scan.findings.push({ ...scan.findings[0], id: 'd:other' });
    expect(decideFolderForTrack(scan, nightDrive)).toEqual({ finding: null, ask: true });
  });

  it.each([
    ['12', true],
    ['Untitled 3', true],
    ['New Song  2', true],
    ['loop idea', true],
    ['Demo', true],
    ['Demo Tape', false],
    ['Moon Song', false],
  ])('%j is a generic title: %s', (title, generic) => {
    expect(isGenericTitle(title)).toBe(generic);
  });
});

describe('dropped files', () => {
  it.each([
    ['/m/a.als', 'project'],
    ['/m/Song.logicx', 'project'],
    ['/m/a.WAV', 'sound'],
    ['/m/a.aiff', 'sound'],
    ['/m/a.7z', 'archive'],
    ['/m/Night Drive', 'folder'],
    ['/m/readme.txt', 'folder'],
  ])('%j is a %s', (path, kind) => {
    expect(classifyPath(path)).toBe(kind);
  });

  it('sort into project, versions, stems and masters, asking about the rest', () => {
    const files = ['/d/Night Drive.als', '/d/Other.als', '/d/Night Drive 30s.wav', '/d/Stems/Kick.wav', '/d/Stems/Drums/Hat.wav', '/d/stem_bass.wav', '/d/Mixdown.wav', '/d/Night Drive.zip'].map((path) => ({ path, size: 1 }));
    const sorted = sortDroppedFiles(files, nightDrive, null);
    expect(sorted.project).toBe('/d/Night Drive.als');
    expect(sorted.versions.map((file) => file.path)).toEqual(['/d/Night Drive 30s.wav']);
    expect(sorted.stems.map((file) => file.path)).toEqual(['/d/Stems/Kick.wav', '/d/Stems/Drums/Hat.wav', '/d/stem_bass.wav']);
    expect(sorted.masters.map((file) => file.path)).toEqual(['/d/Night Drive.zip']);
    expect(sorted.asks).toEqual([{ kind: 'sound', files: [{ path: '/d/Mixdown.wav', size: 1 }] }]);
  });

  it('ask before a dropped project replaces the track’s own', () => {
    const sorted = sortDroppedFiles([{ path: '/d/New.als', size: 1 }], nightDrive, '/m/Night Drive.als');
    expect(sorted).toMatchObject({ project: null, asks: [{ kind: 'project', path: '/d/New.als', current: '/m/Night Drive.als' }] });
    expect(sortDroppedFiles([{ path: '/m/Night Drive.als', size: 1 }], nightDrive, '/m/Night Drive.als').project).toBe('/m/Night Drive.als');
  });
});

describe('finding summary', () => {
  it.each([
    [{ projectFile: '/m/a.als', versions: [1, 2], stems: [1] }, 'Project, 2 versions, 1 stem'],
    [{ projectFile: null, versions: [1], stems: [] }, '1 version'],
    [{ projectFile: null, versions: [], stems: [] }, 'Nothing but the name'],
  ])('%j reads %j', (files, text) => {
    const entry = (n: number) => ({ path: `/m/${n}.wav`, size: 1 });
    expect(findingSummary({ projectFile: files.projectFile, versions: files.versions.map(entry), stems: files.stems.map(entry) })).toBe(text);
  });
});
