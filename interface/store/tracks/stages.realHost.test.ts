// The board settings' stage writes against a real host.
import { describe, expect, it } from 'vitest';
import { addStage, loadStageOrder, loadStages } from './board';
import { loadBoardPlaces } from './boardMoves';
import { deleteStage, renameStage, restoreStage, saveStageOrder, setStageColor, stageCounts } from './stages';
import { LONG_AGO, useCatalogSuite } from '../testing/catalogFixture';
import { createTrack } from './tracks';

const suite = useCatalogSuite();

describe('stage writes', () => {
  it('deleting the first of three stages moves its cards to the end of the second, times kept; undo brings it back as " 2" when the name was taken', async () => {
    const { db } = suite;
    for (const name of ['Sketch', 'Build', 'Polish']) await addStage(db, name);
    const [sketch, build] = await loadStages(db);
    const old = await createTrack(db, { title: 'Already', stage: 'in_progress', wipStageId: build!.id });
    const moving = [
      await createTrack(db, { title: 'One', stage: 'in_progress', wipStageId: sketch!.id }),
      await createTrack(db, { title: 'Two', stage: 'in_progress', wipStageId: sketch!.id }),
    ];
    await db.execute('UPDATE tracks SET touched_at = ?', [LONG_AGO]);

    const deleted = (await deleteStage(db, sketch!.id))!;
    expect(deleted.to.id).toBe(build!.id);
    let stages = await loadStages(db);
    expect(stages.map((stage) => stage.name)).toEqual(['Build', 'Polish']);
    expect((await loadStageOrder(db, build!.id, stages)).map((card) => card.id)).toEqual([old, ...moving]);
    expect((await loadBoardPlaces(db, moving)).every((place) => place.touchedAt === LONG_AGO)).toBe(true);

    await addStage(db, 'sketch');
    expect(await restoreStage(db, deleted)).toBe('Sketch 2');
    stages = await loadStages(db);
    expect(stages.map((stage) => stage.name)).toEqual(['Sketch 2', 'Build', 'Polish', 'sketch']);
    expect((await loadStageOrder(db, sketch!.id, stages)).map((card) => card.id)).toEqual(moving);
  });

  it('the only stage is not deleted', async () => {
    const { db } = suite;
    const only = (await addStage(db, 'Only')) as { id: string };
    expect(await deleteStage(db, only.id)).toBeNull();
    expect(await deleteStage(db, 'unknown')).toBeNull();
  });

  it.each([
    { stored: 'Idea', name: 'Идея', answer: 'taken' },
    { stored: 'Идея', name: 'Idea', answer: 'taken' },
    { stored: 'Idea', name: '  IDEA ', answer: 'taken' },
    { stored: 'Idea', name: ' ', answer: 'empty' },
    { stored: 'Idea', name: 'Demo ', answer: 'ok' },
  ] as const)('renaming to "$name" beside "$stored": $answer', async ({ stored, name, answer }) => {
    const { db } = suite;
    await addStage(db, stored);
    const other = (await addStage(db, 'Other')) as { id: string };
    expect(await renameStage(db, other.id, name)).toBe(answer);
    expect(await addStage(db, name)).toBe(answer === 'ok' ? 'taken' : answer);
    expect(await renameStage(db, 'unknown', 'X')).toBe('gone');
  });

  it('colours and order', async () => {
    const { db } = suite;
    for (const name of ['A', 'B', 'C']) await addStage(db, name);
    const [a, b, c] = await loadStages(db);
    expect(await setStageColor(db, b!.id, 4)).toBe(true);
    expect(await setStageColor(db, b!.id, 4)).toBe(false);
    await saveStageOrder(db, [c!.id, 'unknown', c!.id, a!.id]);
    const stages = await loadStages(db);
    expect(stages.map((stage) => [stage.name, stage.sortOrder, stage.color])).toEqual([
      ['C', 1, 0],
      ['A', 2, 0],
      ['B', 3, 4],
    ]);
    await createTrack(db, { title: 'T', stage: 'in_progress', wipStageId: a!.id });
    expect(await stageCounts(db, stages)).toEqual(new Map([[c!.id, 0], [a!.id, 1], [b!.id, 0]]));
  });
});
