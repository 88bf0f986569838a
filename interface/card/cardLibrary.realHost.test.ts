// The card's library lists against a real host: kept per catalogue version.
import { describe, expect, it } from 'vitest';
import { useCatalogSuite } from '../store/testing/catalogFixture';
import { linkTag } from '../store/tracks/tags';
import { createTrack } from '../store/tracks/tracks';
import { cardLibrary } from './cardLibrary';

const suite = useCatalogSuite();

describe('cardLibrary', () => {
  it('reuses one version’s lists and reads a new tag at the next version', async () => {
    const { db } = suite;
    const track = await createTrack(db, { title: 'Rain', tags: ['guitar'] });
    const first = await cardLibrary(db, 1);
    await linkTag(db, track, 'piano');
    expect(await cardLibrary(db, 1)).toBe(first);
    expect(first.tagNames).toEqual(['guitar']);

    const next = await cardLibrary(db, 2);
    expect(next.tagNames).toEqual(['guitar', 'piano']);
    expect(next.graph.pairs.get('guitar')?.get('piano')).toBe(1);
    expect(next.graph.total).toBe(1);
  });

  it('reads afresh at every call without a version', async () => {
    const { db } = suite;
    const track = await createTrack(db, { title: 'Snow' });
    expect((await cardLibrary(db)).tagNames).toEqual([]);
    await linkTag(db, track, 'strings');
    expect((await cardLibrary(db)).tagNames).toEqual(['strings']);
  });
});
