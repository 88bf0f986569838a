// "All tags" of a row against a real catalogue: what the menu offers it for and what it copies.
import { describe, expect, it } from 'vitest';
import { loadCatalogTracks } from '../store/catalog/catalogTracks';
import { useCatalogSuite } from '../store/testing/catalogFixture';
import { setTrackAttributeValues } from '../store/tracks/attributes';
import { saveTrackTags } from '../store/tracks/tags';
import { hasTagWords, readAllTags } from './allTags';

const suite = useCatalogSuite();

describe('the All tags copy', () => {
  it.each<[string, string, Record<string, string[]>, string[], boolean, string]>([
    ['nothing at all', '', {}, [], false, ''],
    ['a genre alone', "genre = 'Ambient, Piano/Jazz'", {}, [], true, 'ambient, piano, jazz'],
    ['a mood and own tags, repeats once', "mood = 'Calm'", {}, ['calm', 'Rain'], true, 'calm, rain'],
    ['a vocabulary value alone', '', { era: ['Retro'] }, [], true, 'retro'],
    ['words left out are not copied', "theme = 'Nature, Night'", { 'tags.off': ['night'] }, ['Forest'], true, 'nature, forest'],
    ['only words left out offer nothing', '', { 'tags.off': ['night'] }, [], false, ''],
  ])('%s', async (_case, columns, attributes, tags, offered, copied) => {
    const { db } = suite;
    await db.execute("INSERT INTO tracks (id, title) VALUES ('t1', 'Rain')", []);
    if (columns) await db.execute(`UPDATE tracks SET ${columns} WHERE id = 't1'`, []);
    for (const [id, values] of Object.entries(attributes)) await setTrackAttributeValues(db, 't1', id, values);
    await saveTrackTags(db, 't1', tags);
    const [track] = await loadCatalogTracks(db);
    expect([hasTagWords(track), await readAllTags(db, 't1')]).toEqual([offered, copied]);
  });

  it('copies nothing for a track deleted meanwhile', async () => {
    expect(await readAllTags(suite.db, 'gone')).toBe('');
  });
});
