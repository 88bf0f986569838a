import { describe, expect, it } from 'vitest';
import type { FieldKind, ZoneId } from '../fields/fieldKeys';
import type { FieldRecord } from '../fields/placement';
import { exportColumns, matchingPreset, presetFields, presetPlatformIds } from './exportColumns';

function field(key: string, zone: ZoneId, enabled = true, kind: FieldKind = 'scalar'): FieldRecord {
  return { key, name: key, head: key, kind, enabled, zone };
}

/** The card's fields as a new catalogue places them, plus one vocabulary and one check. */
const cardFields: FieldRecord[] = [
  field('platforms', 'distribution', true, 'platforms'),
  field('bpm', 'metadata'),
  field('musicalKey', 'metadata'),
  field('genresub', 'metadata', true, 'vocab'),
  field('mood', 'metadata', true, 'vocab'),
  field('attr:instruments', 'metadata', true, 'vocab'),
  field('usecase', 'metadata', true, 'vocab'),
  field('tags', 'metadata', true, 'text'),
  field('desc', 'metadata', true, 'text'),
  field('notes', 'metadata', true, 'text'),
  field('versions', 'files', true, 'versions'),
  field('stems', 'files', true, 'stems'),
  field('projectFolder', 'files', true, 'path'),
  field('projectFile', 'files', true, 'path'),
  field('versionsFolder', 'files', true, 'path'),
  field('codes', 'codes', true, 'codes'),
  field('check:mastered', 'checks', true, 'check'),
];

const keys = (fields: FieldRecord[]) => exportColumns(fields).map((column) => `${column.group}:${column.key}`);

describe('exportColumns', () => {
  it('puts the track columns first, then each zone with its file columns after it', () => {
    expect(keys(cardFields)).toEqual([
      'track:num', 'track:title', 'track:list', 'track:stage', 'track:boardStage', 'track:date', 'track:year',
      'distribution:platforms', 'distribution:aliases', 'distribution:releases',
      'metadata:bpm', 'metadata:musicalKey', 'metadata:genresub', 'metadata:mood', 'metadata:attr:instruments',
      'metadata:usecase', 'metadata:tags', 'metadata:desc', 'metadata:notes', 'metadata:wipTodo', 'metadata:wipFixes',
      'files:versions', 'files:stems', 'files:projectFolder', 'files:projectFile', 'files:folder', 'files:lengths', 'files:stemsFolder',
      'codes:codes',
      'checks:check:mastered',
    ]);
  });

  it('locks the title and notes the columns that write several', () => {
    const columns = exportColumns(cardFields);
    expect(columns.filter((column) => column.locked).map((column) => column.key)).toEqual(['title']);
    expect(Object.fromEntries(columns.filter((column) => column.note).map((column) => [column.key, column.note]))).toEqual({
      platforms: 'one column each',
      releases: 'title · UPC',
      genresub: '2 columns',
      codes: 'ISRC · ISWC',
    });
  });

  it('keeps BPM and the work lists in the track group when the card does not show them', () => {
    const fields = cardFields.map((f) => (f.key === 'bpm' || f.key === 'notes' ? { ...f, enabled: false } : f));
    const track = exportColumns(fields).filter((column) => column.group === 'track').map((column) => column.key);
    expect(track).toEqual(['num', 'title', 'list', 'stage', 'boardStage', 'date', 'year', 'bpm', 'wipTodo', 'wipFixes']);
  });

  it('places a file column after the zone of the field it belongs to', () => {
    const fields = cardFields.map((f) => (f.key === 'versions' ? { ...f, zone: 'codes' as const } : f.key === 'versionsFolder' ? { ...f, enabled: false } : f));
    const columns = keys(fields);
    expect(columns.slice(columns.indexOf('codes:versions'))).toEqual(['codes:versions', 'codes:codes', 'codes:lengths', 'checks:check:mastered']);
    expect(columns).toContain('files:folder');
  });
});

describe('presets', () => {
  const columns = exportColumns(cardFields);
  const platforms = [
    { id: 'p1', hidden: false },
    { id: 'p2', hidden: true },
    { id: 'p3', hidden: false },
  ];

  it('Spreadsheet turns on its fields, the title and every own field and check', () => {
    const on = Object.entries(presetFields('spreadsheet', columns)).filter(([, value]) => value).map(([key]) => key);
    expect(on).toEqual([
      'num', 'title', 'list', 'date', 'year', 'platforms', 'releases', 'bpm', 'musicalKey', 'genresub', 'mood',
      'attr:instruments', 'usecase', 'tags', 'desc', 'notes', 'stems', 'lengths', 'codes', 'check:mastered',
    ]);
    expect(presetPlatformIds('spreadsheet', platforms)).toEqual(['p1', 'p3']);
  });

  it('Everything turns on every column and platform', () => {
    expect(Object.values(presetFields('everything', columns)).every(Boolean)).toBe(true);
    expect(presetPlatformIds('everything', platforms)).toEqual(['p1', 'p2', 'p3']);
  });

  it.each([
    ['the Spreadsheet fields and the visible platforms', presetFields('spreadsheet', columns), ['p3', 'p1'], 'spreadsheet'],
    ['every field and platform', presetFields('everything', columns), ['p1', 'p2', 'p3'], 'everything'],
    ['the Spreadsheet fields and every platform', presetFields('spreadsheet', columns), ['p1', 'p2', 'p3'], null],
    ['one column more', { ...presetFields('spreadsheet', columns), stage: true }, ['p1', 'p3'], null],
    ['the locked title stored as off', { ...presetFields('spreadsheet', columns), title: false }, ['p1', 'p3'], 'spreadsheet'],
  ])('%s match %s', (_case, fields, platformIds, preset) => {
    expect(matchingPreset({ fields, platformIds }, columns, platforms)).toBe(preset);
  });
});
