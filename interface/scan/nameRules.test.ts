import { describe, expect, it } from 'vitest';
import { isBackupName, isDateNamedProject, isFinderCopy, isLibraryPath, hasPreviewMark, splitPrefix, underBackupFolder, withoutCopySuffix } from './folderWords';
import { carriesName, fallbackNameSpan, findNameSpan, nameStarts } from './nameSpan';
import { trackNameKeys } from './nameSets';
import { isNumberRange, isNumberedFolder, numberPrefixCovers, pathFitsTrack, projectKey } from './numbers';
import { archivePattern, projectAppName } from './projects';
import { parseStockName } from './stockName';
import { baseTitleOf, fileNameKey, folderKey, nearestTitledFolder, projectTitleOf, titleOf, withoutDatePrefix, withoutProjectWord, withoutTempoAndKey } from './titles';
import { isVersionOnly } from './versionWords';
import { compactKey, containsWords, gapAt, nameKey, tokenizeWords, type TokenList } from './words';

const gapsOf = (tokens: TokenList) => Array.from({ length: tokens.words.length + 1 }, (_, i) => gapAt(tokens, i));

describe('keys and token lists', () => {
  it.each([
    ['Night  Drive!', 'night drive'],
    ['Ёлка', 'елка'],
    ['Don’t Stop', 'dont stop'],
    ['ﬁre_drill', 'fire drill'],
    ['Café—Noir', 'café noir'],
    ['  ', ''],
    // Texts that are keys already but for their case, and near misses that are not.
    ['Night Drive 2', 'night drive 2'],
    ['', ''],
    [' Night Drive', 'night drive'],
    ['Night Drive ', 'night drive'],
    ["Don't Stop", 'dont stop'],
    ['Night\tDrive', 'night drive'],
    ['ＮＩＧＨＴ', 'night'],
  ])('nameKey of %j is %j', (text, key) => {
    expect(nameKey(text)).toBe(key);
  });

  it('keeps gaps and positions of each word in the normalised text', () => {
    const tokens = tokenizeWords("01. Don't ''Ёж_x");
    expect(tokens.words).toEqual(['01', 'dont', 'еж', 'x']);
    expect(gapsOf(tokens)).toEqual(['', '. ', ' ', '_', '']);
    expect(tokens.words.map((_, i) => tokens.text.slice(tokens.at[i], tokens.end[i]))).toEqual(['01', "Don't", "''Ёж", 'x']);
    expect(tokenizeWords("a '' b").words).toEqual(['a', 'b']);
    expect(gapsOf(tokenizeWords("a '' b"))).toEqual(['', " '' ", '']);
  });

  // Plain ASCII names take a quicker reading; a non-ASCII word after them
  // sends the same text through the general one, which must agree.
  it.each(["Night Drive_v2 (Final Mix) 120bpm", "a '' b", "'quoted' it's -- x'", "01.\tTrack\u0001 7", "__", "''", ''])(
    'reads the plain ASCII %j as the general reading does',
    (stem) => {
      const plain = tokenizeWords(stem);
      const general = tokenizeWords(`${stem} é`);
      const words = general.words.slice(0, -1);
      expect(plain.words).toEqual(words);
      expect(plain.at).toEqual(general.at.slice(0, words.length));
      expect(plain.end).toEqual(general.end.slice(0, words.length));
      expect(gapsOf(plain).slice(0, -1)).toEqual(gapsOf(general).slice(0, words.length));
      expect(`${gapsOf(plain).at(-1)}`).toBe(gapsOf(general)[words.length].slice(0, -1));
    },
  );

  it.each([
    ['night drive remix', 'night drive', true],
    ['night drive remix', 'night dri', false],
    ['night drive', '', false],
  ])('%j contains the words %j: %s', (key, words, holds) => {
    expect(containsWords(key, words)).toBe(holds);
  });

  it.each([
    [fileNameKey('Night Drive Project.wav'), 'night drive'],
    [fileNameKey('Project'), 'project'],
    [folderKey('Night Drive Projects'), 'night drive'],
    [folderKey('Projects'), 'projects'],
    [compactKey('Pond 5'), 'pond5'],
    [compactKey('Pond  5!'), 'pond5'],
    [compactKey('Artlist'), 'artlist'],
  ])('derived key %j is %j', (key, expected) => {
    expect(key).toBe(expected);
  });

  it('keys a track by names of 4 characters or more, digits of 3 or more only for a found title', () => {
    expect(trackNameKeys({ names: ['Night Drive', 'night-drive', 'Sky', '808'] })).toEqual(['night drive']);
    expect(trackNameKeys({ names: ['808', '1234'], working: true })).toEqual(['808', '1234']);
  });
});

describe('titles of names', () => {
  it.each([
    ['01. Night Drive (Full Version) - Master.wav', 'Night Drive'],
    ['Night Drive_v2.wav', 'Night Drive'],
    ['Master.wav', 'Master'],
    ['Night Drive 30s.WAV', 'Night Drive'],
    ['Night Drive [24bit 48k].wav', 'Night Drive [24bit 48k]'],
    ['Night Drive - 48k.wav', 'Night Drive'],
    ['Night Drive_Loop 2.wav', 'Night Drive'],
    ['Night Drive (Remix).wav', 'Night Drive (Remix)'],
    ['(Full).wav', '(Full)'],
    ['7 Rings.mp3', '7 Rings'],
    // The last dash of any kind cuts a suffix; brackets of every kind close a version group.
    ['Night – Drive — Master.wav', 'Night – Drive'],
    ['Night-Drive_Final–Master.wav', 'Night-Drive'],
    ['Night Drive — Bounce_x.wav', 'Night Drive — Bounce x'],
    ['Night Drive {Full}.wav', 'Night Drive'],
    ['Night Drive [Instrumental] - Master.wav', 'Night Drive'],
    ['Night Drive–.wav', 'Night Drive–'],
    ['-.wav', '-'],
    ['Night_Drive_-_.wav', 'Night Drive'],
    ['Night Drive  -  Loop .wav', 'Night Drive'],
  ])('baseTitleOf %j is %j', (name, title) => {
    expect(baseTitleOf(name)).toBe(title);
  });

  it.each([
    [titleOf('2024-05-01_Night Drive Final'), 'Night Drive'],
    [titleOf('[2024.05.01] 07_Night Drive'), 'Night Drive'],
    [titleOf('07_12 Bars'), '07 12 Bars'],
    [withoutDatePrefix('/m/2024_05_01 - Night Drive.wav'), 'Night Drive.wav'],
    [projectTitleOf('Night Drive (short version) 2'), 'Night Drive'],
    [projectTitleOf('Night Drive copy 2'), 'Night Drive'],
    [projectTitleOf('Night Drive v3_02'), 'Night Drive'],
    [projectTitleOf('2023-01-02 Night Drive-07'), 'Night Drive'],
    [withoutProjectWord('Night Drive_project.aac'), 'Night Drive'],
    [withoutProjectWord('Project'), 'Project'],
    [withoutTempoAndKey('Sunset Groove (120bpm Am)'), 'Sunset Groove'],
    [withoutTempoAndKey('Sunset Groove 120 BPM F#m'), 'Sunset Groove'],
    [withoutTempoAndKey('Sunset Groove (Live) bpm128 version'), 'Sunset Groove (Live)'],
    [withoutTempoAndKey('120bpm'), '120bpm'],
  ])('title %j is %j', (title, expected) => {
    expect(title).toBe(expected);
  });

  it.each([
    ['/m/Night Drive/Renders/Final', '/m', 'Night Drive'],
    ['/m/Renders', '/m', null],
    ['/m', '/m', null],
  ])('nearest titled folder of %j in %j is %j', (folder, root, title) => {
    expect(nearestTitledFolder(folder, root)).toBe(title);
  });
});

describe('finding a name in a file name', () => {
  const span = (stem: string, ...names: string[]) => findNameSpan(tokenizeWords(stem), names.map((name) => name.split(' ')));

  it.each([
    ['Night Drive Remix', false],
    ['Night Drive - Remix', true],
    ['Night Drive Full 30s', true],
    ['Night Drive Kick', true],
    ['Night Drive 2', false],
    ['Night Drive Full 2', true],
    ['Night Drive 1.30', true],
    ['Night Drive no drums', true],
    ['30s Night Drive', true],
    ['Night Drive (Remix)', true],
    ['Night Driver', false],
  ])('%j carries "night drive": %s', (stem, carries) => {
    expect(carriesName(stem, 'night drive')).toBe(carries);
  });

  it('takes the longest name that ends properly, starting after leading version words', () => {
    expect(nameStarts(['full', '30s', 'night', 'drive'])).toEqual([0, 1, 2]);
    expect(nameStarts(['full'])).toEqual([0]);
    expect(span('Night Drive Remix 30s', 'night drive', 'night drive remix')).toEqual({ start: 0, end: 3 });
    expect(span('Full Night Drive', 'night drive')).toEqual({ start: 1, end: 3 });
  });

  it.each([
    ['Night Drive Full', { start: 0, end: 2 }],
    ['Main Night Drive', { start: 1, end: 3 }],
    ['Night Drive', { start: 0, end: 2 }],
    ['Night Drive 30s', { start: 0, end: 2 }],
  ])('the fallback span of %j is %j', (stem, expected) => {
    expect(fallbackNameSpan(tokenizeWords(stem), `${stem}.wav`)).toEqual(expected);
  });

  it.each([
    ['Full 30s', true],
    ['Full Night', false],
    ['no drums 2', true],
    ['2 Night', false],
    ['no drums v2', true],
    ['', false],
  ])('%j is only version words: %s', (text, only) => {
    expect(isVersionOnly(text)).toBe(only);
  });
});

describe('marketplace-style names', () => {
  it.each([
    ['author_night-drive_main-01_full-version', { title: 'night drive', type: 'main', digits: '01', label: 'full-version' }],
    ['a_b_night-drive_LOOP-02_3', { title: 'night drive', type: 'loop', digits: '02', label: '3' }],
    ['night-drive_main-01_full', null],
    ['author_Night-Drive_main-01_full', null],
    ['author__x_night-drive_main-01_full', null],
    ['author_night--drive_main-01_full', null],
  ])('%j reads as %j', (name, parts) => {
    expect(parseStockName(name)).toEqual(parts);
  });
});

describe('folders and files that hold no versions', () => {
  it.each([
    ['/m/Samples/kick.wav', true],
    ['/m/Song/Splice/x.wav', true],
    ['/m/Song/Old Backups/x.wav', true],
    ['/m/Song/Backup Plan/x.wav', true],
    ['/m/Song/Backupfolder/x.wav', false],
    ['/m/Song/x.wav', false],
  ])('%j is in a library path: %s', (path, library) => {
    expect(isLibraryPath(path, '/m')).toBe(library);
  });

  it('keeps the backup-folder test to folders named exactly so', () => {
    expect([underBackupFolder('/m/Backup/a.als', '/m'), underBackupFolder('/m/Backups/a.als', '/m')]).toEqual([true, false]);
  });

  it.each([
    ['Night Drive [2024-05-01 153012]', true],
    ['Night Drive (bu)', true],
    ['Night Drive Autosave', true],
    ['Night Drive overwritten at 12', true],
    ['Night Drive.bak.2', true],
    ['Backupless Drive', false],
    ['Night Drive', false],
  ])('%j is a backup name: %s', (stem, backup) => {
    expect(isBackupName(stem)).toBe(backup);
  });

  it.each([
    ['Night Drive copy', true, 'Night Drive'],
    ['Night Drive Copy 2', true, 'Night Drive'],
    ['Night Drive - Copy (3)', true, 'Night Drive'],
    ['Night Drive копия', true, 'Night Drive'],
    ['Night Drive КОПИЯ', true, 'Night Drive'],
    ['Night Drive \u212Aopie 2', true, 'Night Drive'],
    ['Night Drive kopie 2', true, 'Night Drive'],
    ['Night Drive copy copy', true, 'Night Drive'],
    ['Song (copy)', true, 'Song'],
    ['Song (another copy)', true, 'Song'],
    ['Song (3rd copy)', true, 'Song'],
    ['Copycat', false, 'Copycat'],
    ['Night Drive (Copy Edit)', false, 'Night Drive (Copy Edit)'],
  ])('%j is a copy: %s, of %j', (stem, copy, original) => {
    expect(isFinderCopy(stem)).toBe(copy);
    expect(withoutCopySuffix(stem)).toBe(original);
  });

  it.each([
    ['250117', true],
    ['Project 240501', true],
    ['session_20240501_2', true],
    ['untitled 20240501 15', true],
    ['12345', false],
    ['Night Drive 240501', false],
  ])('%j is date-named: %s', (stem, dated) => {
    expect(isDateNamedProject(stem)).toBe(dated);
  });

  it('recognises preview marks and splits a prefix at its first separator', () => {
    expect(['Night Drive_preview', 'Night Drive Watermarked', 'Preview', 'Night Drive previews'].map(hasPreviewMark)).toEqual([true, true, true, false]);
    expect(splitPrefix('Album_Night Drive_Full')).toEqual({ head: 'Album', rest: 'Night Drive_Full' });
    expect(splitPrefix('Album – Night Drive')).toEqual({ head: 'Album', rest: 'Night Drive' });
    expect(splitPrefix('Night-Drive')).toBeNull();
  });
});

describe('numbers in names', () => {
  it.each([
    ['0142 Sunrise', '142', true],
    ['140-150 Batch', 142, true],
    ['143. Other', '142', false],
    ['142Sunrise', '142', false],
    ['142 Sunrise', 'A-142', false],
  ])('%j covers catalogue number %j: %s', (text, number, covers) => {
    expect(numberPrefixCovers(text, number)).toBe(covers);
  });

  it.each([
    ['01-12 Album', true],
    ['07-07 Single', false],
    ['1 - 3 EP', true],
    ['Album 01-12', false],
  ])('%j is a number range: %s', (name, range) => {
    expect(isNumberRange(name)).toBe(range);
  });

  it('fits a path to a track by its year or catalogue number', () => {
    expect(pathFitsTrack('/m/2023/Sunrise/a.wav', { year: 2023, catalogNo: null })).toBe(true);
    expect(pathFitsTrack('/m/Sunrise 2023/a.wav', { year: '2023' })).toBe(false);
    expect(pathFitsTrack('/m/0142 Sunrise/a.wav', { year: null, catalogNo: '142' })).toBe(true);
    expect(pathFitsTrack('/m/0142 Sunrise/a.wav', {})).toBe(false);
  });

  it.each([
    ['01. Night Drive', 'night drive'],
    ['3) Night Drive', 'night drive'],
    ['12 - Night Drive', 'night drive'],
    ['07 Night Drive', 'night drive'],
    ['7 Rings', '7 rings'],
    ['1999', '1999'],
  ])('the project key of %j is %j', (stem, key) => {
    expect(projectKey(stem)).toBe(key);
  });

  it('knows numbered folders', () => {
    expect(['01. Night Drive', '1.Night', '2024. ', 'Night 01.'].map(isNumberedFolder)).toEqual([true, false, false, false]);
  });
});

describe('project files', () => {
  it.each([
    ['/m/a.ALS', 'Ableton Live'],
    ['/m/a.logicx', 'Logic Pro'],
    ['/m/a.dawproject', 'DAW project'],
    ['/m/a.song', 'Studio One'],
    ['/m/a.wav', 'Project'],
    ['/m/noext', 'Project'],
  ])('%j is made with %j', (path, app) => {
    expect(projectAppName(path)).toBe(app);
  });

  it('knows archives by their ending', () => {
    expect(['a.ZIP', 'a.rar', 'a.7z', 'a.zipx', 'zip'].map((name) => archivePattern.test(name))).toEqual([true, true, true, false, false]);
  });
});
