import { describe, expect, it } from 'vitest';
import type { Platform } from '../store/catalog/catalogTypes';
import type { ExportCatalogue, ExportTrack } from './exportCatalogue';
import type { ExportColumn } from './exportColumns';
import { exportDocument } from './exportDocument';
import { defaultExportOptions, type ExportOptions } from './exportOptions';
import { buildExportTable, selectExportTracks, type ExportScopeInput } from './exportTable';

function track(id: string, fields: Partial<ExportTrack> = {}): ExportTrack {
  return {
    id,
    stage: 'catalog',
    listId: null,
    listName: null,
    catalogNo: null,
    title: id,
    catalogDate: null,
    datePrecision: null,
    year: null,
    bpm: null,
    musicalKey: null,
    genre: null,
    subgenre: null,
    mood: null,
    theme: null,
    isrc: null,
    iswc: null,
    notes: null,
    description: null,
    stems: false,
    durations: null,
    versionsFolder: null,
    projectFolder: null,
    projectFile: null,
    stemsFolder: null,
    boardStage: '',
    todoText: '',
    fixNotesText: '',
    tags: [],
    attributes: {},
    versionLabels: [],
    statusByPlatform: {},
    nameByPlatform: {},
    releases: [],
    ...fields,
  };
}

function platform(id: string, name: string, hidden = false): Platform {
  return { id, name, code: null, sortOrder: 0, groupId: 'g', listId: null, hidden };
}

const column = (key: string, name = key, extra: Partial<ExportColumn> = {}): ExportColumn => ({ key, name, group: 'track', ...extra });
const TITLE = column('title', 'Title', { locked: true });
const noScope: ExportScopeInput = { viewIds: null, selectionIds: [] };

function options(fields: string[], extra: Partial<ExportOptions> = {}): ExportOptions {
  return {
    ...defaultExportOptions('all', [], [], []),
    fields: Object.fromEntries(fields.map((key) => [key, true])),
    ...extra,
  };
}

function table(tracks: ExportTrack[], columns: ExportColumn[], on: string[], extra: Partial<ExportOptions> = {}, platforms: Platform[] = []) {
  return buildExportTable({ tracks, platforms }, options(on, extra), noScope, columns);
}

describe('buildExportTable values', () => {
  it.each([
    ['month', '2021-05-01', '2021-05'],
    ['year', '2021-01-01', '2021'],
    ['day', '2021-05-07', '2021-05-07'],
    [null, '2021-05-07', '2021-05-07'],
  ])('a %s-precision date %s is written %s', (precision, date, written) => {
    const result = table([track('t', { catalogDate: date, datePrecision: precision })], [TITLE, column('date')], ['date']);
    expect(result.header).toEqual(['Title', 'Date']);
    expect(result.rows).toEqual([['t', written]]);
  });

  it.each([
    ['two releases, only the second with a UPC', [{ title: 'Dawn', upc: null }, { title: 'Dusk', upc: '123' }], ['Dawn | Dusk', ' | 123']],
    ['two releases without a UPC', [{ title: 'Dawn', upc: null }, { title: 'Dusk', upc: '' }], ['Dawn | Dusk', '']],
    ['one release with a UPC', [{ title: 'Dawn', upc: '9' }], ['Dawn', '9']],
    ['no release', [], ['', '']],
  ])('%s', (_case, releases, cells) => {
    const result = table([track('t', { releases })], [TITLE, column('releases')], ['releases']);
    expect(result.header).toEqual(['Title', 'Release', 'UPC']);
    expect(result.rows[0].slice(1)).toEqual(cells);
  });

  it('writes every built-in column under its English header', () => {
    const keys = ['num', 'list', 'stage', 'boardStage', 'year', 'bpm', 'musicalKey', 'genresub', 'mood', 'usecase', 'tags', 'desc', 'notes', 'wipTodo', 'wipFixes', 'codes', 'lengths', 'versions', 'stems', 'folder', 'projectFolder', 'projectFile', 'stemsFolder'];
    const wip = track('w', {
      stage: 'in_progress',
      catalogNo: 'QM-7',
      listName: 'Songs',
      boardStage: 'Mixing',
      year: 2024,
      bpm: '120',
      musicalKey: 'Am',
      genre: 'Rock',
      subgenre: 'Indie',
      mood: 'Calm',
      theme: 'Ads',
      tags: ['b', 'a'],
      description: 'Desc',
      notes: 'Note',
      todoText: '[ ] Mix',
      fixNotesText: '[x] 0:12 Kick',
      isrc: 'US1',
      iswc: 'T-1',
      durations: '3:10',
      versionLabels: ['Main', '30s'],
      stems: true,
      versionsFolder: '/m/v',
      projectFolder: '/m/p',
      projectFile: '/m/p/x.als',
      stemsFolder: '/m/s',
    });
    const result = table([wip, track('c')], [TITLE, ...keys.map((key) => column(key))], keys, { includeInProgress: true });
    expect(result.header).toEqual([
      'Title', '#', 'List', 'Stage', 'Board stage', 'Year', 'BPM', 'Key', 'Genre', 'Subgenre', 'Mood', 'Use case', 'Tags',
      'Description', 'Notes', 'To-do', 'Fix notes', 'ISRC', 'ISWC', 'Lengths', 'Versions', 'Stems', 'Versions folder',
      'Project folder', 'Project file', 'Stems folder',
    ]);
    expect(result.rows[0]).toEqual([
      'w', 'QM-7', 'Songs', 'In progress', 'Mixing', '2024', '120', 'Am', 'Rock', 'Indie', 'Calm', 'Ads', 'b; a', 'Desc',
      'Note', '[ ] Mix', '[x] 0:12 Kick', 'US1', 'T-1', '3:10', 'Main; 30s', 'yes', '/m/v', '/m/p', '/m/p/x.als', '/m/s',
    ]);
    expect(result.rows[1][3]).toBe('Catalog');
    expect(result.rows[1][21]).toBe('');
  });

  it('writes a status and a name column per chosen platform, in catalogue order', () => {
    const platforms = [platform('p1', 'Pond5'), platform('p2', 'Audiojungle', true), platform('p3', 'Artlist')];
    const statuses = { p1: 'uploaded', p2: 'pending', p3: 'rejected' } as const;
    const result = table(
      [track('t', { statusByPlatform: statuses, nameByPlatform: { p3: 'Rain (Art)' } }), track('u', { statusByPlatform: { p1: 'not_uploaded', p3: 'not_marked' } })],
      [TITLE, column('platforms'), column('aliases')],
      ['platforms', 'aliases'],
      { platformIds: ['p3', 'p1'] },
      platforms,
    );
    expect(result.header).toEqual(['Title', 'Pond5', 'Artlist', 'Name on Pond5', 'Name on Artlist']);
    expect(result.rows).toEqual([
      ['t', 'Live', 'Reject', '', 'Rain (Art)'],
      ['u', 'To upload', '', '', ''],
    ]);
  });

  it('writes checks as Yes and own fields joined by semicolons, under their names', () => {
    const result = table(
      [track('t', { attributes: { mastered: ['1'], instruments: ['Piano', 'Strings'] } }), track('u')],
      [TITLE, column('check:mastered', 'Mastered'), column('attr:instruments', 'Instruments')],
      ['check:mastered', 'attr:instruments'],
    );
    expect(result.header).toEqual(['Title', 'Mastered', 'Instruments']);
    expect(result.rows).toEqual([
      ['t', 'Yes', 'Piano; Strings'],
      ['u', '', ''],
    ]);
  });

  it('writes only the locked title and the columns that are on, in column order', () => {
    const result = table([track('t', { bpm: '90', year: 2020 })], [column('year'), TITLE, column('bpm')], ['bpm']);
    expect(result.header).toEqual(['Title', 'BPM']);
  });
});

describe('the semicolon warning', () => {
  it('counts values holding ";" in the chosen tag, version and own-field columns of every selected track', () => {
    const tracks = [
      track('a', { title: 'Rain; Snow', tags: ['x;y', 'z'], versionLabels: ['Main;2'], attributes: { instruments: ['a;b'] } }),
      track('b', { tags: ['p;q'], description: 'one; two' }),
    ];
    const columns = [TITLE, column('tags'), column('versions'), column('attr:instruments', 'Instruments'), column('desc')];
    expect(table(tracks, columns, ['tags', 'versions', 'attr:instruments', 'desc']).ambiguous).toBe(4);
    expect(table(tracks, columns, ['desc']).ambiguous).toBe(0);
    expect(buildExportTable({ tracks, platforms: [] }, options(['tags']), noScope, columns, 1)).toMatchObject({ ambiguous: 2, rows: [expect.anything()] });
  });

  it('with the semicolon separator, a title holding ";" is quoted and a tag holding one raises the warning', () => {
    const result = table([track('t', { title: 'Rain; Snow', tags: ['a;b'] })], [TITLE, column('tags')], ['tags'], { delimiter: ';' });
    expect(result.ambiguous).toBe(1);
    expect(exportDocument(result, { delimiter: ';', bom: false, guard: true })).toBe('Title;Tags\r\n"Rain; Snow";"a;b"');
  });
});

describe('selectExportTracks', () => {
  const catalogue: Pick<ExportCatalogue, 'tracks'> = {
    tracks: [
      track('a', { listId: 'l1' }),
      track('b', { listId: 'l2' }),
      track('c'),
      track('w', { stage: 'in_progress', listId: 'l1' }),
      track('v', { stage: 'in_progress' }),
    ],
  };
  const ids = (scope: ExportOptions['scope'], listIds: string[], includeInProgress: boolean, input: ExportScopeInput = noScope) =>
    selectExportTracks(catalogue, { scope, listIds, includeInProgress }, input).map((t) => t.id);

  it.each([
    ['all', 'all', [], false, noScope, ['a', 'b', 'c']],
    ['all with tracks in progress', 'all', [], true, noScope, ['a', 'b', 'c', 'w', 'v']],
    ['one list', 'lists', ['l1'], false, noScope, ['a']],
    ['a list and Unfiled, with tracks in progress', 'lists', ['l1', 'unfiled'], true, noScope, ['a', 'c', 'w', 'v']],
    ['no list ticked', 'lists', [], false, noScope, []],
    ['the view, in any stage and export order', 'view', [], false, { viewIds: ['v', 'a'], selectionIds: [] }, ['a', 'v']],
    ['the view when the Library shows nothing', 'view', [], false, { viewIds: null, selectionIds: ['a'] }, []],
    ['the ticked tracks', 'selection', [], false, { viewIds: ['a'], selectionIds: ['w', 'c'] }, ['c', 'w']],
  ] as const)('%s', (_case, scope, listIds, wip, input, expected) => {
    expect(ids(scope, [...listIds], wip, input)).toEqual(expected);
  });
});
