// The one object of actions that the key handler and the native menu call, built from what the window does.
import services from '../../configuration/services.json';
import { translate } from '../i18n';
import { callCommand } from '../shell/host';
import type { ViewCommands } from '../window/windowCommands';
import { keyJustRan } from '../shortcuts/keyGuard';
import type { ShellCommands } from '../window/shellCommands';

/** The action of each command id of the shortcut table. */
export const actionOfCommand: Readonly<Record<string, keyof ShellCommands>> = {
  'new-track': 'newTrack',
  find: 'find',
  settings: 'settings',
  'in-progress': 'inProgress',
  'full-catalog': 'fullCatalog',
  insights: 'insights',
  duplicates: 'duplicates',
  sidebar: 'toggleSidebar',
  panel: 'togglePanel',
  columns: 'columns',
  'focus-window': 'focusWindow',
  'fill-window': 'fillWindow',
  'zoom-in': 'zoomIn',
  'zoom-out': 'zoomOut',
  'zoom-reset': 'zoomReset',
  duplicate: 'duplicate',
  delete: 'deleteTracks',
  'stage-next': 'stageNext',
  'stage-prev': 'stagePrev',
  'card-up': 'cardUp',
  'card-down': 'cardDown',
  undo: 'undo',
  redo: 'redo',
  'new-list': 'newList',
  import: 'importFile',
  'add-folder': 'addFolder',
  export: 'exportAll',
  backup: 'backupNow',
  'hide-player': 'togglePlayer',
};

export type BoardMove = 'stage-next' | 'stage-prev' | 'card-up' | 'card-down';

export interface ShellCommandDeps {
  openSettings(tab?: string, linkRequest?: boolean): void;
  undo(): void;
  redo(): void;
  newTrack(): void;
  newList(): void;
  startSpreadsheetImport(): void;
  startFolderScan(): void;
  openExport(): void;
  backUp(): void;
  viewCommands(): ViewCommands | null;
  openBoard(): void;
  openInsights(): void;
  openFullCatalog(): void;
  openDuplicates(): void;
  toggleRail(): void;
  narrow(): boolean;
  togglePanel(): void;
  togglePlayer(): void;
  toggleSideWindow(mode: 'focus' | 'fill'): void;
  zoomBy(steps: number): void;
  zoomReset(): void;
  boardMove(move: BoardMove): void;
  flash(message: string): void;
}

export function createShellCommands(deps: ShellCommandDeps): ShellCommands {
  const viewCommand = (name: 'duplicate' | 'deleteTracks' | 'find' | 'columns') => () => {
    const handler = deps.viewCommands()?.[name];
    if (handler) handler();
    else deps.flash(translate('Open the catalog first.'));
  };
  // The menu calls these directly: a key the window has just run them for wins.
  const guarded = (id: string, action: () => void) => () => {
    if (!keyJustRan(id)) action();
  };
  const move = (id: BoardMove) => guarded(id, () => deps.boardMove(id));
  return {
    settings: () => deps.openSettings(),
    undo: guarded('undo', () => deps.undo()),
    redo: guarded('redo', () => deps.redo()),
    newTrack: deps.newTrack,
    newList: deps.newList,
    importFile: deps.startSpreadsheetImport,
    addFolder: deps.startFolderScan,
    linkFiles: () => deps.openSettings('files', true),
    exportAll: deps.openExport,
    backupNow: deps.backUp,
    duplicate: viewCommand('duplicate'),
    deleteTracks: viewCommand('deleteTracks'),
    find: viewCommand('find'),
    columns: viewCommand('columns'),
    inProgress: deps.openBoard,
    insights: deps.openInsights,
    fullCatalog: deps.openFullCatalog,
    duplicates: deps.openDuplicates,
    toggleSidebar: () => {
      if (deps.narrow()) deps.flash(translate('Window is too narrow — the sidebar stays collapsed.'));
      else deps.toggleRail();
    },
    togglePanel: deps.togglePanel,
    togglePlayer: deps.togglePlayer,
    focusWindow: () => deps.toggleSideWindow('focus'),
    fillWindow: () => deps.toggleSideWindow('fill'),
    zoomIn: () => deps.zoomBy(1),
    zoomOut: () => deps.zoomBy(-1),
    zoomReset: deps.zoomReset,
    stageNext: move('stage-next'),
    stagePrev: move('stage-prev'),
    cardUp: move('card-up'),
    cardDown: move('card-down'),
    website: () => {
      callCommand('plugin:opener|open_url', { url: services.website }).catch((error: unknown) =>
        deps.flash(translate('Couldn’t open the site — {error}', { error: String(error) })),
      );
    },
  };
}
