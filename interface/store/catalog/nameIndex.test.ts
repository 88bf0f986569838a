import { describe, expect, it } from 'vitest';
import type { CatalogTrack, NameEntry } from './catalogTypes';
import { buildNameIndex } from './nameIndex';

function track(id: string, listId: string | null, stage = 'catalog', title = id): CatalogTrack {
  return { id, listId, stage, title } as CatalogTrack;
}

describe('nameIndex', () => {
  it('lists a track once per name, from titles, names on platforms and past titles', () => {
    const entries: NameEntry[] = [
      { id: 't1', title: 'Rain', stage: 'catalog', aliases: { p1: ' rain ', p2: 'Storm' }, pastNames: ['Drizzle', 'RAIN'] },
      { id: 't2', title: 'Storm', stage: 'catalog', aliases: {}, pastNames: [] },
    ];
    const index = buildNameIndex([track('t1', 'a', 'catalog', 'Rain'), track('t2', 'a', 'catalog', 'Storm ')], entries);
    expect(index.get('rain')?.map((t) => t.id)).toEqual(['t1']);
    expect(index.get('storm')?.map((t) => t.id)).toEqual(['t2', 't1']);
    expect(index.get('drizzle')).toEqual([{ id: 't1', title: 'Rain', stage: 'catalog' }]);
    expect(index.has('')).toBe(false);
  });
});
