// Tags against a real host.
import { describe, expect, it } from 'vitest';
import { loadAllTrackTags, loadTagNames, loadTrackTags, saveTrackTags } from './tags';
import { createTrack } from './tracks';
import { useCatalogSuite } from '../testing/catalogFixture';

const suite = useCatalogSuite();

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
