// Attribute values against a real host.
import { describe, expect, it } from 'vitest';
import {
  clearAttribute,
  loadAttributeValues,
  loadTrackAttributeValues,
  setCheckOnTracks,
  setTrackAttributeValues,
  tracksWithAttribute,
} from './attributes';
import { recordingDb, useCatalogSuite } from '../testing/catalogFixture';
import { createTrack } from './tracks';

const suite = useCatalogSuite();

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
