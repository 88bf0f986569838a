import { describe, expect, it } from 'vitest';
import { classifyFindings, findingsForFolder } from './classifyFindings';
import type { FolderScan } from './records';
import { fixtureSize, placeIndex } from './testing/placeIndex';

const names = (files: readonly { path: string }[]) => files.map((file) => file.path.slice(file.path.lastIndexOf('/') + 1)).sort();
const scanOf = (files: string[]) => classifyFindings([placeIndex('/m', files)]);
const titles = (scan: FolderScan) => scan.findings.map((finding) => finding.title);
const finding = (scan: FolderScan, title: string) => {
  const found = scan.findings.find((candidate) => candidate.title === title);
  if (!found) throw new Error(`no finding ${title} among ${titles(scan).join(', ')}`);
  return found;
};

describe('folder findings', () => {
  it('finds one track from its project with its versions', () => {
    const scan = scanOf(['Night Drive/Night Drive.als', 'Night Drive/Night Drive Full.wav', 'Night Drive/Night Drive 30s.wav']);
    expect(titles(scan)).toEqual(['Night Drive']);
    const found = finding(scan, 'Night Drive');
    expect(found).toMatchObject({ id: 'd:night drive', from: 'project', draft: false });
    expect(names(found.files.versions)).toEqual(['Night Drive 30s.wav', 'Night Drive Full.wav']);
    expect(found.files.projectFile).toBe('/m/Night Drive/Night Drive.als');
  });

  it('lists a copy beside its file among the copies, never as a version', () => {
    const found = finding(scanOf(['Night Drive/Night Drive.wav', 'Night Drive/Night Drive copy.wav', 'Night Drive/Night Drive (copy).wav']), 'Night Drive');
    expect(names(found.files.versions)).toEqual(['Night Drive.wav']);
    expect(names(found.files.copies ?? [])).toEqual(['Night Drive (copy).wav', 'Night Drive copy.wav']);
  });

  it.each([
    ['a numbered copy beside its namesake', ['Night Drive/Night Drive.wav', 'Night Drive/Night Drive (2).wav'], { duplicates: ['/m/Night Drive/Night Drive (2).wav'], unnamed: [], versions: ['/m/Night Drive/Night Drive.wav'] }],
    ['a numbered copy whose namesake is in another folder', ['Night Drive/Night Drive (2).wav', 'Other/Night Drive.wav'], { duplicates: [], unnamed: [], versions: ['/m/Night Drive/Night Drive (2).wav', '/m/Other/Night Drive.wav'] }],
    ['a numbered take beside its namesake', ['Flat/Moon.wav', 'Flat/Moon 2.wav', 'Flat/Sun.wav'], { duplicates: [], unnamed: ['/m/Flat/Moon 2.wav'], versions: ['/m/Flat/Moon.wav'] }],
    ['numbered copies with no namesake', ['Flat/Moon (2).wav', 'Flat/Moon (3).wav', 'Flat/Sun.wav'], { duplicates: [], unnamed: [], versions: ['/m/Flat/Moon (2).wav', '/m/Flat/Moon (3).wav'] }],
  ])('reads %s by what else its folder holds', (_case, files, expected) => {
    const found = finding(scanOf(files), files[0].includes('Moon') ? 'Moon' : 'Night Drive');
    expect({ duplicates: found.duplicates, unnamed: found.unnamed, versions: found.files.versions.map((file) => file.path) }).toEqual(expected);
  });

  it('keeps the sizes the index read for copies and generic renders', () => {
    const found = finding(scanOf(['Night Drive/Night Drive.wav', 'Night Drive/Night Drive copy.wav', 'Night Drive/Renders/Mixdown.wav']), 'Night Drive');
    expect(found.files.copies).toEqual([{ path: '/m/Night Drive/Night Drive copy.wav', size: fixtureSize('Night Drive/Night Drive copy.wav') }]);
    expect(found.files.versions).toContainEqual({ path: '/m/Night Drive/Renders/Mixdown.wav', size: fixtureSize('Night Drive/Renders/Mixdown.wav') });
  });

  it('names a generic render by its titled folder and drops it without one', () => {
    const scan = scanOf(['Night Drive/Renders/Mixdown.wav', 'Mixdown.wav']);
    expect(titles(scan)).toEqual(['Night Drive']);
    expect(names(finding(scan, 'Night Drive').files.versions)).toEqual(['Mixdown.wav']);
    // Its only version's folder is its versions folder, so it can be added as a track.
    expect(finding(scan, 'Night Drive').files.versionsFolder).toBe('/m/Night Drive/Renders');
  });

  it.each([
    ['a generic word', 'Mixdown'],
    ['a generic word in capitals', 'MIXDOWN'],
    ['a generic word split by an apostrophe', "Mas'ter"],
    ['a generic word in full-width letters', 'Ｍａｓｔｅｒ'],
  ])('names a render of a project folder titled by %s after its titled folder', (_case, stem) => {
    const scan = scanOf(['Night Drive/Night Drive.als', `Night Drive/Renders/${stem}.wav`]);
    expect(titles(scan)).toEqual(['Night Drive']);
    expect(names(finding(scan, 'Night Drive').files.versions)).toEqual([`${stem}.wav`]);
  });

  it.each([
    ['Night Drive/Sounds/Kick.wav', 'library'],
    ['Night Drive/Splice/Loop.wav', 'library'],
    ['Night Drive/Old Backups/Night Drive.wav', 'library'],
    ['Night Drive/Session/Audio Files/Take 3.wav', 'take'],
    ['Night Drive/Recordings/Take 3.wav', 'take'],
  ])('skips %j as %j', (path, why) => {
    const scan = scanOf(['Night Drive/Night Drive.als', 'Night Drive/Night Drive.wav', path]);
    expect(scan.skipped).toContainEqual({ path: `/m/${path}`, why });
  });

  it('names a dated project by the renders beside it', () => {
    const scan = scanOf(['Session/250117.als', 'Session/Night Drive.wav', 'Session/Night Drive 30s.wav']);
    expect(titles(scan)).toEqual(['Night Drive']);
    expect(finding(scan, 'Night Drive').files.projectFile).toBe('/m/Session/250117.als');
  });

  it('reads titles without a prefix shared over folders, giving back the real paths', () => {
    const scan = scanOf(['One/Album_Night Drive.wav', 'Two/Album_Moon Song.wav']);
    expect(titles(scan).sort()).toEqual(['Moon Song', 'Night Drive']);
    expect(finding(scan, 'Night Drive').files.versions.map((file) => file.path)).toEqual(['/m/One/Album_Night Drive.wav']);
  });

  it('takes renders carrying a shorter title in a flat folder into it, from any name start, and no others', () => {
    const scan = scanOf(['All/Night Drive.wav', 'All/Night Drive - Sunset Mix.wav', 'All/30s Night Drive - Sunset.wav', 'All/Club Night Drive.wav', 'All/Moon Song.wav', 'All/Moon Song Sunset.wav']);
    expect(titles(scan).sort()).toEqual(['Club Night Drive', 'Moon Song', 'Moon Song Sunset', 'Night Drive']);
    expect(names(finding(scan, 'Night Drive').files.versions)).toEqual(['30s Night Drive - Sunset.wav', 'Night Drive - Sunset Mix.wav', 'Night Drive.wav']);
  });

  it('makes a render carrying two findings’ titles a finding of its own', () => {
    const scan = scanOf(['Song A/Song Alpha.wav', 'Song B/Song Beta.wav', 'Mash/Song Alpha x Song Beta.wav']);
    const two = scan.findings.find((candidate) => candidate.id.startsWith('d:two:'));
    expect(two).toMatchObject({ id: 'd:two:/m/Mash/Song Alpha x Song Beta.wav', from: 'renders', files: { sure: true } });
  });

  it('proposes renders to the drafts they share leading words with', () => {
    const scan = scanOf(['Beats/Beat One.als', 'Beats/Moon Two.als', 'Beats/Sunset Groove.wav', 'Beats/Beat One Remix.wav']);
    expect(scan.pairs).toEqual([
      { dir: '/m/Beats', renders: ['/m/Beats/Beat One Remix.wav'], projects: ['/m/Beats/Beat One.als', '/m/Beats/Moon Two.als'], proposed: ['/m/Beats/Beat One.als'] },
    ]);
    expect(scan.skipped).toEqual([]);
    const alone = scan.findings.filter((candidate) => candidate.id.startsWith('d:alone:'));
    expect(alone.map((candidate) => candidate.title)).toEqual(['Sunset Groove']);
  });

  it('asks about every render when no render pairs with one project, with nothing left as a sample', () => {
    const scan = scanOf(['Beats/Beat 1.als', 'Beats/Beat 2.als', 'Beats/Sunset Groove.wav', 'Beats/Beat Two Final.wav']);
    expect(scan.pairs).toEqual([
      { dir: '/m/Beats', renders: ['/m/Beats/Beat Two Final.wav', '/m/Beats/Sunset Groove.wav'], projects: ['/m/Beats/Beat 1.als', '/m/Beats/Beat 2.als'], proposed: [null, null] },
    ]);
    expect(scan.skipped).toEqual([]);
    expect(scan.findings.filter((candidate) => candidate.id.startsWith('d:alone:'))).toEqual([]);
  });

  it.each([
    ['Night Drive/Samples/Kick.wav'],
    ['Night Drive/Backup/Night Drive.wav'],
    ['Night Drive/Audio Files/Take 3.wav'],
  ])('never sees %j, which the walk does not enter', (path) => {
    const scan = scanOf(['Night Drive/Night Drive.als', 'Night Drive/Night Drive.wav', path]);
    expect([...scan.skipped, ...scan.findings.flatMap((found) => found.files.versions)].map((file) => file.path)).not.toContain(`/m/${path}`);
  });

  it('reports a project shared by the findings in the folders named after them below it', () => {
    const scan = scanOf(['Set/Mix.als', 'Set/Night Drive/Night Drive.wav', 'Set/Moon Song/Moon Song.wav']);
    expect(titles(scan).sort()).toEqual(['Moon Song', 'Night Drive']);
    expect(scan.shared).toEqual([{ file: '/m/Set/Mix.als', findings: ['d:moon song', 'd:night drive'] }]);
  });

  it('has no findings, shared projects or pairs without files', () => {
    expect(classifyFindings([placeIndex('/m', ['notes.txt'])])).toEqual({ findings: [], skipped: [], stray: [] });
  });

  it('reads an album of numbered files as one finding per title', () => {
    const scan = scanOf(['Album/01. Night Drive.wav', 'Album/02. Moon Song.wav', 'Album/03. Ёлочка.wav']);
    expect(titles(scan).sort()).toEqual(['Moon Song', 'Night Drive', 'Ёлочка']);
  });

  it('gathers a track folder with stems and masters', () => {
    const found = finding(
      scanOf(['Night Drive/Night Drive.wav', 'Night Drive/Night Drive 30s.wav', 'Night Drive/Stems/Kick.wav', 'Night Drive/Stems/Bass.wav', 'Night Drive/Masters/Pond5/Night Drive.wav']),
      'Night Drive',
    );
    expect(found.files.stemsFolder).toBe('/m/Night Drive/Stems');
    expect(names(found.files.stems)).toEqual(['Bass.wav', 'Kick.wav']);
    expect(found.files.masters.map((file) => file.path)).toEqual(['/m/Night Drive/Masters/Pond5/Night Drive.wav']);
  });

  it('keeps a project beside its bounces', () => {
    const found = finding(scanOf(['Moon Song/Moon Song.flp', 'Moon Song/Bounces/Moon Song.wav', 'Moon Song/Bounces/Moon Song Instrumental.wav']), 'Moon Song');
    expect(found.files.projectFile).toBe('/m/Moon Song/Moon Song.flp');
    expect(names(found.files.versions)).toEqual(['Moon Song Instrumental.wav', 'Moon Song.wav']);
  });

  it('finds one file in two places once, naming the other place', () => {
    const files = ['Night Drive/Night Drive.wav', 'Night Drive/Night Drive 30s.wav'];
    const scan = classifyFindings([placeIndex('/media/me/A', files), placeIndex('/media/me/B', files)]);
    expect(titles(scan)).toEqual(['Night Drive']);
    expect(finding(scan, 'Night Drive').files).toMatchObject({ sure: false, why: [{ kind: 'twoPlaces', folder: '/media/me/B/Night Drive' }] });
  });

  it('reads Russian and accented names', () => {
    const scan = scanOf(['Ночная поездка/Ночная поездка.wav', 'Ночная поездка/Ночная поездка 30s.wav', 'Café Noir/Cafe\u0301 Noir.wav']);
    expect(titles(scan).map((title) => title.normalize('NFC')).sort()).toEqual(['Café Noir', 'Ночная поездка']);
    expect(finding(scan, 'Ночная поездка').files.versions).toHaveLength(2);
  });

  it('adds files carrying the title below its titled folder, and places files of generic folders beside the versions', () => {
    const scan = scanOf([
      'Night Drive/Night Drive.als',
      'Night Drive/Mix/Night Drive.wav',
      'Night Drive/Mix/Night Drive 30s.wav',
      'Night Drive/Takes/Night Drive Alt Take.wav',
      'Night Drive/Audio/Night Drive Vocal Take.wav',
      'Moon Song/Moon Song.wav',
      'Exports/Moon Song - Radio Edit.wav',
    ]);
    expect(names(finding(scan, 'Night Drive').files.versions)).toEqual(['Night Drive 30s.wav', 'Night Drive Alt Take.wav', 'Night Drive.wav']);
    expect(names(finding(scan, 'Moon Song').files.versions)).toEqual(['Moon Song - Radio Edit.wav', 'Moon Song.wav']);
  });

  it('groups stems no finding took by their stems folder', () => {
    const scan = scanOf(['Stems/Kick.wav', 'Stems/Snare.wav']);
    expect(scan.stray).toEqual([{ dir: '/m/Stems', files: ['/m/Stems/Kick.wav', '/m/Stems/Snare.wav'] }]);
  });

  it('names the findings of a chosen folder by the folder and its parent', () => {
    const chosen = placeIndex('/m/Night Drive/Renders', ['Mixdown.wav', 'Mixdown 30s.wav']);
    const parent = placeIndex('/m', ['Night Drive/Night Drive.als', 'Night Drive/Renders/Mixdown.wav', 'Night Drive/Night Drive - Stems.zip']);
    const scan = findingsForFolder(chosen, [parent]);
    const found = finding(scan, 'Night Drive');
    expect(found.files.projectFile).toBe('/m/Night Drive/Night Drive.als');
    expect(found.files.masters.map((file) => file.path)).toContain('/m/Night Drive/Night Drive - Stems.zip');
  });
});
