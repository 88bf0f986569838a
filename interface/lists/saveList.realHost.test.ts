// Saving the list editor against a real host.
import { describe, expect, it } from 'vitest';
import { loadListPlatformIds } from '../store/catalog/lists';
import { addPlatform } from '../store/catalog/platforms';
import { rowCount, useCatalogSuite } from '../store/testing/catalogFixture';
import { saveList } from './saveList';

const suite = useCatalogSuite();

describe('saving a list', () => {
  it('edits the list made by a save whose platforms failed instead of making a second one', async () => {
    const { db } = suite;
    const platform = await addPlatform(db, 'Pond5', 'default-group');
    const saved = { id: null as string | null };
    await expect(saveList(db, saved, { name: ' Beats ', color: '#e66767', platformIds: ['no-such-platform'] })).rejects.toBeTruthy();
    expect(saved.id).not.toBeNull();
    const id = await saveList(db, saved, { name: 'Beats', color: 'oklch(0.65 0.15 40)', platformIds: [platform] });
    expect(id).toBe(saved.id);
    expect(await rowCount(db, 'lists')).toBe(2);
    expect(await db.select('SELECT name, color FROM lists WHERE id = ?', [id])).toEqual([{ name: 'Beats', color: 'oklch(0.65 0.15 40)' }]);
    expect(await loadListPlatformIds(db, id)).toEqual([platform]);
  });
});
