// Track-file, length and version writes against a real catalogue.
import { beforeEach, describe, expect, it } from 'vitest';
import type { CatalogDb } from '../db/catalogDb';
import { useCatalogSuite } from '../testing/catalogFixture';
import {
  addTrackVersions,
  loadTrackVersions,
  saveDurations,
  saveTrackFiles,
  setVersionKind,
  type FoundFile,
  type TrackFilesToSave,
} from './trackFiles';
import { applyRelinks, detachTrackFiles, removeMissingFiles, rewriteTrackPaths, setFilesState, setProjectFile, type Relink } from './trackFilesLinks';
import { loadInProgressIds, loadProjectRefs, loadTrackFileRefs } from './trackFilesRefs';

const suite = useCatalogSuite();
let db: CatalogDb;

beforeEach(async () => {
  db = suite.db;
  await db.execute("INSERT INTO tracks (id, title) VALUES ('t', 'Night Drive'), ('u', 'Other')");
});

async function track(id = 't') {
  const [row] = await db.select('SELECT * FROM tracks WHERE id = ?', [id]);
  return row;
}

const version = (name: string, durationSecs: number | null, extra: Partial<FoundFile> = {}): FoundFile => ({
  path: `/Music/Night Drive/${name}`,
  size: 100,
  kind: 'version',
  durationSecs,
  ...extra,
});

function found(files: FoundFile[], extra: Partial<TrackFilesToSave> = {}): TrackFilesToSave {
  return {
    files,
    projectFile: '/Music/Night Drive/Night Drive.als',
    projectFolder: '/Music/Night Drive',
    stemsFolder: null,
    versionsFolder: '/Music/Night Drive',
    updateDurations: true,
    ...extra,
  };
}

describe('saving found files', () => {
  it('links the files in version order, and a second save keeps the ids and drops files no longer found', async () => {
    await saveTrackFiles(
      db,
      't',
      found([version('Night Drive 30s.wav', 30), version('Night Drive.wav', 189.6), version('Night Drive.wav', 1), version('Night Drive Loop.wav', 15)]),
    );
    const first = await loadTrackVersions(db, 't');
    expect(first.map((row) => [row.label, row.duration, row.file])).toEqual([
      ['Main', '3:10', 'Night Drive.wav'],
      ['Loop', '0:15', 'Night Drive Loop.wav'],
      ['30s', '0:30', 'Night Drive 30s.wav'],
    ]);
    expect(await track()).toMatchObject({
      folder_path: '/Music/Night Drive',
      project_folder: '/Music/Night Drive',
      project_file: '/Music/Night Drive/Night Drive.als',
      files_state: 'ok',
      durations: '3:10, 0:15, 0:30',
      stems: 0,
    });

    await saveTrackFiles(db, 't', found([version('Night Drive.wav', null), version('Night Drive 60s.wav', 60)], { updateDurations: false }));
    const second = await loadTrackVersions(db, 't');
    expect(second.map((row) => row.label)).toEqual(['Main', '60s']);
    expect(second[0]).toMatchObject({ id: first[0].id, duration: '3:10' });
    expect(second.map((row) => row.id)).not.toContain(first[2].id);
    expect((await track()).durations).toBe('3:10, 0:15, 0:30');
  });

  it('keeps kinds and a project file chosen by hand', async () => {
    await saveTrackFiles(db, 't', found([version('Night Drive.wav', 100), version('Night Drive Bass.wav', 100)]));
    const bass = (await loadTrackVersions(db, 't')).find((row) => row.file === 'Night Drive Bass.wav')!;
    await setVersionKind(db, 't', bass.id, 'stem');
    await setProjectFile(db, 't', '/Elsewhere/Chosen.als');
    await saveTrackFiles(db, 't', found([version('Night Drive.wav', 100), version('Night Drive Bass.wav', 100)]));
    expect((await loadTrackVersions(db, 't')).find((row) => row.id === bass.id)).toMatchObject({ kind: 'stem', kindManual: true });
    expect(await track()).toMatchObject({ project_file: '/Elsewhere/Chosen.als', project_file_manual: 1 });
  });

  it.each([
    ['two versions leave three lengths alone', 2, '3:00, 2:00, 1:00'],
    ['four versions replace them', 4, '1:00, 2:00, 3:00, 4:00'],
  ])('with neverShrink, %s', async (_, count, lengths) => {
    await saveDurations(db, 't', '3:00; 2:00 / 1:00');
    const files = ['Night Drive.wav', 'Night Drive Loop.wav', 'Night Drive 30s.wav', 'Night Drive 60s.wav']
      .slice(0, count)
      .map((name, index) => version(name, 60 * (index + 1)));
    await saveTrackFiles(db, 't', found(files, { neverShrink: true }));
    expect((await track()).durations).toBe(lengths);
  });

  it('writes no lengths while a version file is still in the cloud', async () => {
    await saveDurations(db, 't', '9:99');
    await saveTrackFiles(db, 't', found([version('Night Drive.wav', 120), version('Night Drive 30s.wav', null, { cloud: true })]));
    expect((await track()).durations).toBe('9:99');
  });

  it('sets the stems flag from found stems, but never on a track whose stems folder is stored', async () => {
    const kick = version('Night Drive Kick.wav', 100, { kind: 'stem' });
    await saveTrackFiles(db, 't', found([version('Night Drive.wav', 100), kick]));
    expect((await track()).stems).toBe(1);

    await db.execute("UPDATE tracks SET stems = 0, stems_folder = '/Music/Night Drive/Stems' WHERE id = 't'");
    await saveTrackFiles(db, 't', found([kick], { stemsFolder: '/Music/Night Drive/Stems' }));
    expect(await track()).toMatchObject({ stems: 0, stems_folder: '/Music/Night Drive/Stems' });
  });
});

describe('lengths and versions', () => {
  it.each([
    ['3:10; 0:30 / 1:00 and 2024-05-01', '3:10, 0:30, 1:00'],
    ['-', null],
    ['2024-05-01', null],
  ])('stores %j as %j', async (text, stored) => {
    await db.execute("UPDATE tracks SET updated_at = '2000-01-01 00:00:00' WHERE id = 't'");
    await saveDurations(db, 't', text);
    expect(await track()).toMatchObject({ durations: stored });
    expect((await track()).updated_at).not.toBe('2000-01-01 00:00:00');
  });

  it('adds only new files after the others, growing the lengths', async () => {
    await saveTrackFiles(db, 't', found([version('Night Drive.wav', 120)]));
    const added = await addTrackVersions(db, 't', [
      version('Night Drive.wav', 120),
      version('Night Drive 30s.wav', 30),
      version('Night Drive 30s.wav', 30),
      version('Night Drive Kick.wav', 10, { kind: 'stem' }),
    ]);
    expect(added).toBe(2);
    const rows = await loadTrackVersions(db, 't');
    expect(rows.map((row) => [row.label, row.duration, row.kind])).toEqual([
      ['Main', '2:00', 'version'],
      ['30s', '0:30', 'version'],
      ['Night Drive Kick', '0:10', 'stem'],
    ]);
    expect(await track()).toMatchObject({ durations: '2:00, 0:30', stems: 1 });
    expect(await addTrackVersions(db, 't', [version('Night Drive.wav', 120)])).toBe(0);
  });

  it('renumbers the rows and recomputes the lengths when a row’s kind is set by hand', async () => {
    await saveTrackFiles(db, 't', found([version('Night Drive.wav', 120), version('Night Drive Bass.wav', 90), version('Night Drive 30s.wav', 30)]));
    await db.execute("INSERT INTO track_versions (id, track_id, label, sort_order) VALUES ('typed', 't', 'Radio', 0)");
    const bass = (await loadTrackVersions(db, 't')).find((row) => row.file === 'Night Drive Bass.wav')!;
    await setVersionKind(db, 't', bass.id, 'stem');
    const rows = await db.select("SELECT id, sort_order, kind, kind_manual FROM track_versions WHERE track_id = 't' ORDER BY sort_order");
    expect(rows.map((row) => row.sort_order)).toEqual([0, 1, 2, 3]);
    expect(rows.at(-1)!.id).toBe('typed');
    expect(rows.find((row) => row.id === bass.id)).toMatchObject({ kind: 'stem', kind_manual: 1 });
    expect((await track()).durations).toBe('2:00, 0:30');
  });
});

describe('folder links', () => {
  it('sets files_state without a time stamp', async () => {
    await db.execute("UPDATE tracks SET updated_at = '2000-01-01 00:00:00'");
    await setFilesState(db, ['t', 'u'], 'offline');
    expect(await db.select('SELECT files_state, updated_at FROM tracks ORDER BY id')).toEqual([
      { files_state: 'offline', updated_at: '2000-01-01 00:00:00' },
      { files_state: 'offline', updated_at: '2000-01-01 00:00:00' },
    ]);
  });

  it('removes missing files and clears only the links named', async () => {
    await saveTrackFiles(db, 't', found([version('Night Drive.wav', 120), version('Night Drive 30s.wav', 30)], { stemsFolder: '/S' }));
    await db.execute("UPDATE tracks SET files_state = 'moved' WHERE id = 't'");
    await removeMissingFiles(db, 't', { paths: ['/Music/Night Drive/Night Drive 30s.wav'], project: true, ok: true });
    expect((await loadTrackVersions(db, 't')).map((row) => row.file)).toEqual(['Night Drive.wav']);
    expect(await track()).toMatchObject({
      folder_path: '/Music/Night Drive',
      stems_folder: '/S',
      project_file: null,
      project_file_manual: 0,
      files_state: 'ok',
    });
  });

  it.each([
    ['with a folder, a project chosen by hand stays', '/Music/Night Drive', '/Chosen.als', 1],
    ['without a folder, it goes too', null, null, 0],
  ])('detaching: %s', async (_, folder, project, manual) => {
    await saveTrackFiles(db, 't', found([version('Night Drive.wav', 120)], { versionsFolder: folder }));
    await setProjectFile(db, 't', '/Chosen.als');
    await detachTrackFiles(db, 't');
    expect(await loadTrackVersions(db, 't')).toEqual([]);
    expect(await track()).toMatchObject({
      folder_path: null,
      project_folder: null,
      stems_folder: null,
      files_state: null,
      project_file: project,
      project_file_manual: manual,
      durations: '2:00',
    });
  });

  it('rewrites paths within the old folder only, by prefix plus "/"', async () => {
    await db.execute(
      "UPDATE tracks SET folder_path = '/a/b/Song', project_folder = '/a/bc/Song', project_file = '/a/b', stems_folder = NULL WHERE id = 't'",
    );
    await db.execute("UPDATE tracks SET folder_path = '/a/bc' WHERE id = 'u'");
    await db.execute(
      "INSERT INTO track_versions (id, track_id, path) VALUES ('v1', 't', '/a/b/Song/1.wav'), ('v2', 't', '/a/bc/2.wav'), ('v3', 'u', '/a/b/3.wav')",
    );
    expect(await rewriteTrackPaths(db, '/a/b', '/x/y')).toBe(1);
    expect(await track()).toMatchObject({ folder_path: '/x/y/Song', project_folder: '/a/bc/Song', project_file: '/x/y' });
    expect((await track('u')).folder_path).toBe('/a/bc');
    expect(await db.select('SELECT id, path FROM track_versions ORDER BY id')).toEqual([
      { id: 'v1', path: '/x/y/Song/1.wav' },
      { id: 'v2', path: '/a/bc/2.wav' },
      { id: 'v3', path: '/a/b/3.wav' },
    ]);

    await db.execute("UPDATE tracks SET folder_path = '/a/b/One' WHERE id = 'u'");
    expect(await rewriteTrackPaths(db, '/a/b', '/z', ['t'])).toBe(0);
    expect((await track('u')).folder_path).toBe('/a/b/One');
  });
});

describe('relinks', () => {
  const relink = (extra: Partial<Relink> = {}): Relink => ({
    trackId: 't',
    from: '/Old/Night Drive',
    folderPath: '/New/Night Drive',
    projectFolder: '/New/Night Drive',
    projectFile: null,
    stemsFolder: null,
    rows: [
      { id: 'v1', path: '/New/Night Drive/Night Drive.wav' },
      { id: 'u1', path: '/hijack.wav' },
    ],
    drop: ['v2'],
    add: [
      { path: '/New/Night Drive/Night Drive.wav', kind: 'version', size: 1 },
      { path: '/New/Night Drive/Kick.wav', kind: 'stem', size: 5 },
      { path: '/New/Night Drive/Kick.wav', kind: 'stem', size: 5 },
      { path: '/New/Night Drive/Old 30s.wav', kind: 'version', size: 3 },
    ],
    ...extra,
  });

  beforeEach(async () => {
    await db.execute("UPDATE tracks SET folder_path = '/Old/Night Drive', files_state = 'moved' WHERE id = 't'");
    await db.execute(
      "INSERT INTO track_versions (id, track_id, path, sort_order, kind) VALUES ('v1', 't', '/Old/Night Drive/Night Drive.wav', 0, 'version'), " +
        "('v2', 't', '/Old/Night Drive/Old 30s.wav', 4, 'version'), ('u1', 'u', '/u.wav', 0, 'version')",
    );
  });

  it('moves the links, renames and drops rows, and adds the new files after the others', async () => {
    expect(await applyRelinks(db, [relink()])).toEqual(['t']);
    expect(await track()).toMatchObject({
      folder_path: '/New/Night Drive',
      project_folder: '/New/Night Drive',
      files_state: 'ok',
      stems: 1,
    });
    const rows = await db.select("SELECT id, path, sort_order, label, duration, kind, kind_manual FROM track_versions ORDER BY sort_order, id");
    expect(rows).toEqual([
      { id: 'u1', path: '/u.wav', sort_order: 0, label: null, duration: null, kind: 'version', kind_manual: 0 },
      { id: 'v1', path: '/New/Night Drive/Night Drive.wav', sort_order: 0, label: null, duration: null, kind: 'version', kind_manual: 0 },
      expect.objectContaining({ path: '/New/Night Drive/Kick.wav', sort_order: 5, label: 'Kick', kind: 'stem', kind_manual: 0 }),
      expect.objectContaining({ path: '/New/Night Drive/Old 30s.wav', sort_order: 6, label: 'Old 30s', duration: null }),
    ]);
  });

  it('skips a relink whose track’s folder changed since it was prepared', async () => {
    await db.execute("UPDATE tracks SET folder_path = '/Moved/By/Hand' WHERE id = 't'");
    expect(await applyRelinks(db, [relink(), relink({ trackId: 'nobody' })])).toEqual([]);
    expect((await track()).folder_path).toBe('/Moved/By/Hand');
    expect(await db.select("SELECT count(*) AS n FROM track_versions WHERE track_id = 't'")).toEqual([{ n: 2 }]);
  });
});

describe('reads for matching', () => {
  it('gives every track’s links with its names and files, projects and tracks in progress', async () => {
    await db.execute("UPDATE tracks SET stage = 'in_progress', project_file = '/P/a.als' WHERE id = 'u'");
    await db.execute(
      "INSERT INTO track_title_history (id, track_id, platform_id, old_title) VALUES ('h1', 't', NULL, 'Night Ride'), ('h2', 't', NULL, '')",
    );
    await saveTrackFiles(db, 't', found([version('Night Drive.wav', 120)]));
    const refs = await loadTrackFileRefs(db);
    expect(refs.find((ref) => ref.id === 't')).toMatchObject({
      names: ['Night Drive', 'Night Ride'],
      folderPath: '/Music/Night Drive',
      projectFileManual: false,
      filesState: 'ok',
      files: [{ path: '/Music/Night Drive/Night Drive.wav', size: 100, file: 'Night Drive.wav', kind: 'version', kindManual: false }],
    });
    expect(await loadProjectRefs(db)).toEqual(
      expect.arrayContaining([
        { projectFolder: '/Music/Night Drive', projectFile: '/Music/Night Drive/Night Drive.als' },
        { projectFolder: null, projectFile: '/P/a.als' },
      ]),
    );
    expect(await loadInProgressIds(db)).toEqual(new Set(['u']));
  });
});
