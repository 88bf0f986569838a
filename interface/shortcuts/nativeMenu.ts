// The application's native menu, built once by the main window from the
// command object, its accelerators kept in step with the bindings, typing
// and recording, and the board moves enabled only on the board.
import app from '../../configuration/app.json';
import services from '../../configuration/services.json';
import { translate } from '../i18n';
import { acceleratorText } from '../kit/keyText';
import { callCommand, listenEvent } from '../shell/host';
import { throttleByKey } from '../shell/throttle';
import type { ShellCommands } from '../window/shellCommands';
import { bindingOf, isRecordingShortcut } from './bindings';
import { shortcutCommand } from './shortcutTable';

/** A menu item running one of the commands; `command` names its keys. */
interface CommandEntry {
  id: string;
  text: string;
  action: keyof ShellCommands;
  command?: string;
}
/** A system item; `text` where the system's own is not what the menu shows. */
interface SystemEntry {
  system: string;
  text?: string;
}
type Entry = CommandEntry | SystemEntry | '—';

interface MenuSpec {
  title: string;
  items: Entry[];
  role?: 'Window' | 'Help';
}

const APP_NAME = 'quillmar';

const command = (id: string, text: string, action: keyof ShellCommands): CommandEntry => ({ id, text, action, command: id });

// Titles and texts in English; each is translated as the menu is built.
const MENUS: readonly MenuSpec[] = [
  {
    title: APP_NAME,
    items: [
      { system: 'About', text: 'About quillmar' },
      '—',
      command('settings', 'Settings…', 'settings'),
      '—',
      { system: 'Services' },
      '—',
      { system: 'Hide', text: 'Hide quillmar' },
      { system: 'HideOthers', text: 'Hide Others' },
      { system: 'ShowAll', text: 'Show All' },
      '—',
      { system: 'Quit', text: 'Quit quillmar' },
    ],
  },
  {
    title: 'File',
    items: [
      command('new-track', 'New Track', 'newTrack'),
      command('new-list', 'New List…', 'newList'),
      '—',
      command('import', 'Import Spreadsheet…', 'importFile'),
      command('add-folder', 'Add Tracks from Folder…', 'addFolder'),
      { id: 'link-files', text: 'Link Files…', action: 'linkFiles' },
      command('export', 'Export…', 'exportAll'),
      '—',
      command('backup', 'Back Up Now', 'backupNow'),
      '—',
      { system: 'CloseWindow', text: 'Close Window' },
    ],
  },
  {
    title: 'Edit',
    items: [
      command('undo', 'Undo', 'undo'),
      command('redo', 'Redo', 'redo'),
      '—',
      { system: 'Cut', text: 'Cut' },
      { system: 'Copy', text: 'Copy' },
      { system: 'Paste', text: 'Paste' },
      { system: 'SelectAll', text: 'Select All' },
      '—',
      command('duplicate', 'Duplicate Track', 'duplicate'),
      command('delete', 'Delete Track', 'deleteTracks'),
      '—',
      command('stage-next', 'Move to Next Stage', 'stageNext'),
      command('stage-prev', 'Move to Previous Stage', 'stagePrev'),
      command('card-up', 'Move Up', 'cardUp'),
      command('card-down', 'Move Down', 'cardDown'),
      '—',
      command('find', 'Find', 'find'),
    ],
  },
  {
    title: 'View',
    items: [
      command('in-progress', 'In Progress', 'inProgress'),
      command('full-catalog', 'Full Catalog', 'fullCatalog'),
      command('insights', 'Insights', 'insights'),
      command('duplicates', 'Duplicates…', 'duplicates'),
      '—',
      command('sidebar', 'Toggle Sidebar', 'toggleSidebar'),
      command('panel', 'Toggle Track Panel', 'togglePanel'),
      command('hide-player', 'Toggle Player', 'togglePlayer'),
      command('columns', 'Columns…', 'columns'),
      '—',
      command('focus-window', 'Focus Window', 'focusWindow'),
      command('fill-window', 'Fill Window', 'fillWindow'),
      '—',
      command('zoom-in', 'Bigger', 'zoomIn'),
      command('zoom-out', 'Smaller', 'zoomOut'),
      command('zoom-reset', 'Actual Size', 'zoomReset'),
      '—',
      { system: 'Fullscreen', text: 'Enter Full Screen' },
    ],
  },
  {
    title: 'Window',
    role: 'Window',
    items: [{ system: 'Minimize', text: 'Minimize' }, { system: 'Maximize', text: 'Zoom' }, '—', { system: 'BringAllToFront', text: 'Bring All to Front' }],
  },
  {
    title: 'Help',
    role: 'Help',
    items: [{ id: 'website', text: 'quillmar Website', action: 'website' }],
  },
];

/** The command ids of the menu, in menu order. */
export const menuCommandIds: readonly string[] = MENUS.flatMap((menu) =>
  menu.items.flatMap((entry) => (typeof entry === 'object' && 'command' in entry && entry.command ? [entry.command] : [])),
);

// The command object guards these itself; the rest wait out a repeat.
const UNTHROTTLED = new Set(['undo', 'redo', 'stage-next', 'stage-prev', 'card-up', 'card-down']);
const BOARD_MOVES = ['stage-next', 'stage-prev', 'card-up', 'card-down'] as const;

/**
 * The accelerator a command's item shows, or null: none while a combo is
 * recorded and none while typing for a command that does not work then.
 * A single key shows too: the window hands the menu only keys the page left.
 */
export function menuAccelerator(id: string, situation: { recording: boolean; typing: boolean }): string | null {
  const combo = bindingOf(id);
  if (!combo || situation.recording) return null;
  if (situation.typing && !shortcutCommand(id)?.typing) return null;
  return acceleratorText(combo);
}

/** Whether focus on this element counts as typing for the menu. */
export const TYPING_SELECTOR =
  'input:not([type="checkbox"]):not([type="radio"]):not([type="range"]), textarea, [contenteditable=""], [contenteditable="true"], [data-todo-row]';

export interface BoardMoveFlags {
  next: boolean;
  prev: boolean;
  card: boolean;
}

export interface NativeMenu {
  setTyping(on: boolean): void;
  /** Recomputes every accelerator; only changed ones go to the host. */
  refresh(): void;
  /** The board's move flags while the board is shown, else null. */
  setBoardMoves(flags: BoardMoveFlags | null): void;
  /** The bar's resource id, for what reads the menu back. */
  readonly rid: number;
  dispose(): void;
}

async function make(kind: string, options: Record<string, unknown>): Promise<number> {
  const made = await callCommand<{ rid: number }>('plugin:menu|new', { kind, options });
  return made.rid;
}

/** Builds the menu, sets it as the application's and answers its controls. */
export async function buildNativeMenu(commands: () => ShellCommands): Promise<NativeMenu> {
  const version = await callCommand<string>('plugin:app|version');
  const commandItems = new Map<string, number>();
  const shown = new Map<string, string | null>();
  const enabled = new Map<string, boolean>();
  const actions = new Map<string, keyof ShellCommands>();
  let typing = false;

  const makeEntry = async (entry: Entry): Promise<number> => {
    if (entry === '—') return make('Predefined', { item: 'Separator' });
    if ('system' in entry) {
      const about = entry.system === 'About' ? { name: APP_NAME, version, maker: app.publisher, website: services.website } : undefined;
      return make('Predefined', { item: entry.system, text: entry.text && translate(entry.text), about });
    }
    actions.set(entry.id, entry.action);
    const accelerator = entry.command ? menuAccelerator(entry.command, { recording: isRecordingShortcut(), typing }) : null;
    // The board moves start off: they come on only while the board shows.
    const boardMove = (BOARD_MOVES as readonly string[]).includes(entry.id);
    const rid = await make('MenuItem', { id: entry.id, text: translate(entry.text), accelerator, enabled: !boardMove });
    if (boardMove) enabled.set(entry.id, false);
    if (entry.command) {
      commandItems.set(entry.command, rid);
      shown.set(entry.command, accelerator);
    }
    return rid;
  };

  const submenus: number[] = [];
  for (const menu of MENUS) {
    const items: number[] = [];
    for (const entry of menu.items) items.push(await makeEntry(entry));
    const title = menu.title === APP_NAME ? APP_NAME : translate(menu.title);
    const rid = await make('Submenu', { text: title, items });
    if (menu.role === 'Window') await callCommand('plugin:menu|set_as_windows_menu_for_nsapp', { rid });
    if (menu.role === 'Help') await callCommand('plugin:menu|set_as_help_menu_for_nsapp', { rid });
    submenus.push(rid);
  }
  const bar = await make('Menu', { items: submenus });
  await callCommand('plugin:menu|set_as_app_menu', { rid: bar });

  const stopClicks = await listenEvent<{ id: string }>('menu-click', ({ payload }) => {
    const name = actions.get(payload.id);
    if (!name) return;
    const run = () => commands()[name]();
    if (UNTHROTTLED.has(payload.id)) run();
    else throttleByKey(payload.id, run);
  });

  const report = (error: unknown) => console.warn('menu:', error);
  const refresh = () => {
    const recording = isRecordingShortcut();
    for (const [id, rid] of commandItems) {
      const accelerator = menuAccelerator(id, { recording, typing });
      if (shown.get(id) === accelerator) continue;
      shown.set(id, accelerator);
      callCommand('plugin:menu|set_accelerator', { rid, accelerator }).catch(report);
    }
  };

  return {
    rid: bar,
    setTyping(on) {
      if (on === typing) return;
      typing = on;
      refresh();
    },
    refresh,
    setBoardMoves(flags) {
      const want: Record<(typeof BOARD_MOVES)[number], boolean> = {
        'stage-next': !!flags?.next,
        'stage-prev': !!flags?.prev,
        'card-up': !!flags?.card,
        'card-down': !!flags?.card,
      };
      for (const id of BOARD_MOVES) {
        const rid = commandItems.get(id);
        if (rid === undefined || enabled.get(id) === want[id]) continue;
        enabled.set(id, want[id]);
        callCommand('plugin:menu|set_enabled', { rid, enabled: want[id] }).catch(report);
      }
    },
    dispose: stopClicks,
  };
}
