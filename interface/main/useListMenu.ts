// The sidebar's menu of a list: add a track there, edit, move the selection
// there, open it in Focus, export, archive and delete.
import type { MouseEvent } from 'react';
import { listColorOf } from '../fields/listColours';
import { useContextMenu } from '../kit/ContextMenu';
import type { CatalogList, CatalogTrack } from '../store/catalog/catalogTypes';
import type { MainDialogs } from '../window/dialogs';
import type { MainView, ActiveList } from '../window/shownView';
import type { TrackOperations, ViewCommands } from '../window/windowCommands';
import { deletedWithListCount } from './derived';
import { archiveList, type ListChangeWindow } from './listChanges';
import { listMenuItems } from './sidebar/listMenu';

export interface ListMenuWindow {
  view: MainView;
  activeList: ActiveList;
  lists: readonly CatalogList[];
  tracks: readonly CatalogTrack[];
  /** Catalogue tracks per list. */
  counts: ReadonlyMap<string, number>;
  dialogs: MainDialogs;
  operations: TrackOperations;
  viewCommands(): ViewCommands | null;
  focusListInSide(listId: string): void;
  exportList(listId: string): void;
  listChanges: ListChangeWindow;
}

/** Opens the menu of the list at the pointer. */
export function useListMenu(win: ListMenuWindow): (list: CatalogList, event: MouseEvent) => void {
  const openMenu = useContextMenu();
  return (list, event) => {
    const count = win.counts.get(list.id) ?? 0;
    const selected = win.view === 'lib' && win.activeList === list.id ? [] : (win.viewCommands()?.selectedTrackIds?.() ?? []);
    openMenu(event, {
      items: listMenuItems(
        { list, count, deleteCount: deletedWithListCount(win.tracks, list.id), selectedCount: selected.length, listCount: win.lists.length },
        {
          addTrackHere: () => win.dialogs.show('addTrack', { fromLibrary: win.view === 'lib', listId: list.id }),
          edit: () => win.dialogs.show('listEditor', { listId: list.id, color: listColorOf(win.lists)(list.id) }),
          moveSelectedHere: () => {
            win.viewCommands()?.clearSelection?.();
            void win.operations.moveTracksToList(selected, list.id);
          },
          openInFocus: () => win.focusListInSide(list.id),
          exportList: () => win.exportList(list.id),
          setArchived: (archived) => void archiveList(win.listChanges, list.id, archived),
          deleteList: () => win.dialogs.show('deleteList', { listId: list.id }),
        },
      ),
    });
  };
}
