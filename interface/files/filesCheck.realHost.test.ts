// Files checks against a real host, real folders and a real catalogue: what
// the disk says reaches the catalogue, and edits made meanwhile are kept.
import { mkdirSync, mkdtempSync, renameSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { planFilesCheck } from '../scan/filesCheckPlan';
import { sineSource, writeTone } from '../testing/tones.mjs';
import { ensurePlace } from '../store/files/places';
import { loadTrackVersions, saveTrackFiles } from '../store/files/trackFiles';
import { recordingDb, useCatalogSuite } from '../store/testing/catalogFixture';
import { applyFilesChanges } from './applyFilesChanges';
import { gatherDiskState } from './gatherDiskState';
import { indexPlace, isReadCut, listFolders } from './hostFiles';
import { onPlaceIndexesChanged, placeIndexes, storePlaceIndexes } from './placeIndexes';
import { rereadLinkedTracks, TRACK_RULE_READ, type Reread } from './rereadLinkedTracks';
import { requestFilesCheck, runFilesCheck, type FilesChanged } from './runFilesCheck';

const suite = useCatalogSuite();
let music: string;
let folder: string;

interface Report {
  summary: string | null;
  ids: string[];
  undo: () => Promise<void>;
  redo: () => Promise<void>;
}

function collector(): { reports: Report[]; onChanged: FilesChanged } {
  const reports: Report[] = [];
  return { reports, onChanged: (summary, ids, undo, redo) => reports.push({ summary, ids, undo, redo }) };
}

const live = () => true;

async function track() {
  const [row] = await suite.db.select('SELECT folder_path, files_state FROM tracks WHERE id = ?', ['t']);
  const files = await loadTrackVersions(suite.db, 't');
  return { folder: row.folder_path, state: row.files_state, files: files.map((file) => [file.file, file.kind]) };
}

async function linkNightDrive(): Promise<void> {
  await suite.db.execute("INSERT INTO tracks (id, title) VALUES ('t', 'Night Drive')");
  await saveTrackFiles(suite.db, 't', {
    files: [{ path: join(folder, 'Night Drive.wav'), size: null, kind: 'version', durationSecs: 2 }],
    projectFile: null,
    projectFolder: null,
    stemsFolder: null,
    versionsFolder: folder,
    updateDurations: true,
  });
}

beforeEach(async () => {
  music = mkdtempSync(join(tmpdir(), 'quillmar-check-'));
  folder = join(music, 'Night Drive');
  mkdirSync(folder);
  writeTone(join(folder, 'Night Drive.wav'), sineSource(440, 2));
  await ensurePlace(suite.db, { path: music, volumeUuid: null, volumeName: null, volumeRoot: null });
  await linkNightDrive();
  storePlaceIndexes([], []);
  // The first check of a new link stores the file's size.
  await runFilesCheck(suite.db, false, () => {}, live);
});

afterEach(() => {
  rmSync(music, { recursive: true, force: true });
});

describe('the files check on real folders', () => {
  it('finds nothing to change when the disk matches the catalogue', async () => {
    const { reports, onChanged } = collector();
    expect(await runFilesCheck(suite.db, true, onChanged, live)).toEqual({ summary: null, touched: [] });
    expect(reports).toEqual([]);
    expect([...placeIndexes().keys()]).toEqual([music]);
  });

  it('marks the track moved when its folder is renamed, and ok again when it is put back', async () => {
    renameSync(folder, `${folder} old`);
    await runFilesCheck(suite.db, false, () => {}, live);
    expect((await track()).state).toBe('moved');
    renameSync(`${folder} old`, folder);
    await runFilesCheck(suite.db, false, () => {}, live);
    expect(await track()).toMatchObject({ state: 'ok', folder, files: [['Night Drive.wav', 'version']] });
  });

  it('adds a new file of the track with one undoable notice, and one undo takes it off', async () => {
    writeTone(join(folder, 'Night Drive 30s.wav'), sineSource(330, 1));
    writeFileSync(join(folder, 'Other Song.wav'), Buffer.alloc(100));
    const { reports, onChanged } = collector();
    const result = await runFilesCheck(suite.db, false, onChanged, live);
    expect(result).toEqual({ summary: '1 new file in Night Drive.', touched: ['t'] });
    expect(reports.map((report) => [report.summary, report.ids])).toEqual([['1 new file in Night Drive.', ['t']]]);
    expect((await track()).files).toEqual([
      ['Night Drive.wav', 'version'],
      ['Night Drive 30s.wav', 'version'],
    ]);
    await reports[0].undo();
    expect((await track()).files).toEqual([['Night Drive.wav', 'version']]);
    await reports[0].redo();
    expect((await track()).files).toHaveLength(2);
  });

  it('keeps the user’s links when the track is relinked between planning and writing', async () => {
    writeTone(join(folder, 'Night Drive 30s.wav'), sineSource(330, 1));
    const { disk, tracks, places } = await gatherDiskState(suite.db, false);
    const changes = planFilesCheck(tracks, places, disk);
    expect(changes.map((change) => change.kind)).toEqual(['files']);
    const elsewhere = join(music, 'Elsewhere');
    mkdirSync(elsewhere);
    writeTone(join(elsewhere, 'Night Drive final.wav'), sineSource(550, 1));
    await saveTrackFiles(suite.db, 't', {
      files: [{ path: join(elsewhere, 'Night Drive final.wav'), size: 1, kind: 'version' }],
      projectFile: null,
      projectFolder: null,
      stemsFolder: null,
      versionsFolder: elsewhere,
      updateDurations: false,
    });
    const applied = await applyFilesChanges(suite.db, changes, tracks);
    expect(applied).toMatchObject({ summary: null, touched: [] });
    expect(await track()).toMatchObject({ folder: elsewhere, files: [['Night Drive final.wav', 'version']] });
  });

  it('reads a music folder holding a symlink loop and a link to itself', async () => {
    symlinkSync(music, join(folder, 'loop'));
    symlinkSync(join(folder, 'self'), join(folder, 'self'));
    const index = await indexPlace(music);
    expect(index.audio.map((file) => file.path)).toEqual([join(folder, 'Night Drive.wav')]);
    expect(index.incomplete).toBeUndefined();
    expect(await runFilesCheck(suite.db, true, () => {}, live)).toEqual({ summary: null, touched: [] });
  });

  it('fails to index a folder that is gone, but not with ReadCut, and lists nothing for it', async () => {
    const gone = join(music, 'Gone');
    const error = await indexPlace(gone).then(
      () => null,
      (failure: unknown) => failure,
    );
    expect(error).not.toBeNull();
    expect(isReadCut(error)).toBe(false);
    expect(await listFolders([gone, folder])).toEqual(new Map([[folder, expect.any(Array)]]));
    expect(await listFolders([])).toEqual(new Map());
  });
});

describe('checks one after another', () => {
  it('run at most one more check for requests made while one runs, full if any asked', async () => {
    const db = recordingDb(suite.db);
    let fullChecks = 0;
    const stop = onPlaceIndexesChanged(() => {
      fullChecks += 1;
    });
    const gathers = () => db.statements.filter((statement) => statement.includes('FROM places')).length;
    const first = requestFilesCheck(db, false, () => {}, live);
    const followers = [requestFilesCheck(db, false, () => {}, live), requestFilesCheck(db, true, () => {}, live), requestFilesCheck(db, false, () => {}, live)];
    await Promise.all([first, ...followers]);
    stop();
    expect(gathers()).toBe(2);
    expect(fullChecks).toBe(1);
    expect(followers[0]).toBe(followers[2]);
  });

  it('start the waiting check even when the running one fails', async () => {
    const broken = { ...suite.db, select: () => Promise.reject(new Error('no catalogue')) };
    const failing = requestFilesCheck(broken, false, () => {}, live);
    const next = requestFilesCheck(suite.db, false, () => {}, live);
    await expect(failing).rejects.toThrow('no catalogue');
    await expect(next).resolves.toEqual({ summary: null, touched: [] });
  });
});

describe('the re-read of linked tracks', () => {
  it('runs again while a music folder has no cached index, and marks itself done once all were read', async () => {
    const spare = mkdtempSync(join(tmpdir(), 'quillmar-spare-'));
    try {
      await ensurePlace(suite.db, { path: spare, volumeUuid: null, volumeName: null, volumeRoot: null });
      writeTone(join(folder, 'Night Drive 30s.wav'), sineSource(330, 1));
      storePlaceIndexes([await indexPlace(music)], [music, spare]);
      const rereads: Reread[] = [];
      await rereadLinkedTracks(suite.db, (reread) => rereads.push(reread), live);
      expect(rereads.map((reread) => [reread.line, reread.trackIds])).toEqual([
        ['quillmar read your linked tracks again by the new rule. 1 track got files it was missing.', ['t']],
      ]);
      expect(await suite.db.select('SELECT value FROM app_state WHERE key = ?', [TRACK_RULE_READ])).toEqual([]);
      expect((await track()).files).toHaveLength(2);
      await rereads[0].undo();
      expect((await track()).files).toHaveLength(1);

      storePlaceIndexes([await indexPlace(spare)], [music, spare]);
      await rereadLinkedTracks(suite.db, (reread) => rereads.push(reread), live);
      expect(rereads).toHaveLength(2);
      expect(await suite.db.select('SELECT value FROM app_state WHERE key = ?', [TRACK_RULE_READ])).toEqual([{ value: '1' }]);
      await rereadLinkedTracks(suite.db, (reread) => rereads.push(reread), live);
      expect(rereads).toHaveLength(2);
    } finally {
      rmSync(spare, { recursive: true, force: true });
    }
  });
});

describe('applying planned changes', () => {
  it('moves a music folder with its tracks and its drive’s new name, and one undo puts both back', async () => {
    const [place] = await suite.db.select<{ id: string; volume_name: string | null }>('SELECT id, volume_name FROM places');
    const moved = `${music}-new`;
    const { tracks } = await gatherDiskState(suite.db, false);
    const change = { kind: 'placeMoved' as const, placeId: place.id, fromRoot: music, toRoot: moved, fromPath: music, toPath: moved, fromName: place.volume_name, toName: 'Show' };
    const applied = await applyFilesChanges(suite.db, [change], tracks);
    const where = async () => {
      const [row] = await suite.db.select('SELECT path, volume_root, volume_name FROM places');
      const [version] = await loadTrackVersions(suite.db, 't');
      return [row.path, row.volume_root, row.volume_name, (await track()).folder, version.path];
    };
    expect(await where()).toEqual([moved, moved, 'Show', join(moved, 'Night Drive'), join(moved, 'Night Drive', 'Night Drive.wav')]);
    await applied.undo();
    expect(await where()).toEqual([music, music, place.volume_name, folder, join(folder, 'Night Drive.wav')]);
    await applied.redo();
    expect(await where()).toEqual([moved, moved, 'Show', join(moved, 'Night Drive'), join(moved, 'Night Drive', 'Night Drive.wav')]);
  });

  it.each([
    [3, '1 new file in T0. 1 new file in T1. 1 new file in T2.'],
    [4, 'New files in 4 tracks.'],
  ])('reports new files in %i tracks as %j', async (count, summary) => {
    for (let i = 0; i < count; i += 1) await suite.db.execute('INSERT INTO tracks (id, title, folder_path) VALUES (?, ?, ?)', [`n${i}`, `T${i}`, `/x/T${i}`]);
    const { tracks } = await gatherDiskState(suite.db, false);
    const changes = Array.from({ length: count }, (_, i) => ({ kind: 'files' as const, trackId: `n${i}`, add: [{ path: `/x/T${i}/T${i} 30s.wav`, size: 5, mtime: 0 }], remove: [] }));
    const applied = await applyFilesChanges(suite.db, changes, tracks);
    expect(applied.summary).toBe(summary);
    expect(applied.touched).toHaveLength(count);
  });
});
