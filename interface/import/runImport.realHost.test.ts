// The import engine against a real host and a real catalogue file.
import { describe, expect, it } from 'vitest';
import { loadChecks } from '../fields/checks';
import { loadTextFields } from '../fields/textFields';
import type { CatalogDb } from '../store/db/catalogDb';
import { recordingDb, useCatalogSuite } from '../store/testing/catalogFixture';
import type { ImportMapping } from './importTypes';
import { runImport } from './runImport';
import type { ImportTarget, MapContext } from './targets';
import { undoImport } from './undoImport';

const suite = useCatalogSuite();

const t = (key: string) => ({ kind: 'track', key }) as ImportTarget;
const context: MapContext = { platforms: [], vocabLists: [], textFields: [], checks: [], stageNames: [] };

function mapping(targets: ImportTarget[], more: Partial<ImportMapping> = {}): ImportMapping {
  return {
    targets,
    listId: 'stocks',
    onDuplicate: 'skip',
    onNumberCollision: 'keep',
    titleFrom: [0],
    headerRow: 0,
    listWords: new Map(),
    mapContext: context,
    ...more,
  };
}

async function rows(db: CatalogDb, query: string, values: string[] = []): Promise<unknown[][]> {
  return (await db.select(query, values)).map((row) => Object.values(row));
}

async function catalogueState(db: CatalogDb): Promise<unknown> {
  const tables = ['tracks', 'track_platform_status', 'tags', 'track_tags', 'track_attributes', 'track_versions', 'platforms', 'lists', 'list_platforms', 'wip_stages', 'releases', 'release_tracks'];
  const state: Record<string, unknown> = {};
  for (const table of tables) state[table] = await rows(suite.db, `SELECT * FROM ${table} ORDER BY rowid`);
  void db;
  return state;
}

async function addPlatform(db: CatalogDb, id: string, name: string): Promise<void> {
  await db.execute("INSERT INTO platforms (id, name, code, sort_order, group_id, hidden) VALUES (?, ?, ?, 0, 'default-group', 0)", [id, name, name.slice(0, 3)]);
}

describe('runImport', () => {
  it('refuses a mapping without a title or a list before writing', async () => {
    await expect(runImport(suite.db, [['A'], ['x']], mapping([{ kind: 'skip' }]))).rejects.toBe('No column is mapped to Title.');
    await expect(runImport(suite.db, [['A'], ['x']], mapping([t('title')], { listId: null, newListName: '  ' }))).rejects.toBe(
      'No list was chosen for these tracks.',
    );
    expect(await rows(suite.db, 'SELECT COUNT(*) FROM tracks')).toEqual([[0]]);
  });

  it('writes 600 new rows in batches after 250 and 500 and at the end, with their statuses', async () => {
    await addPlatform(suite.db, 'p5', 'Pond5');
    await suite.db.execute("INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p5', 0)");
    const sheet = [['Title', 'Pond5'], ...Array.from({ length: 600 }, (_, n) => [`Track ${n}`, n % 2 ? 'live' : ''])];
    const recording = recordingDb(suite.db);
    const progress: number[] = [];
    const result = await runImport(recording, sheet, mapping([t('title'), { kind: 'platform', name: 'Pond5', platformId: 'p5' }]), {
      onProgress: (done) => progress.push(done),
    });
    expect([result.inserted, result.trackRows, result.rowsInFile, result.failed]).toEqual([600, 600, 601, undefined]);
    expect(recording.statements.filter((query) => query.startsWith('INSERT INTO tracks'))).toHaveLength(3);
    expect(progress.at(-1)).toBe(600);
    expect(await rows(suite.db, "SELECT status, COUNT(*) FROM track_platform_status GROUP BY status ORDER BY status")).toEqual([
      ['not_marked', 300],
      ['uploaded', 300],
    ]);
    expect(await rows(suite.db, 'SELECT MIN(CAST(catalog_no AS INTEGER)), MAX(CAST(catalog_no AS INTEGER)) FROM tracks')).toEqual([[1, 600]]);
  });

  it.each([
    // After 250, 500, 1,000 and 2,000 tracks, and at the end: each batch holds as many status rows as came before it.
    ['with a status row each', true, 5],
    ['without status rows', false, 9],
  ])('grows its batches %s, each batch one request', async (_, linked, requests) => {
    await addPlatform(suite.db, 'p5', 'Pond5');
    if (linked) await suite.db.execute("INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p5', 0)");
    const sheet = [['Title'], ...Array.from({ length: 2100 }, (_, n) => [`Track ${n}`])];
    const recording = recordingDb(suite.db);
    const result = await runImport(recording, sheet, mapping([t('title')]));
    expect([result.inserted, result.failed]).toEqual([2100, undefined]);
    expect(recording.statements.filter((query) => query.startsWith('INSERT INTO tracks'))).toHaveLength(requests);
    expect(await rows(suite.db, 'SELECT COUNT(*), COUNT(DISTINCT track_id) FROM track_platform_status')).toEqual([linked ? [2100, 2100] : [0, 0]]);
  });

  it.each([
    ['skip', 0, 0, 1, 2],
    ['fill', 0, 1, 0, 2],
    ['add', 1, 0, 0, 3],
  ] as const)('a title already in the catalogue, any case, with policy %s', async (policy, inserted, updated, skipped, tracks) => {
    await addPlatform(suite.db, 'p5', 'Pond5');
    await addPlatform(suite.db, 'art', 'Artlist');
    await suite.db.execute("INSERT INTO tracks (id, title, list_id, bpm, notes) VALUES ('old', 'Rain', 'stocks', NULL, 'mine'), ('other', 'Snow', 'stocks', NULL, NULL)");
    await suite.db.execute("INSERT INTO track_platform_status (id, track_id, platform_id, status) VALUES ('s1', 'old', 'p5', 'rejected'), ('s2', 'old', 'art', 'not_marked')");
    const targets = [t('title'), t('bpm'), t('notes'), { kind: 'platform', name: 'Pond5', platformId: 'p5' }, { kind: 'platform', name: 'Artlist', platformId: 'art' }] as ImportTarget[];
    const result = await runImport(suite.db, [['Title', 'BPM', 'Notes', 'Pond5', 'Artlist'], ['  RAIN ', '120', 'theirs', 'live', 'live']], mapping(targets, { onDuplicate: policy }));
    expect([result.inserted, result.updated, result.skipped]).toEqual([inserted, updated, skipped]);
    expect(await rows(suite.db, 'SELECT COUNT(*) FROM tracks')).toEqual([[tracks]]);
    const old = await rows(suite.db, "SELECT bpm, notes FROM tracks WHERE id = 'old'");
    const statuses = await rows(suite.db, "SELECT platform_id, status FROM track_platform_status WHERE track_id = 'old' ORDER BY platform_id");
    if (policy === 'fill') {
      expect(old).toEqual([['120', 'mine']]);
      expect(statuses).toEqual([['art', 'uploaded'], ['p5', 'rejected']]);
      expect(result.filled).toEqual([{ trackId: 'old', cols: ['bpm'], stems: false, versions: false, statuses: ['art'], aliases: [], tagIds: [], attrs: [] }]);
      await undoImport(suite.db, result);
      expect(await rows(suite.db, "SELECT bpm, notes FROM tracks WHERE id = 'old'")).toEqual([[null, 'mine']]);
      expect(await rows(suite.db, "SELECT status FROM track_platform_status WHERE track_id = 'old' ORDER BY platform_id")).toEqual([['not_marked'], ['rejected']]);
    } else {
      expect(old).toEqual([[null, 'mine']]);
    }
  });

  it('merges rows of one title that agree, and keeps those with other numbers apart', async () => {
    const targets = [t('title'), t('catalogNumber'), t('tags'), t('bpm')];
    const result = await runImport(
      suite.db,
      [['Title', '#', 'Tags', 'BPM'], ['Rain', '12', 'calm', '90'], ['rain', '12', 'soft; calm', ''], ['Rain', '13', 'loud', '']],
      mapping(targets),
    );
    expect([result.inserted, result.merged]).toEqual([2, 1]);
    expect(await rows(suite.db, 'SELECT catalog_no, bpm FROM tracks ORDER BY catalog_no')).toEqual([['12', '90'], ['13', null]]);
    expect(await rows(suite.db, "SELECT t.name FROM track_tags tt JOIN tags t ON t.id = tt.tag_id JOIN tracks k ON k.id = tt.track_id WHERE k.catalog_no = '12' ORDER BY t.name")).toEqual([['calm'], ['soft']]);
  });

  it.each([
    ['keep', ['5', '6', '7']],
    ['renumber', ['41', '42', '43']],
  ] as const)('numbers with policy %s', async (policy, numbers) => {
    await suite.db.execute("INSERT INTO tracks (id, title, list_id, catalog_no) VALUES ('old', 'Old', 'stocks', '40')");
    await runImport(suite.db, [['Title', '#'], ['A', '5'], ['B', '6'], ['C', '']], mapping([t('title'), t('catalogNumber')], { onNumberCollision: policy }));
    expect((await rows(suite.db, "SELECT catalog_no FROM tracks WHERE id <> 'old' ORDER BY title")).flat()).toEqual(numbers);
  });

  it('puts tracks in progress on the board: no number, an unknown stage made once and reused', async () => {
    await suite.db.execute("INSERT INTO wip_stages (id, name, color, sort_order) VALUES ('idea', 'Idea', 0, 1)");
    const result = await runImport(
      suite.db,
      [['Title', 'Stage', 'Board stage'], ['A', 'in progress', 'Vocals'], ['B', 'in progress', 'vocals'], ['C', 'wip', ''], ['D', 'done', '']],
      mapping([t('title'), t('stage'), t('boardStage')]),
    );
    expect(result.createdStageIds).toHaveLength(1);
    expect(await rows(suite.db, "SELECT t.title, t.stage, t.catalog_no, s.name, t.wip_sort FROM tracks t LEFT JOIN wip_stages s ON s.id = t.wip_stage_id ORDER BY t.title")).toEqual([
      ['A', 'in_progress', null, 'Vocals', 1],
      ['B', 'in_progress', null, 'Vocals', 2],
      ['C', 'in_progress', null, 'Idea', 1],
      ['D', 'catalog', '1', null, null],
    ]);
  });

  it('gives a listed platform its own written status, whatever the column assumes', async () => {
    await addPlatform(suite.db, 'p5', 'Pond5');
    const result = await runImport(
      suite.db,
      [['Title', 'Where'], ['Rain', 'Pond5 - review; MySite'], ['Snow', 'MySite']],
      mapping([t('title'), { kind: 'platformList', assumed: 'uploaded' }], {
        listWords: new Map([
          ['pond5', { name: 'Pond5', platformId: 'p5' }],
          ['mysite', { name: 'MySite', platformId: null }],
        ]),
        mapContext: { ...context, platforms: [{ id: 'p5', name: 'Pond5', code: 'Pon' }] },
      }),
    );
    expect(result.createdPlatformIds).toHaveLength(1);
    expect(await rows(suite.db, 'SELECT k.title, p.name, s.status FROM track_platform_status s JOIN tracks k ON k.id = s.track_id JOIN platforms p ON p.id = s.platform_id ORDER BY k.title, p.name')).toEqual([
      ['Rain', 'MySite', 'uploaded'],
      ['Rain', 'Pond5', 'pending'],
      ['Snow', 'MySite', 'uploaded'],
      ['Snow', 'Pond5', 'not_marked'],
    ]);
  });

  it('writes each new track a status row per platform, its name there where a column gives one, under an id of its own', async () => {
    await addPlatform(suite.db, 'p5', 'Pond5');
    await addPlatform(suite.db, 'art', 'Artlist');
    await suite.db.execute("INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p5', 0)");
    const result = await runImport(
      suite.db,
      [['Title', 'Pond5', 'Pond5 title', 'Artlist title'], ['Rain', 'live', 'Rain (Pond5)', ''], ['Snow', '', '', 'Snow "A"']],
      mapping([t('title'), { kind: 'platform', name: 'Pond5', platformId: 'p5' }, { kind: 'alias', name: 'Pond5', platformId: 'p5' }, { kind: 'alias', name: 'Artlist', platformId: 'art' }]),
    );
    expect([result.inserted, result.failed]).toEqual([2, undefined]);
    expect(await rows(suite.db, 'SELECT k.title, s.platform_id, s.status, s.name_on_platform FROM track_platform_status s JOIN tracks k ON k.id = s.track_id ORDER BY s.rowid')).toEqual([
      ['Rain', 'p5', 'uploaded', 'Rain (Pond5)'],
      ['Snow', 'p5', 'not_marked', null],
      ['Snow', 'art', 'not_marked', 'Snow "A"'],
    ]);
    const ids = (await rows(suite.db, 'SELECT id FROM track_platform_status')).map(([id]) => String(id));
    expect(new Set(ids).size).toBe(3);
    for (const id of ids) expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });

  it('keeps the tracks of a batch whose later rows are refused, without any of those rows, and one undo takes it out', async () => {
    await addPlatform(suite.db, 'p5', 'Pond5');
    await suite.db.execute("INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p5', 0)");
    const before = await catalogueState(suite.db);
    await suite.db.execute(
      "CREATE TRIGGER fail_links_300 BEFORE INSERT ON track_tags WHEN (SELECT title FROM tracks WHERE id = NEW.track_id) = 'Track 299' BEGIN SELECT RAISE(ABORT, 'the disk is full'); END",
    );
    try {
      const sheet = [['Title', 'Tags', 'Pond5'], ...Array.from({ length: 400 }, (_, n) => [`Track ${n}`, `tag ${n % 7}, batch ${n < 250 ? 1 : 2}`, 'live'])];
      const result = await runImport(suite.db, sheet, mapping([t('title'), t('tags'), { kind: 'platform', name: 'Pond5', platformId: 'p5' }]));
      expect(result.failed).toContain('the disk is full');
      expect(result.inserted).toBe(400);
      expect(await rows(suite.db, 'SELECT COUNT(*) FROM tracks')).toEqual([[400]]);
      // The second batch's tags, statuses and links went back together.
      expect(await rows(suite.db, 'SELECT COUNT(*) FROM track_platform_status')).toEqual([[250]]);
      expect(await rows(suite.db, 'SELECT COUNT(*) FROM track_tags')).toEqual([[500]]);
      expect(await rows(suite.db, "SELECT name FROM tags WHERE name LIKE 'batch%' ORDER BY name")).toEqual([['batch 1']]);
      await undoImport(suite.db, result);
      expect(await catalogueState(suite.db)).toEqual(before);
    } finally {
      await suite.db.execute('DROP TRIGGER fail_links_300');
    }
  });

  it('stops between rows, skips the releases, and one undo removes what it wrote', async () => {
    const before = await catalogueState(suite.db);
    let asked = 0;
    const sheet = [['Title', 'Release'], ...Array.from({ length: 100 }, (_, n) => [`Track ${n}`, 'One EP'])];
    const result = await runImport(suite.db, sheet, mapping([t('title'), t('release')]), { shouldAbort: () => ++asked > 40 });
    expect([result.aborted, result.inserted, result.createdReleaseIds]).toEqual([true, 40, []]);
    expect(await rows(suite.db, 'SELECT COUNT(*) FROM tracks')).toEqual([[40]]);
    await undoImport(suite.db, result);
    expect(await catalogueState(suite.db)).toEqual(before);
  });

  it('makes releases, definitions, tags and a list, and the undo takes them away but keeps a tag now in use', async () => {
    suite.storage.clear();
    await suite.db.execute("INSERT INTO tracks (id, title, list_id) VALUES ('mine', 'Mine', 'stocks')");
    const before = await catalogueState(suite.db);
    const targets: ImportTarget[] = [t('title'), t('release'), t('upc'), { kind: 'newField', name: 'Lyrics' }, { kind: 'newCheck', name: 'Mixed' }, t('tags'), { kind: 'platform', name: 'New Site', platformId: null }, t('versions'), t('durations')];
    const result = await runImport(
      suite.db,
      [['Title', 'Release', 'UPC', 'Lyrics', 'Mixed', 'Tags', 'New Site', 'Versions', 'Lengths'], ['Rain', 'Night EP', '123', 'la', 'x', 'calm, shared', 'live', 'Main, 30 sec', '2:49, 0:30'], ['Snow', 'Night EP | Single', '123', '', 'no', 'shared', '', '', '']],
      mapping(targets, { listId: null, newListName: ' Imported ' }),
    );
    expect(result.failed).toBeUndefined();
    expect([result.createdReleaseIds.length, result.createdTagIds.length, result.createdFieldIds.length, result.createdCheckIds.length, result.createdPlatformIds.length]).toEqual([2, 2, 1, 1, 1]);
    expect(await rows(suite.db, 'SELECT r.title, r.kind, r.upc, COUNT(*) FROM releases r JOIN release_tracks rt ON rt.release_id = r.id GROUP BY r.id ORDER BY r.title')).toEqual([
      ['Night EP', 'album', '123', 2],
      ['Single', 'single', null, 1],
    ]);
    expect(await rows(suite.db, "SELECT label, duration, sort_order FROM track_versions ORDER BY sort_order")).toEqual([['Main', '2:49', 0], ['30 sec', '0:30', 1]]);
    expect(loadTextFields().some((field) => field.name === 'Lyrics')).toBe(true);
    expect(loadChecks().map((check) => check.name)).toEqual(['Mixed']);
    const shared = (await rows(suite.db, "SELECT id FROM tags WHERE name = 'shared'"))[0][0] as string;
    await suite.db.execute("INSERT INTO track_tags (track_id, tag_id) VALUES ('mine', ?)", [shared]);

    await undoImport(suite.db, result);
    expect(await rows(suite.db, 'SELECT name FROM tags')).toEqual([['shared']]);
    await suite.db.execute("DELETE FROM track_tags WHERE track_id = 'mine'");
    await suite.db.execute('DELETE FROM tags');
    expect(await catalogueState(suite.db)).toEqual(before);
    expect(loadTextFields().some((field) => field.name === 'Lyrics')).toBe(false);
    expect(loadChecks()).toEqual([]);
  });

  it('keeps a created list that holds a track moved there since', async () => {
    const result = await runImport(suite.db, [['Title'], ['Rain']], mapping([t('title')], { listId: null, newListName: 'New' }));
    await suite.db.execute("INSERT INTO tracks (id, title, list_id) VALUES ('moved', 'Moved', ?)", [result.createdListId]);
    await undoImport(suite.db, result);
    expect(await rows(suite.db, 'SELECT title FROM tracks')).toEqual([['Moved']]);
    expect(await rows(suite.db, 'SELECT name FROM lists ORDER BY sort_order')).toEqual([['Audio stocks'], ['New']]);
  });

  it('keeps what it wrote when a write fails part way, and one undo takes it out', async () => {
    const before = await catalogueState(suite.db);
    await suite.db.execute("CREATE TRIGGER fail_row_300 BEFORE INSERT ON tracks WHEN NEW.title = 'Track 299' BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    try {
      const sheet = [['Title', 'Tags'], ...Array.from({ length: 400 }, (_, n) => [`Track ${n}`, `tag ${n % 7}`])];
      const result = await runImport(suite.db, sheet, mapping([t('title'), t('tags')], { listId: null, newListName: 'Imported' }));
      expect(result.failed).toContain('the disk is full');
      expect(result.inserted).toBe(250);
      expect(await rows(suite.db, 'SELECT COUNT(*) FROM tracks')).toEqual([[250]]);
      expect(result.createdListId).not.toBeNull();
      await undoImport(suite.db, result);
      expect(await catalogueState(suite.db)).toEqual(before);
    } finally {
      await suite.db.execute('DROP TRIGGER fail_row_300');
    }
  });
});
