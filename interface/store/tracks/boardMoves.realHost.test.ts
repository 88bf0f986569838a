// Placing and moving board cards against a real host.
import { describe, expect, it } from 'vitest';
import { addStage, loadStageOrder, loadStages, placeInStage, type Stage } from './board';
import { loadBoardPlaces, restoreBoardGroups, restoreBoardPlaces, stagesOfTracks } from './boardMoves';
import { LONG_AGO, useCatalogSuite } from '../testing/catalogFixture';
import { createTrack } from './tracks';
import type { CatalogDb } from '../db/catalogDb';

const suite = useCatalogSuite();

async function stagesNamed(db: CatalogDb, ...names: string[]): Promise<Stage[]> {
  for (const name of names) await addStage(db, name);
  return loadStages(db);
}

async function cardsWithKeys(db: CatalogDb, stageId: string, keys: number[]): Promise<string[]> {
  const ids: string[] = [];
  for (const [at, key] of keys.entries()) {
    const id = await createTrack(db, { title: `Card ${stageId} ${at}`, stage: 'in_progress', wipStageId: stageId });
    await db.execute('UPDATE tracks SET wip_sort = ?, touched_at = ? WHERE id = ?', [key, LONG_AGO, id]);
    ids.push(id);
  }
  return ids;
}

const keysOf = async (db: CatalogDb, stageId: string, stages: Stage[]) => (await loadStageOrder(db, stageId, stages)).map((card) => card.sort);

describe('placing cards', () => {
  it.each([
    { what: 'three between 1 and 2', keys: [1, 2], before: 1, moved: 3, expected: [1, 1.25, 1.5, 1.75, 2] },
    { what: 'one after the last key 7', keys: [5, 7], before: null, moved: 1, expected: [5, 7, 8] },
    { what: 'one before the first key 1', keys: [1, 3], before: 0, moved: 1, expected: [0, 1, 3] },
    { what: 'neighbours closer than 1e-6 renumber first', keys: [1, 1.0000001], before: 1, moved: 1, expected: [1, 1.5, 2] },
  ])('$what', async ({ keys, before, moved, expected }) => {
    const { db } = suite;
    const stages = await stagesNamed(db, 'From', 'To');
    const [from, to] = stages;
    const there = await cardsWithKeys(db, to!.id, keys);
    const coming = await cardsWithKeys(db, from!.id, Array.from({ length: moved }, (_, k) => k + 1));
    await placeInStage(db, coming, to!.id, before === null ? null : there[before]!);
    expect(await keysOf(db, to!.id, stages)).toEqual(expected);
  });

  it('a card of a deleted stage counts as the first stage and moves from there', async () => {
    const { db } = suite;
    const [first, second] = await stagesNamed(db, 'One', 'Two');
    const [id] = await cardsWithKeys(db, first!.id, [1]);
    await db.execute("UPDATE tracks SET wip_stage_id = 'gone' WHERE id = ?", [id!]);
    expect(await stagesOfTracks(db, [id!, 'nobody'])).toEqual(new Map([[id!, first!.id]]));
    await placeInStage(db, [id!], second!.id, null);
    expect(await stagesOfTracks(db, [id!])).toEqual(new Map([[id!, second!.id]]));
  });
});

describe('moving groups', () => {
  it('moves two cards to another stage in order, stamping only them, and puts everything back', async () => {
    const { db } = suite;
    const stages = await stagesNamed(db, 'Idea', 'Mix');
    const [a, b, c] = await cardsWithKeys(db, stages[0]!.id, [1, 2, 3]);
    const [d] = await cardsWithKeys(db, stages[1]!.id, [1]);
    const moved = await restoreBoardGroups(db, [{ ids: [c!, a!], stageId: stages[1]!.id, beforeId: d! }]);
    expect(moved.changed).toBe(true);
    expect((await loadStageOrder(db, stages[1]!.id, stages)).map((card) => card.id)).toEqual([a, c, d]);
    const touched = new Map((await loadBoardPlaces(db, [a!, b!, c!, d!])).map((place) => [place.id, place.touchedAt]));
    expect([touched.get(a!), touched.get(b!), touched.get(c!), touched.get(d!)].map((time) => time === LONG_AGO)).toEqual([false, true, false, true]);

    await restoreBoardPlaces(db, moved.before);
    expect((await loadStageOrder(db, stages[0]!.id, stages)).map((card) => card.id)).toEqual([a, b, c]);
    expect((await loadBoardPlaces(db, [a!])).map((place) => place.touchedAt)).toEqual([LONG_AGO]);
  });

  it('a drop that keeps the order reports no change and leaves the keys as they were', async () => {
    const { db } = suite;
    const stages = await stagesNamed(db, 'Idea');
    const [a, b] = await cardsWithKeys(db, stages[0]!.id, [1, 2]);
    const result = await restoreBoardGroups(db, [{ ids: [a!], stageId: stages[0]!.id, beforeId: b! }]);
    expect(result.changed).toBe(false);
    expect(await keysOf(db, stages[0]!.id, stages)).toEqual([1, 2]);
  });
});
