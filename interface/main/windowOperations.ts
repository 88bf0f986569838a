// The track and list operations the window runs for its views, the sidebar
// and the card, each over what the window knows at the moment it runs.
import { translate } from '../i18n';
import type { MainDialogs } from '../window/dialogs';
import type { ActiveList, MainView } from '../window/shownView';
import type { TrackOperations, ViewCommands } from '../window/windowCommands';
import { clearCatalog } from './clearCatalog';
import { openExport } from './openExport';
import { deleteListWithTracks, deleteTracksWithUndo, duplicateTracks, moveTracksToList, type TrackOperationsWindow } from './trackOperations';

export interface OperationsHost extends TrackOperationsWindow {
  dialogs: MainDialogs;
  /** The shown view's commands, for an export of its selection. */
  viewCommands(): ViewCommands | null;
  viewTitle(): string;
  /** Leaves the Library's list when it is this one. */
  leaveList(listId: string): void;
  /** The Library of all tracks, without closing any dialog. */
  showAllTracksView(): void;
  openView(view: MainView, list?: ActiveList): void;
}

/** The operations; each writes through the functions it calls, whose failures it tells as they do. */
export function trackOperationsOf(host: OperationsHost): TrackOperations {
  const { dialogs } = host;
  return {
    deleteTracks: (ids) => deleteTracksWithUndo(host, ids),
    duplicateTracks: (ids) => duplicateTracks(host, ids),
    moveTracksToList: (ids, listId) => moveTracksToList(host, ids, listId),
    exportTracks: (ids) => openExport(dialogs, host.viewCommands(), host.viewTitle(), { scope: 'selection', selectedIds: ids }),
    deleteList: (listId, name, trackIds) => {
      dialogs.close('deleteList');
      return deleteListWithTracks(host, { listId, name, trackIds, leaveList: () => host.leaveList(listId) });
    },
    clearCatalog: (scope) =>
      clearCatalog(
        {
          db: host.db,
          flash: host.flash,
          reload: host.reload,
          closeDialog: () => dialogs.close('clearCatalog'),
          showFreshLibrary: () => {
            dialogs.close('settings');
            host.setSelectedTrack(null);
            host.showAllTracksView();
          },
          openSetup: () => dialogs.show('setup', { step: 1 }),
        },
        scope,
      ),
    async listSaved(listId, name, created) {
      await host.reload();
      dialogs.close('listEditor');
      if (created) host.openView('lib', listId);
      host.flash(created ? translate('List "{name}" created.', { name }) : translate('List "{name}" updated.', { name }));
    },
  };
}
