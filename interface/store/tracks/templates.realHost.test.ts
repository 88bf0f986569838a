// To-do templates against a real host.
import { describe, expect, it } from 'vitest';
import { defaultBoardSetup } from './defaultBoard';
import { seedBoardOnce } from './boardSeed';
import { addTemplateItem, createTemplate, deleteTemplate, editTemplateItem, loadTemplates, renameTemplate, restoreTemplate } from './templates';
import { rowCount, useCatalogSuite } from '../testing/catalogFixture';

const suite = useCatalogSuite();

describe('templates', () => {
  it('saving under a taken name adds " 2"; deleting and undoing brings back the items with their ids and order', async () => {
    const { db } = suite;
    await seedBoardOnce(db, defaultBoardSetup());
    const saved = await createTemplate(db, 'Mix checks', ['One', ' ', ' Two ']);
    expect(saved.name).toBe('Mix checks 2');
    expect(saved.items.map((item) => item.text)).toEqual(['One', 'Two']);

    const before = (await loadTemplates(db))[0]!;
    const deleted = (await deleteTemplate(db, before.id))!;
    expect(deleted.index).toBe(0);
    expect(await rowCount(db, 'todo_template_items')).toBe(12);
    await createTemplate(db, 'mix CHECKS', []);
    expect(await restoreTemplate(db, deleted)).toBe('Mix checks 3');
    const after = (await loadTemplates(db))[0]!;
    expect(after.id).toBe(before.id);
    expect(after.items).toEqual(before.items);
  });

  it.each([
    { name: ' ', answer: 'empty' },
    { name: 'stock VERSIONS', answer: 'taken' },
    { name: 'Vocals', answer: 'ok' },
  ])('renaming to "$name": $answer', async ({ name, answer }) => {
    const { db } = suite;
    await seedBoardOnce(db, defaultBoardSetup());
    expect(await renameTemplate(db, 'seed-template-1', name)).toBe(answer);
    expect(await renameTemplate(db, 'nobody', 'X')).toBe('gone');
  });

  it('items: added trimmed at the end, an emptied one is deleted', async () => {
    const { db } = suite;
    const template = await createTemplate(db, 'T', ['A']);
    const id = (await addTemplateItem(db, template.id, '  B '))!;
    expect(await addTemplateItem(db, template.id, '  ')).toBeNull();
    expect(await addTemplateItem(db, 'nobody', 'C')).toBeNull();
    await editTemplateItem(db, template.items[0]!.id, '');
    expect((await loadTemplates(db))[0]!.items).toEqual([{ id, text: 'B', sortOrder: 2 }]);
  });
});
