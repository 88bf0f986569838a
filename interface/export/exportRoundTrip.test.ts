// An exported file imported again: every header the export writes is one
// the import maps back to the same field, platform or name on a platform.
import { describe, expect, it } from 'vitest';
import { parseCsv } from '../exchange/csv';
import { numberText } from '../import/cellNumbers';
import { removeExportGuards } from '../import/exportGuard';
import { suggestTarget } from '../import/suggestTarget';
import type { MapContext } from '../import/targets';
import type { Platform } from '../store/catalog/catalogTypes';
import type { ExportTrack } from './exportCatalogue';
import type { ExportColumn } from './exportColumns';
import { exportDocument } from './exportDocument';
import { defaultExportOptions } from './exportOptions';
import { buildExportTable } from './exportTable';

const platforms: Platform[] = [
  { id: 'p5', name: 'Pond5', code: 'P5', sortOrder: 0, groupId: 'g', listId: null, hidden: false },
  { id: 'bmi', name: 'BMI', code: 'BMI', sortOrder: 1, groupId: 'g', listId: null, hidden: true },
];

const keys = [
  'num', 'title', 'list', 'stage', 'boardStage', 'date', 'year', 'bpm', 'musicalKey', 'genresub', 'mood', 'usecase', 'tags', 'desc',
  'notes', 'wipTodo', 'wipFixes', 'codes', 'lengths', 'versions', 'stems', 'folder', 'projectFolder', 'projectFile', 'stemsFolder',
  'platforms', 'aliases', 'releases', 'attr:instruments', 'check:mastered',
];
const names: Record<string, string> = { 'attr:instruments': 'Instruments', 'check:mastered': 'Mastered' };
const columns: ExportColumn[] = keys.map((key) => ({ key, name: names[key] ?? key, group: 'track', ...(key === 'title' ? { locked: true } : {}) }));

const track: ExportTrack = {
  id: 't', stage: 'in_progress', listId: 'l', listName: 'Stock', catalogNo: 'QM-7', title: 'Rain', catalogDate: '2024-03-05', datePrecision: 'day',
  year: 2024, bpm: '120', musicalKey: 'Am', genre: 'Ambient', subgenre: 'Drone', mood: 'Calm', theme: 'Ads', isrc: 'USRC17607839',
  iswc: 'T-034524680-1', notes: 'Quiet', description: 'Soft rain', stems: true, durations: '3:10, 0:30', versionsFolder: '/m/rain',
  projectFolder: '/m/p', projectFile: '/m/p/rain.als', stemsFolder: '/m/s', boardStage: 'Idea', todoText: '[ ] Mix', fixNotesText: '[x] 0:12 Kick',
  tags: ['piano', 'soft'], attributes: { instruments: ['Piano'], mastered: ['1'] }, versionLabels: ['Main', '30s'],
  statusByPlatform: { p5: 'uploaded', bmi: 'pending' }, nameByPlatform: { p5: 'Rain on Glass', bmi: 'RAIN' },
  releases: [{ title: 'Weather', upc: '123456789012' }],
};

const context: MapContext = {
  platforms: platforms.map((platform) => ({ id: platform.id, name: platform.name, code: platform.code ?? '' })),
  vocabLists: [
    { id: 'genre', name: 'Genre' },
    { id: 'instruments', name: 'Instruments' },
  ],
  textFields: [],
  checks: [{ id: 'mastered', name: 'Mastered' }],
  stageNames: ['Idea', 'Mixing'],
};

describe('an exported file imported again', () => {
  const options = {
    ...defaultExportOptions('all', [], columns, platforms),
    includeInProgress: true,
    fields: Object.fromEntries(keys.map((key) => [key, true])),
    platformIds: ['p5', 'bmi'],
  };
  const table = buildExportTable({ tracks: [track], platforms }, options, { viewIds: null, selectionIds: [] }, columns);
  const target = (header: string) => {
    const at = table.header.indexOf(header);
    expect(at, header).toBeGreaterThanOrEqual(0);
    return suggestTarget(header, [table.rows[0][at]], context).target;
  };

  it.each([
    ['#', { kind: 'track', key: 'catalogNumber' }],
    ['Title', { kind: 'track', key: 'title' }],
    ['Stage', { kind: 'track', key: 'stage' }],
    ['Board stage', { kind: 'track', key: 'boardStage' }],
    ['Date', { kind: 'track', key: 'date' }],
    ['Year', { kind: 'track', key: 'year' }],
    ['BPM', { kind: 'track', key: 'bpm' }],
    ['Key', { kind: 'track', key: 'musicalKey' }],
    ['Genre', { kind: 'vocab', listId: 'genre' }],
    ['Subgenre', { kind: 'vocab', listId: 'subgenre' }],
    ['Mood', { kind: 'vocab', listId: 'mood' }],
    ['Use case', { kind: 'vocab', listId: 'theme' }],
    ['Tags', { kind: 'track', key: 'tags' }],
    ['Description', { kind: 'track', key: 'description' }],
    ['Notes', { kind: 'track', key: 'notes' }],
    ['ISRC', { kind: 'track', key: 'isrc' }],
    ['ISWC', { kind: 'track', key: 'iswc' }],
    ['Lengths', { kind: 'track', key: 'durations' }],
    ['Versions', { kind: 'track', key: 'versions' }],
    ['Stems', { kind: 'track', key: 'stems' }],
    ['Versions folder', { kind: 'track', key: 'folderPath' }],
    ['Project folder', { kind: 'track', key: 'projectFolder' }],
    ['Project file', { kind: 'track', key: 'projectFile' }],
    ['Stems folder', { kind: 'track', key: 'stemsFolder' }],
    ['Pond5', { kind: 'platform', name: 'Pond5', platformId: 'p5' }],
    ['BMI', { kind: 'platform', name: 'BMI', platformId: 'bmi' }],
    ['Release', { kind: 'track', key: 'release' }],
    ['UPC', { kind: 'track', key: 'upc' }],
    ['Name on Pond5', { kind: 'alias', name: 'Pond5', platformId: 'p5' }],
    ['Name on BMI', { kind: 'alias', name: 'BMI', platformId: 'bmi' }],
    ['Instruments', { kind: 'vocab', listId: 'instruments' }],
    ['Mastered', { kind: 'check', checkId: 'mastered' }],
    ['List', { kind: 'skip' }],
    ['To-do', { kind: 'skip' }],
    ['Fix notes', { kind: 'skip' }],
  ])('%s maps to its own field', (header, expected) => {
    expect(target(header)).toMatchObject(expected);
  });

  it('writes no header the cases above leave out', () => {
    expect(table.header).toHaveLength(35);
  });

  // A BPM cell gives the first number in it, without a sign: a stored -5 is written as it is and comes back as 5.
  it.each([
    ['120', '120', '120'],
    ['-5', '-5', '5'],
    ['98,5', '98,5', '98.5'],
    ['120-128', '120-128', '120'],
  ])('writes the BPM %j as %j, and the import reads it as %j', (bpm, written, read) => {
    const one = buildExportTable({ tracks: [{ ...track, bpm }], platforms }, options, { viewIds: null, selectionIds: [] }, columns);
    const file = parseCsv(exportDocument(one, { delimiter: ',', bom: true, guard: true }).slice(1), ',');
    const at = file[0].indexOf('BPM');
    expect(file[1][at]).toBe(written);
    expect(numberText(removeExportGuards(file)[1][at])).toBe(read);
  });
});
