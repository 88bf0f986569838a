// Titles, names on platforms, tags and attribute values against a real host.
import { describe, expect, it } from 'vitest';
import {
  clearAttribute,
  loadAttributeValues,
  loadTrackAttributeValues,
  setCheckOnTracks,
  setTrackAttributeValues,
  tracksWithAttribute,
} from '../tracks/attributes';
import type { CatalogDb } from '../db/catalogDb';
import {
  keepPastTitle,
  loadTitleHistory,
  restorePastPlatformName,
  restorePastTitle,
  saveTrackBasics,
  setNameOnPlatform,
  trackNames,
} from './names';
import { addPlatform } from './platforms';
import { loadAllTrackTags, loadTagNames, loadTrackTags, saveTrackTags } from '../tracks/tags';
import { recordingDb, useCatalogSuite } from '../testing/catalogFixture';
import { createTrack, loadTrack } from '../tracks/tracks';

const suite = useCatalogSuite();

const pastTitles = async (db: CatalogDb, id: string) =>
  (await loadTitleHistory(db, id)).filter((entry) => entry.platformId === null).map((entry) => entry.oldTitle).sort();

async function rename(db: CatalogDb, id: string, title: string): Promise<void> {
  await saveTrackBasics(db, id, { title, catalogDate: '2024-01-01', bpm: null });
}

describe('title history', () => {
  it.each([
    { what: 'a rename records the old title', start: 'Rain', titles: ['Storm'], past: ['Rain'] },
    { what: 'renaming back records the other and forgets the returning one', start: 'Rain', titles: ['Storm', 'Rain'], past: ['Storm'] },
    { what: 'a change of case only records nothing', start: 'rain', titles: ['Rain'], past: [] },
    { what: 'a change of case only, in Cyrillic, records nothing', start: 'дождь', titles: ['Дождь'], past: [] },
    { what: 'a working track records nothing', start: 'Sketch', stage: 'in_progress', titles: ['Idea'], past: [] },
    { what: 'a copy of a title another track bears records nothing', start: 'Rain copy', other: 'Rain', titles: ['Drizzle'], past: [] },
    { what: 'a title another track bears records nothing', start: 'Rain', other: ' rain ', titles: ['Drizzle'], past: [] },
    { what: 'a blank title records nothing', start: '   ', titles: ['Named'], past: [] },
  ])('$what', async ({ start, stage, other, titles, past }) => {
    const { db } = suite;
    if (other) await createTrack(db, { title: other });
    const id = await createTrack(db, { title: start, stage: stage ?? 'catalog' });
    for (const title of titles) await rename(db, id, title);
    expect(await pastTitles(db, id)).toEqual(past);
    expect((await loadTrack(db, id))!.title).toBe(titles.at(-1));
  });

  it('saves the basics trimmed, the precision only with a date, the key only when given', async () => {
    const { db } = suite;
    const id = await createTrack(db, { title: 'Rain' });
    await db.execute("UPDATE tracks SET musical_key = 'Am' WHERE id = ?", [id]);
    await saveTrackBasics(db, id, { title: ' Rain ', catalogDate: '2019-07', datePrecision: 'month', bpm: ' ' });
    expect(await loadTrack(db, id)).toMatchObject({ title: 'Rain', catalogDate: '2019-07', datePrecision: 'month', year: 2019, bpm: null, musicalKey: 'Am' });
    await saveTrackBasics(db, id, { title: 'Rain', catalogDate: '', datePrecision: 'year', bpm: '90', musicalKey: ' ' });
    expect(await loadTrack(db, id)).toMatchObject({ catalogDate: null, datePrecision: null, year: null, bpm: '90', musicalKey: null });
  });

  it('restores a past title, keeping the current one', async () => {
    const { db } = suite;
    const id = await createTrack(db, { title: 'Rain' });
    await rename(db, id, 'Storm');
    const [entry] = await loadTitleHistory(db, id);
    await restorePastTitle(db, id, entry.id, ' Rain ');
    expect((await loadTrack(db, id))!.title).toBe('Rain');
    expect(await pastTitles(db, id)).toEqual(['Storm']);
    expect(await trackNames(db, id)).toEqual(['Rain', 'Storm']);
    await keepPastTitle(db, 'missing', 'x');
  });
});

describe('names on platforms', () => {
  it.each([
    { what: 'the same name twice records nothing', names: ['Rain P', 'Rain P'], past: [], current: 'Rain P' },
    { what: 'a new name records the old one', names: ['Rain P', 'Rain Q'], past: ['Rain P'], current: 'Rain Q' },
    { what: 'clearing a name records it and stores none', names: ['Rain P', ' '], past: ['Rain P'], current: null },
    { what: 'a name that comes back leaves the history', names: ['Rain P', 'Rain Q', 'rain p'], past: ['Rain Q'], current: 'rain p' },
  ])('$what', async ({ names, past, current }) => {
    const { db } = suite;
    const platform = await addPlatform(db, 'Pond5', 'default-group');
    const id = await createTrack(db, { title: 'Rain' });
    for (const name of names) await setNameOnPlatform(db, id, platform, name);
    const history = (await loadTitleHistory(db, id)).filter((entry) => entry.platformId === platform);
    expect(history.map((entry) => entry.oldTitle).sort()).toEqual(past);
    expect(await db.select('SELECT status, name_on_platform FROM track_platform_status')).toEqual([
      { status: 'not_marked', name_on_platform: current },
    ]);
  });

  it('restores a past name on a platform', async () => {
    const { db } = suite;
    const platform = await addPlatform(db, 'Pond5', 'default-group');
    const id = await createTrack(db, { title: 'Rain' });
    await setNameOnPlatform(db, id, platform, 'Old');
    await setNameOnPlatform(db, id, platform, 'New');
    const [entry] = await loadTitleHistory(db, id);
    await restorePastPlatformName(db, id, platform, entry.id, 'Old');
    expect((await loadTitleHistory(db, id)).map((row) => row.oldTitle)).toEqual(['New']);
    expect(await trackNames(db, id)).toEqual(['Rain', 'New']);
  });
});

describe('tags', () => {
  it('stores one link per name whatever its case and skips blanks', async () => {
    const { db } = suite;
    const a = await createTrack(db, { title: 'A', tags: ['Guitar'] });
    const b = await createTrack(db, { title: 'B' });
    await saveTrackTags(db, b, ['Piano', 'piano', '  ', ' GUITAR ']);
    expect(await loadTrackTags(db, b)).toEqual(['guitar', 'piano']);
    expect(await loadTagNames(db)).toEqual(['guitar', 'piano']);
    await saveTrackTags(db, a, []);
    expect(await loadTagNames(db)).toEqual(['guitar', 'piano']);
    expect(await loadAllTrackTags(db)).toHaveLength(2);
  });
});

describe('attribute values', () => {
  it('replaces a track\u2019s values of one attribute in the given order', async () => {
    const { db } = suite;
    const id = await createTrack(db, { title: 'A' });
    await setTrackAttributeValues(db, id, 'era', ['1980s', 'Retro', '1980s']);
    await setTrackAttributeValues(db, id, 'vocals', ['Instrumental']);
    await setTrackAttributeValues(db, id, 'era', ['Modern', 'Retro']);
    expect(await loadTrackAttributeValues(db, id)).toEqual({ vocals: ['Instrumental'], era: ['Modern', 'Retro'] });
    expect(await tracksWithAttribute(db, 'era')).toEqual([id]);
    await clearAttribute(db, 'era');
    expect(await loadAttributeValues(db)).toEqual({ vocals: ['Instrumental'] });
  });

  it('ticks a check on 700 tracks in three deletes and three inserts, and clears it again', async () => {
    const { db } = suite;
    const ids = Array.from({ length: 700 }, (_, n) => `t${n}`);
    await db.execute(
      `INSERT INTO tracks (id, title) VALUES ${ids.map(() => "(?, 'T')").join(', ')}`,
      ids,
    );
    const recorded = recordingDb(db);
    await setCheckOnTracks(recorded, ids, 'check-1', true);
    expect(recorded.statements.map((statement) => statement.split(' ')[0])).toEqual([
      'DELETE', 'INSERT', 'DELETE', 'INSERT', 'DELETE', 'INSERT',
    ]);
    expect((await tracksWithAttribute(db, 'check-1')).length).toBe(700);
    expect(await db.select("SELECT DISTINCT value FROM track_attributes")).toEqual([{ value: '1' }]);
    await setCheckOnTracks(db, ids.slice(0, 350), 'check-1', false);
    expect((await tracksWithAttribute(db, 'check-1')).length).toBe(350);
  });
});
