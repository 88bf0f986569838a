// Seeding the board against a real host.
import { describe, expect, it } from 'vitest';
import { defaultBoardSetup } from './defaultBoard';
import { readStored } from '../../shell/storage';
import type { CatalogDb } from '../db/catalogDb';
import { loadStageOrder, loadStages } from './board';
import { seedBoardOnce } from './boardSeed';
import { rowCount, useCatalogSuite } from '../testing/catalogFixture';
import { createTrack } from './tracks';

const suite = useCatalogSuite();

describe('seedBoardOnce', () => {
  it('writes six stages and three templates once; a second start writes nothing', async () => {
    const { db } = suite;
    const both = await Promise.all([seedBoardOnce(db, defaultBoardSetup()), seedBoardOnce(db, defaultBoardSetup())]);
    expect(both).toEqual([
      { stages: true, templates: true, placed: false },
      { stages: false, templates: false, placed: false },
    ]);
    const stages = await loadStages(db);
    expect(stages.map((stage) => [stage.name, stage.color, stage.sortOrder])).toEqual([
      ['Idea', 7, 1],
      ['Writing', 9, 2],
      ['Arrangement', 10, 3],
      ['Mix', 11, 4],
      ['Master', 2, 5],
      ['Waiting for feedback', 0, 6],
    ]);
    expect(await db.select('SELECT id, name FROM todo_templates ORDER BY sort_order')).toEqual([
      { id: 'seed-template-1', name: 'Mix checks' },
      { id: 'seed-template-2', name: 'Stock versions' },
      { id: 'seed-template-3', name: 'Before Mark ready' },
    ]);
    expect(await rowCount(db, 'todo_template_items')).toBe(15);
    expect(readStored('pq.wipSeeded')).toBe('1');
  });

  it('a start cut off after its first statement leaves a whole set of stages or none', async () => {
    const { db } = suite;
    let statements = 0;
    const cutOff: CatalogDb = {
      ...db,
      execute: (query, values) => (statements++ === 0 ? db.execute(query, values) : Promise.reject(new Error('the page went away'))),
    };
    await expect(seedBoardOnce(cutOff, defaultBoardSetup())).rejects.toThrow('the page went away');
    await seedBoardOnce(db, defaultBoardSetup());
    expect((await loadStages(db)).map((stage) => stage.name)).toEqual(['Idea', 'Writing', 'Arrangement', 'Mix', 'Master', 'Waiting for feedback']);
  });

  it('templates the user deleted stay deleted; stages come back only when none is left; cards without a key get one', async () => {
    const { db } = suite;
    await seedBoardOnce(db, defaultBoardSetup());
    await db.execute('DELETE FROM todo_templates');
    const stages = await loadStages(db);
    const id = await createTrack(db, { title: 'Loose', stage: 'in_progress', wipStageId: stages[1]!.id });
    await db.execute('UPDATE tracks SET wip_sort = NULL WHERE id = ?', [id]);
    expect(await seedBoardOnce(db, defaultBoardSetup())).toEqual({ stages: false, templates: false, placed: true });
    expect(await rowCount(db, 'todo_templates')).toBe(0);
    expect(await loadStageOrder(db, stages[1]!.id, stages)).toEqual([{ id, sort: 1 }]);
  });

  it('cards without a key follow the highest of their stage, in the stage order, and keyed cards keep theirs', async () => {
    const { db } = suite;
    await seedBoardOnce(db, defaultBoardSetup());
    const stages = await loadStages(db);
    const stageId = stages[2]!.id;
    const ids: string[] = [];
    for (const title of ['First', 'Second', 'Third', 'Fourth', 'Fifth']) ids.push(await createTrack(db, { title, stage: 'in_progress', wipStageId: stageId }));
    await db.execute('UPDATE tracks SET wip_sort = CASE id WHEN ? THEN 1 WHEN ? THEN 5 ELSE NULL END WHERE wip_stage_id = ?', [ids[1], ids[3], stageId]);
    const loose = (await loadStageOrder(db, stageId, stages)).filter((card) => card.sort === null).map((card) => card.id);
    expect(loose).toHaveLength(3);
    expect((await seedBoardOnce(db, defaultBoardSetup())).placed).toBe(true);
    const order = await loadStageOrder(db, stageId, stages);
    expect(order.filter((card) => loose.includes(card.id))).toEqual(loose.map((id, at) => ({ id, sort: 6 + at })));
    expect(order.filter((card) => !loose.includes(card.id))).toEqual([
      { id: ids[1], sort: 1 },
      { id: ids[3], sort: 5 },
    ]);
    expect((await seedBoardOnce(db, defaultBoardSetup())).placed).toBe(false);
  });
});
