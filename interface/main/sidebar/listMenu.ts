// The menu of a list row: add, edit, move the selection here, focus, export, archive and delete.
import { translate, translatePlural } from '../../i18n';
import { SEPARATOR, type MenuItem } from '../../kit/menuItems';
import type { CatalogList } from '../../store/catalog/catalogTypes';

export interface ListMenuActions {
  addTrackHere(): void;
  edit(): void;
  moveSelectedHere(): void;
  openInFocus(): void;
  exportList(): void;
  setArchived(archived: boolean): void;
  deleteList(): void;
}

export interface ListMenuFacts {
  list: CatalogList;
  /** Catalogue tracks in the list. */
  count: number;
  /** The tracks deleting the list deletes: every stage, and the unfiled ones with the default list. */
  deleteCount: number;
  /** Tracks selected in the view, none when this list is the one shown. */
  selectedCount: number;
  /** All lists, archived ones included. */
  listCount: number;
}

export function listMenuItems({ list, count, deleteCount, selectedCount, listCount }: ListMenuFacts, actions: ListMenuActions): MenuItem[] {
  const empty = count === 0;
  const onlyList = listCount <= 1;
  const moveHere: MenuItem[] =
    selectedCount > 0 ? [{ id: 'move-here', label: translate('Move {n} selected here', { n: selectedCount }), onSelect: actions.moveSelectedHere }] : [];
  return [
    { id: 'add-here', label: translate('Add track here'), onSelect: actions.addTrackHere },
    { id: 'edit', label: translate('Edit list…'), note: translate('Rename it and pick its platforms'), onSelect: actions.edit },
    ...moveHere,
    {
      id: 'focus',
      label: translate('Open in Focus window'),
      disabled: empty,
      note: empty ? translate('Nothing in it to work through yet.') : undefined,
      onSelect: actions.openInFocus,
    },
    {
      id: 'export',
      label: translate('Export list…'),
      disabled: empty,
      note: empty ? translate('The list is empty.') : undefined,
      onSelect: actions.exportList,
    },
    list.archived
      ? { id: 'unarchive', label: translate('Move out of Archive'), onSelect: () => actions.setArchived(false) }
      : { id: 'archive', label: translate('Archive list'), note: translate('Tucks it away — the tracks stay put'), onSelect: () => actions.setArchived(true) },
    SEPARATOR,
    {
      id: 'delete',
      label: deleteCount === 0 ? translate('Delete list') : translatePlural(deleteCount, 'Delete list and its {n} track', 'Delete list and its {n} tracks'),
      danger: true,
      disabled: onlyList,
      note: onlyList
        ? translate('This is your only list — a track has to live in one.')
        : deleteCount === 0
          ? undefined
          : translate('The tracks in it are deleted too.'),
      onSelect: actions.deleteList,
    },
  ];
}
