// The export's read of a real catalogue and its file written by the real host,
// read back through the host's text reader and the CSV reader.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeEach, describe, expect, it } from 'vitest';
import { parseCsv } from '../exchange/csv';
import { callCommand } from '../shell/host';
import type { CatalogDb } from '../store/db/catalogDb';
import { useCatalogSuite } from '../store/testing/catalogFixture';
import { emptyUsageQueue, queuedUsage } from '../usage/testing/queuedUsage';
import { loadExportCatalogue } from './exportCatalogue';
import type { ExportColumn } from './exportColumns';
import { EXPORT_SETTINGS_KEY, defaultExportOptions } from './exportOptions';
import { saveExport } from './saveExport';

const suite = useCatalogSuite();

async function run(db: CatalogDb, statements: string[]): Promise<void> {
  for (const statement of statements) await db.execute(statement);
}

async function buildCatalogue(db: CatalogDb): Promise<void> {
  await run(db, [
    "INSERT INTO platforms (id, name, code, sort_order, group_id, hidden) VALUES ('p5', 'Pond5', 'P5', 1, 'default-group', 0)",
    "INSERT INTO platforms (id, name, code, sort_order, group_id, hidden) VALUES ('aj', '=Audiojungle', 'AJ', 0, 'default-group', 1)",
    "INSERT INTO wip_stages (id, name, color, sort_order) VALUES ('idea', 'Idea', 0, 0), ('mix', 'Mixing', 0, 1)",
    // Catalogue tracks: dated ones newest first, then the undated, newest row first.
    "INSERT INTO tracks (id, title, stage, list_id, catalog_date, catalog_date_precision, added_at) VALUES ('old', 'Old', 'catalog', 'stocks', '2020-01-01', 'year', '2020-01-01')",
    "INSERT INTO tracks (id, title, stage, list_id, catalog_date, catalog_date_precision, added_at, bpm, musical_key, genre, subgenre, mood, theme, isrc, iswc, notes, description, stems, durations, folder_path, project_folder, project_file, stems_folder, catalog_no, year) " +
      "VALUES ('rain', '=SUM(A1)', 'catalog', 'stocks', '2021-05-01', 'month', '2021-05-01', '-5', 'Am', 'Ambient', 'Drone', 'Calm', 'Ads', 'US1', 'T-1', 'line one\nline two', '\tindented', 1, '3:10, 0:30', '/m/rain', '/m/p', '/m/p/rain.als', '/m/s', 'QM-001', 2021)",
    "INSERT INTO tracks (id, title, stage, list_id, added_at) VALUES ('undated1', 'Undated one', 'catalog', NULL, '2019-01-01')",
    "INSERT INTO tracks (id, title, stage, list_id, added_at) VALUES ('undated2', 'Undated two', 'catalog', NULL, '2019-01-01')",
    // Board tracks: by stage, a gone stage counting as the first, unplaced after placed.
    "INSERT INTO tracks (id, title, stage, wip_stage_id, wip_sort) VALUES ('mixing', 'Mixing one', 'in_progress', 'mix', 1)",
    "INSERT INTO tracks (id, title, stage, wip_stage_id, wip_sort) VALUES ('gone', 'Gone stage', 'in_progress', 'nowhere', 2)",
    "INSERT INTO tracks (id, title, stage, wip_stage_id, wip_sort) VALUES ('unplaced', 'Unplaced', 'in_progress', 'idea', NULL)",
    "INSERT INTO tracks (id, title, stage, wip_stage_id, wip_sort) VALUES ('first', 'First idea', 'in_progress', 'idea', 1)",
    "INSERT INTO tags (id, name) VALUES ('t1', 'piano'), ('t2', 'cello;bass'), ('t3', 'ambient')",
    "INSERT INTO track_tags (track_id, tag_id) VALUES ('rain', 't1'), ('rain', 't2'), ('rain', 't3')",
    "INSERT INTO track_attributes (track_id, list_id, value) VALUES ('rain', 'instruments', 'Piano'), ('rain', 'instruments', 'Strings'), ('rain', 'mastered', '1')",
    "INSERT INTO track_versions (id, track_id, label, sort_order, kind) VALUES ('v2', 'rain', ' 30s ', 2, 'version'), ('v1', 'rain', 'Main', 1, 'version'), ('v3', 'rain', 'Master', 3, 'master'), ('v4', 'rain', '  ', 4, 'version')",
    "INSERT INTO track_platform_status (id, track_id, platform_id, status, name_on_platform) VALUES ('s1', 'rain', 'p5', 'uploaded', ' Rain on Glass '), ('s2', 'rain', 'aj', 'retired', '  '), ('s3', 'old', 'p5', 'pending', NULL)",
    "INSERT INTO releases (id, title, upc, release_date) VALUES ('r1', 'Undated EP', NULL, NULL), ('r2', 'Newer', '123', '2024-01-01'), ('r3', 'Older', NULL, '2022-01-01')",
    "INSERT INTO release_tracks (release_id, track_id, position) VALUES ('r1', 'rain', 0), ('r2', 'rain', 0), ('r3', 'rain', 0)",
    "INSERT INTO track_todos (id, track_id, text, done, sort_order) VALUES ('d2', 'first', 'Master it', 0, 2), ('d1', 'first', 'Mix\n  the drums', 1, 1)",
    "INSERT INTO track_fixes (id, track_id, at_sec, text, done) VALUES ('f2', 'first', 3725, 'Fade', 0), ('f1', 'first', 72, 'Louder kick', 1)",
  ]);
}

describe('loadExportCatalogue', () => {
  it('reads every track in the export order with everything its columns write', async () => {
    await buildCatalogue(suite.db);
    const { tracks, platforms } = await loadExportCatalogue(suite.db);
    expect(platforms.map((platform) => [platform.id, platform.hidden])).toEqual([
      ['aj', true],
      ['p5', false],
    ]);
    expect(tracks.map((track) => track.id)).toEqual(['rain', 'old', 'undated2', 'undated1', 'first', 'gone', 'unplaced', 'mixing']);
    const rain = tracks[0];
    expect(rain).toMatchObject({
      listName: 'Audio stocks',
      catalogNo: 'QM-001',
      stems: true,
      boardStage: '',
      tags: ['ambient', 'cello;bass', 'piano'],
      attributes: { instruments: ['Piano', 'Strings'], mastered: ['1'] },
      versionLabels: ['Main', '30s'],
      statusByPlatform: { p5: 'uploaded', aj: 'not_marked' },
      nameByPlatform: { p5: 'Rain on Glass' },
      releases: [
        { title: 'Newer', upc: '123' },
        { title: 'Older', upc: null },
        { title: 'Undated EP', upc: null },
      ],
    });
    const byId = new Map(tracks.map((track) => [track.id, track]));
    expect(byId.get('gone')!.boardStage).toBe('Idea');
    expect(byId.get('mixing')!.boardStage).toBe('Mixing');
    expect(byId.get('first')).toMatchObject({
      todoText: '[x] Mix the drums\n[ ] Master it',
      fixNotesText: '[x] 1:12 Louder kick\n[ ] 1:02:05 Fade',
    });
  });

  it('rejects with the bridge’s text when the catalogue cannot be read', async () => {
    const broken: CatalogDb = { ...suite.db, select: (query, values) => suite.db.select(query.replace('FROM tracks', 'FROM no_such_table'), values) };
    await expect(loadExportCatalogue(broken)).rejects.toMatch(/no such table/);
  });
});

describe('saveExport', () => {
  beforeEach(emptyUsageQueue);

  const columns: ExportColumn[] = ['num', 'title', 'date', 'bpm', 'notes', 'desc', 'tags', 'versions', 'platforms', 'aliases', 'releases', 'check:mastered', 'attr:instruments'].map(
    (key) => ({ key, name: key === 'check:mastered' ? 'Mastered' : key === 'attr:instruments' ? 'Instruments' : key, group: 'track', ...(key === 'title' ? { locked: true } : {}) }),
  );

  it('writes a file that reads back as the same rows, guarded, through the host and the CSV reader', async () => {
    await buildCatalogue(suite.db);
    const catalogue = await loadExportCatalogue(suite.db);
    const options = {
      ...defaultExportOptions('all', [], columns, catalogue.platforms),
      fields: Object.fromEntries(columns.map((column) => [column.key, true])),
      platformIds: ['aj', 'p5'],
    };
    const path = join(suite.host.home, 'export.csv');
    expect(await saveExport(catalogue, options, { viewIds: null, selectionIds: [] }, columns, path)).toBe(4);

    const bytes = readFileSync(path);
    expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    expect(bytes.toString('utf8').split('\r\n')).toHaveLength(5);
    expect(bytes.toString('utf8').endsWith('\r\n')).toBe(false);
    const text = await callCommand<string>('read_text_file', { path });
    const rows = parseCsv(text, ',');
    expect(rows[0]).toEqual([
      '#', 'Title', 'Date', 'BPM', 'Notes', 'Description', 'Tags', 'Versions', "'=Audiojungle", 'Pond5',
      "Name on =Audiojungle", 'Name on Pond5', 'Release', 'UPC', 'Mastered', 'Instruments',
    ]);
    expect(rows[1]).toEqual([
      'QM-001', "'=SUM(A1)", '2021-05', '-5', 'line one\nline two', "'\tindented", 'ambient; cello;bass; piano', 'Main; 30s', '', 'Live',
      '', 'Rain on Glass', 'Newer | Older | Undated EP', '123 |  | ', 'Yes', 'Piano; Strings',
    ]);
    expect(rows.slice(2).map((row) => [row[1], row[2], row[9]])).toEqual([
      ['Old', '2020', 'Review'],
      ['Undated two', '', ''],
      ['Undated one', '', ''],
    ]);
    expect(JSON.parse(suite.storage.getItem(EXPORT_SETTINGS_KEY)!)).toMatchObject({ platformIds: ['aj', 'p5'], guard: true });
    expect(await queuedUsage()).toEqual([{ name: 'export_done', props: {}, n: 1 }]);
  });

  it('keeps the options unstored when the file cannot be written', async () => {
    const catalogue = await loadExportCatalogue(suite.db);
    const options = defaultExportOptions('all', [], columns, []);
    await expect(saveExport(catalogue, options, { viewIds: null, selectionIds: [] }, columns, join(suite.host.home, 'no/such/folder/x.csv'))).rejects.toEqual(expect.any(String));
    expect(suite.storage.getItem(EXPORT_SETTINGS_KEY)).toBeNull();
    expect(await queuedUsage()).toEqual([]);
  });
});
