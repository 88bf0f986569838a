import { describe, expect, it } from 'vitest';
import { isAction, type MenuAction } from '../../kit/menuItems';
import type { CatalogList } from '../../store/catalog/catalogTypes';
import { movedList } from '../listChanges';
import { listMenuItems } from './listMenu';

const list = (id: string, sortOrder: number, archived = false): CatalogList => ({ id, name: id, sortOrder, archived, color: null });
const noop = () => {};
const actions = { addTrackHere: noop, edit: noop, moveSelectedHere: noop, openInFocus: noop, exportList: noop, setArchived: noop, deleteList: noop };

function items(count: number, listCount: number, archived = false, more: { deleteCount?: number; selectedCount?: number } = {}): Record<string, MenuAction> {
  const facts = { list: list('a', 1, archived), count, listCount, deleteCount: more.deleteCount ?? count, selectedCount: more.selectedCount ?? 0 };
  const built = listMenuItems(facts, actions).filter(isAction);
  return Object.fromEntries(built.map((item) => [item.id, item]));
}

describe('the list menu', () => {
  it('with one list, delete is disabled with the note about the only list', () => {
    const { delete: remove } = items(3, 1);
    expect([remove.disabled, remove.note, remove.label]).toEqual([
      true,
      'This is your only list — a track has to live in one.',
      'Delete list and its 3 tracks',
    ]);
  });

  it('an empty list offers Focus and Export disabled with their notes, and a plain delete', () => {
    const menu = items(0, 2);
    expect([menu.focus.disabled, menu.focus.note]).toEqual([true, 'Nothing in it to work through yet.']);
    expect([menu.export.disabled, menu.export.note]).toEqual([true, 'The list is empty.']);
    expect([menu.delete.label, menu.delete.disabled, menu.delete.note]).toEqual(['Delete list', false, undefined]);
  });

  it('a list with tracks warns that they go too; an archived list comes back out', () => {
    expect(items(1, 2).delete).toMatchObject({ label: 'Delete list and its 1 track', note: 'The tracks in it are deleted too.' });
    expect(items(1, 2, true).unarchive?.label).toBe('Move out of Archive');
    expect(items(1, 2).archive?.note).toBe('Tucks it away — the tracks stay put');
  });
});

describe('the list menu’s counts', () => {
  it.each([
    ['nothing selected: no move item', 0, undefined],
    ['one selected', 1, 'Move 1 selected here'],
    ['several selected', 4, 'Move 4 selected here'],
  ])('%s', (_, selectedCount, label) => {
    const menu = items(2, 2, false, { selectedCount });
    expect(menu['move-here']?.label).toBe(label);
    if (label) expect(Object.keys(menu).indexOf('move-here')).toBe(Object.keys(menu).indexOf('edit') + 1);
  });

  it('names every track that deleting takes, the unfiled ones of the default list and in-progress ones too', () => {
    expect(items(150, 2, false, { deleteCount: 174 }).delete).toMatchObject({ label: 'Delete list and its 174 tracks', note: 'The tracks in it are deleted too.' });
    // No catalogue track, but one on the board: it goes too.
    expect(items(0, 2, false, { deleteCount: 1 }).delete.label).toBe('Delete list and its 1 track');
  });
});

describe('moving a list', () => {
  const lists = [list('c', 5), list('a', 1), list('b', 3)];
  it.each([
    ['c', 'a', ['c', 'a', 'b']],
    ['a', 'c', ['b', 'c', 'a']],
    ['b', 'b', null],
    ['x', 'a', null],
  ])('%s onto %s', (dragged, onto, order) => {
    const moved = movedList(lists, dragged, onto);
    expect(moved?.map((l) => l.id) ?? null).toEqual(order);
    if (moved) expect(moved.map((l) => l.sortOrder)).toEqual([1, 2, 3]);
  });
});
