// Opening the export dialog with what the shown view reports: its tracks,
// the given selection or the view's own, its title and whether it is narrowed.
import type { DialogArguments, MainDialogs } from '../window/dialogs';
import type { ViewCommands } from '../window/windowCommands';

export interface ExportRequest {
  scope: DialogArguments['export']['scope'];
  /** The tracks to export as the selection; the view's ticked tracks when absent. */
  selectedIds?: readonly string[];
  listIds?: readonly string[];
}

export function openExport(dialogs: MainDialogs, view: ViewCommands | null, viewTitle: string, request: ExportRequest): void {
  dialogs.show('export', {
    scope: request.scope,
    listIds: [...(request.listIds ?? [])],
    viewIds: view?.shownTrackIds?.() ?? null,
    selectionIds: [...(request.selectedIds ?? view?.selectedTrackIds?.() ?? [])],
    viewLabel: viewTitle,
    viewFiltered: view?.filtered?.() ?? false,
  });
}
