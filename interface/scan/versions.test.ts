import { describe, expect, it } from 'vitest';
import { isStemFile, isInStemsFolder, isStemsArchive, isStemsFolderFor, isStemsFolderName, stemsFolderKey } from './stems';
import { formatLength, labelFromWords, secondsFromWords, versionLabelOf, versionRank } from './versionLabel';
import { versionKey } from './versionKey';

const NIGHT_DRIVE = ['Night Drive'];

describe('version labels', () => {
  it.each([
    ['Night Drive.wav', 'Main'],
    ['night drive (Instrumental).wav', 'Instrumental'],
    ['Night Drive - Alt Mix.wav', 'Alt Mix'],
    ['Night Driver.wav', 'Main'],
    ['Night Drive 30s.wav', '30s'],
    ['Night Drive - 1 min.wav', '60s'],
    ['Night Drive (Instrumental).wav', 'Instrumental'],
    ['Night Drive Loop 02.wav', 'Loop 2'],
    ['Night Drive Loop 1.wav', 'Loop'],
    ['Night Drive_2.wav', 'Main'],
    ['Night Drive_30.wav', '30s'],
    ['Night Drive Full Master.wav', 'Main'],
    ['Night Drive Alt Mix.wav', 'Alt Mix'],
    ['Night Drive - Alt Mix - Master.wav', 'Alt Mix'],
    ['Night Drive - Alt Mix (Master).wav', 'Alt Mix (Master)'],
    ['Night Drive (Alt Mix 24bit.wav', 'Alt Mix'],
    ['Night Drive - Alt (Mix.wav', 'Alt (Mix)'],
    ['author_night-drive_loop-02_3.wav', 'Loop 3'],
    ['author_night-drive_loop-02_loop-version.wav', 'Loop'],
    ['author_night-drive_main-01_full-version.wav', 'Main'],
    ['author_night-drive_short-01_30.wav', '30s'],
    ['author_night-drive_other-01_alt-take.wav', 'Alt take'],
    ['Night Drive No Lead.wav', 'No lead'],
    ['Night Drive Underscore 0 30.wav', 'Underscore'],
    ['30s Night Drive.wav', '30s'],
    ['Night Drive Project.aac', 'Project'],
  ])('%j is labelled %j', (file, label) => {
    expect(versionLabelOf(file, NIGHT_DRIVE)).toBe(label);
  });

  it('labels a file from its own title when no name is known', () => {
    expect(versionLabelOf('Sunrise 30s.wav', [])).toBe('30s');
    expect(versionLabelOf('Sunrise.wav', [])).toBe('Main');
    expect(versionLabelOf('Ночная поёздка.wav', ['Ночная Поездка'])).toBe('Main');
    expect(versionLabelOf('Ночная поездка 30s.wav', ['Ночная поездка'])).toBe('30s');
    expect(versionLabelOf('Ночная поездка копия.wav', NIGHT_DRIVE)).toBe('Main');
  });

  it.each([
    [['30s'], 30],
    [['2min'], 120],
    [['90', 'sec'], 90],
    [['2', 'minutes'], 120],
    [['0', '45'], 45],
    [['take', '60'], 60],
    [['take', '45'], null],
  ])('seconds of %j are %j', (words, seconds) => {
    expect(secondsFromWords(words)).toBe(seconds);
  });

  it.each([
    [[], 'Main'],
    [['mixdown', 'v3', '24bit'], 'Main'],
    [['loop', 'version', '03'], 'Loop 3'],
    [['loop4'], 'Loop 4'],
    [['alt'], null],
  ])('words %j give %j', (words, label) => {
    expect(labelFromWords(words)).toBe(label);
  });

  it('ranks Main, loops, cut-downs, then the rest', () => {
    const labels = ['Alt Mix', 'Loop 2', 'No lead', 'Main', '60s', '30s', 'Underscore', 'Loop', '15s', 'Instrumental'];
    expect([...labels].sort((a, b) => versionRank(a) - versionRank(b))).toEqual([
      'Main', 'Loop', 'Loop 2', '15s', '30s', '60s', 'Instrumental', 'Underscore', 'No lead', 'Alt Mix',
    ]);
  });

  it.each([
    [169, '2:49'],
    [16.4, '0:16'],
    [3600, '60:00'],
    [0, null],
    [0.2, null],
    [Number.NaN, null],
    [null, null],
  ])('length %j is written %j', (seconds, text) => {
    expect(formatLength(seconds)).toBe(text);
  });
});

describe('version keys', () => {
  it.each([
    ['Night Drive', { key: '', stage: 1, clean: true }],
    ['Night Drive Master 24bit', { key: '', stage: 2, clean: false }],
    ['Night Drive mix 3', { key: '', stage: 0.003, clean: true }],
    ['Night Drive mix2 Final', { key: '', stage: 0.002, clean: false }],
    ['Night Drive - Premaster', { key: '', stage: 0, clean: true }],
    ['Night Drive_2', { key: '', stage: 1, clean: false }],
    ['Night Drive_30', { key: '30', stage: 1, clean: true }],
    ['Night Drive 30s 48k', { key: '30s', stage: 1, clean: false }],
    ['Night Drive Alt (2)', { key: 'alt', stage: 1, clean: false }],
    ['Night Drive - Alt v 2 copy', { key: 'alt', stage: 1, clean: false }],
    ['01 Night Drive Loop', { key: 'loop', stage: 1, clean: true }],
    ['author_night-drive_loop-02_Loop-3', { key: 'envato loop 02 loop 3', stage: 1, clean: true }],
  ])('%j keys as %j', (stem, key) => {
    expect(versionKey(stem, NIGHT_DRIVE)).toEqual(key);
  });

  it('has no key without a name in the file', () => {
    expect(versionKey('', NIGHT_DRIVE)).toBeNull();
  });
});

describe('stems', () => {
  it.each([
    ['Night Drive Kick', true],
    ['Night Drive Kick 2', true],
    ['Night Drive Hi Hats 3', true],
    ['Night Drive Stems', true],
    ['Night Drive Full Stems', true],
    ['Night Drive Audio 3', true],
    ['Night Drive (Kick)', false],
    ['Night Drive (Stems)', true],
    ['Night Drive', false],
    ['Night Drive Kick Snare', false],
    ['author_night-drive_stem-01_kick', true],
    ['author_night-drive_main-01_kick', false],
  ])('%j is a stem: %s', (stem, isStem) => {
    expect(isStemFile(stem, NIGHT_DRIVE)).toBe(isStem);
  });

  const known = new Set(['night drive', 'stem cell']);
  const isKnown = (key: string) => known.has(key);

  it.each([
    ['Stems', 'stems'],
    ['01. Stems', 'stems'],
    ['02_Multi Tracks', 'multi tracks'],
    ['Stems Night Drive', 'stems night drive'],
    ['Stemware', null],
  ])('the stems key of %j is %j', (name, key) => {
    expect(stemsFolderKey(name)).toBe(key);
  });

  it.each([
    ['Stems', true],
    ['Trackouts', true],
    ['Stems Night Drive', true],
    ['Night Drive Stems', true],
    ['Stems Moon Song', false],
    ['Night Drive', false],
  ])('%j is a stems folder where only known names count: %s', (name, stems) => {
    expect(isStemsFolderFor(name, isKnown)).toBe(stems);
  });

  it.each([
    ['/m/Night Drive/Stems/Kick.wav', true],
    ['/m/Night Drive/Stems Night Drive/Kick.wav', true],
    ['/m/Moon Song/Moon Song Stems/Kick.wav', true],
    ['/m/Stem Cell/Stem Cell.wav', false],
    ['/m/Stem Cell/Stem Cell Full.wav', false],
    ['/m/Night Drive/Night Drive Stems Kick.wav', true],
    ['/m/Night Drive/Night Drive Kick.wav', false],
  ])('%j is in stems: %s', (path, stems) => {
    expect(isInStemsFolder(path, '/m', known)).toBe(stems);
  });

  it('tells stems folders and stems archives by name', () => {
    expect(['Stems', 'Night Drive Track Outs', 'Splits', 'Split', 'Stemless'].map(isStemsFolderName)).toEqual([true, true, true, false, false]);
    expect(['/m/Night Drive Stems.zip', '/m/Night Drive Multi Track.RAR', '/m/Night Drive.zip', '/m/Night Drive Stems.wav'].map(isStemsArchive)).toEqual([
      true, true, false, false,
    ]);
  });
});
