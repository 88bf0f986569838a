// Music folders, hidden folders and file answers against a real catalogue.
import { beforeEach, describe, expect, it } from 'vitest';
import type { CatalogDb } from '../db/catalogDb';
import { loadFileAnswers, saveFileAnswers } from './fileAnswers';
import { hideInboxFolder, loadHiddenFolders, unhideInboxFolder } from './hiddenFolders';
import {
  cachedPlaces,
  deletePlace,
  ensurePlace,
  loadPlaces,
  placeSortOrder,
  repointPlace,
  restorePlace,
  setPlaceBackupOf,
} from './places';
import { applyFolderMoves, folderMoveCount } from './placesMoveLog';
import { useCatalogSuite } from '../testing/catalogFixture';

const suite = useCatalogSuite();
let db: CatalogDb;

beforeEach(() => {
  db = suite.db;
});

const at = (path: string) => ({ path, volumeUuid: 'uuid-1', volumeName: 'Disk', volumeRoot: '/media/me/Disk' });

describe('music folders', () => {
  it('adds each path once, after the others, and lists them in order', async () => {
    const a = await ensurePlace(db, at('/Music/A'));
    const b = await ensurePlace(db, at('/Music/B'));
    expect(await ensurePlace(db, at('/Music/A'))).toBe(a);
    expect([await placeSortOrder(db, a), await placeSortOrder(db, b), await placeSortOrder(db, 'none')]).toEqual([0, 1, 0]);
    const places = await loadPlaces(db);
    expect(places.map((place) => place.path)).toEqual(['/Music/A', '/Music/B']);
    expect(places[0]).toMatchObject({ id: a, volumeUuid: 'uuid-1', volumeName: 'Disk', volumeRoot: '/media/me/Disk', backupOf: null });

    const copy = cachedPlaces();
    copy[0].path = 'changed';
    expect(cachedPlaces()[0].path).toBe('/Music/A');
  });

  it('puts a removed folder back whole at its old place, once', async () => {
    const a = await ensurePlace(db, at('/Music/A'));
    const b = await ensurePlace(db, at('/Music/B'));
    await setPlaceBackupOf(db, b, a);
    const [, removed] = await loadPlaces(db);
    const order = await placeSortOrder(db, b);
    await deletePlace(db, b);
    expect((await loadPlaces(db)).map((place) => place.id)).toEqual([a]);
    await restorePlace(db, removed, order);
    await restorePlace(db, removed, order);
    expect(await loadPlaces(db)).toEqual([expect.objectContaining({ id: a }), removed]);
    expect(removed.backupOf).toBe(a);
  });

  it('logs a move when a folder is repointed, so older paths follow it', async () => {
    const a = await ensurePlace(db, at('/Music/A'));
    const position = folderMoveCount();
    await repointPlace(db, a, '/media/me/X/A', '/media/me/X');
    await repointPlace(db, 'gone', '/nowhere', null);
    expect(folderMoveCount()).toBe(position + 1);
    expect((await loadPlaces(db))[0]).toMatchObject({ path: '/media/me/X/A', volumeRoot: '/media/me/X' });
    expect(applyFolderMoves('/Music/A/Song/mix.wav', position)).toBe('/media/me/X/A/Song/mix.wav');
    expect(applyFolderMoves('/Music/AB/mix.wav', position)).toBe('/Music/AB/mix.wav');
  });

  it.each([
    ['keeps the drive as it was without one', undefined, { volumeName: 'Stage', volumeUuid: 'AAAA' }],
    ['names the renamed drive and keeps its id', { name: 'Show' }, { volumeName: 'Show', volumeUuid: 'AAAA' }],
    ['takes another drive whole', { name: 'Spare', uuid: null }, { volumeName: 'Spare', volumeUuid: null }],
  ])('repointed to a new drive root %s', async (_case, drive, wanted) => {
    const id = await ensurePlace(db, { path: '/media/me/Stage/Music', volumeUuid: 'AAAA', volumeName: 'Stage', volumeRoot: '/media/me/Stage' });
    await repointPlace(db, id, '/media/me/New/Music', '/media/me/New', drive);
    expect((await loadPlaces(db)).find((place) => place.id === id)).toMatchObject({ path: '/media/me/New/Music', volumeRoot: '/media/me/New', ...wanted });
  });
});

describe('hidden folders and file answers', () => {
  it('hides a folder once and shows it again', async () => {
    await hideInboxFolder(db, '/Music/Drafts');
    await hideInboxFolder(db, '/Music/Drafts');
    await hideInboxFolder(db, '/Music/Old');
    expect(await loadHiddenFolders(db)).toEqual(new Set(['/Music/Drafts', '/Music/Old']));
    await unhideInboxFolder(db, '/Music/Drafts');
    expect(await loadHiddenFolders(db)).toEqual(new Set(['/Music/Old']));
  });

  it('stores one answer per path, the latest winning', async () => {
    await saveFileAnswers(db, ['/a.wav', '/b.wav'], 'out');
    await db.execute("UPDATE file_answers SET at = '2000-01-01 00:00:00'");
    await saveFileAnswers(db, ['/b.wav'], 'not-copies');
    expect(await loadFileAnswers(db)).toEqual(
      new Map([
        ['/a.wav', 'out'],
        ['/b.wav', 'not-copies'],
      ]),
    );
    const rows = await db.select("SELECT path, at FROM file_answers WHERE at <> '2000-01-01 00:00:00'");
    expect(rows.map((row) => row.path)).toEqual(['/b.wav']);
  });
});
