// Titles, their history and names on platforms against a real host.
import { describe, expect, it } from 'vitest';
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
import { createTrack, loadTrack } from '../tracks/tracks';
import { useCatalogSuite } from '../testing/catalogFixture';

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
