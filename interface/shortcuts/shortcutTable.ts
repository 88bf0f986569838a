// The one table of keyboard commands: id, label, default keys, group and
// whether the command works while the user types in a field. Combos are
// modifier glyphs in the order ⌃ ⌥ ⇧ ⌘ and one key name ("⇧⌘Z").
import { translate } from '../i18n';
import { usesCtrlKeys } from '../shell/platform';

export type ShortcutGroup = 'Go to' | 'Window' | 'Tracks' | 'In progress' | 'Catalog' | 'Player';

export interface ShortcutCommand {
  id: string;
  label: string;
  /** The default combo, or null for a command without keys. */
  defaultKeys: string | null;
  group: ShortcutGroup;
  typing: boolean;
}

type Row = [id: string, label: string, mac: string | null, ctrl: string | null | undefined, group: ShortcutGroup, typing: boolean];

// "ctrl" replaces the default where Ctrl plays Command's part (undefined: the same keys).
const ROWS: readonly Row[] = [
  ['new-track', 'Add track', '⌘N', undefined, 'Go to', true],
  ['find', 'Search tracks', '⌘F', undefined, 'Go to', true],
  ['settings', 'Settings', '⌘,', undefined, 'Go to', true],
  ['in-progress', 'In progress', '⌘1', undefined, 'Go to', true],
  ['full-catalog', 'Full catalog', '⌘2', undefined, 'Go to', true],
  ['insights', 'Insights', '⌘3', undefined, 'Go to', true],
  ['duplicates', 'Duplicate names', null, undefined, 'Go to', true],
  ['sidebar-tab', 'Sidebar — open and put away', 'Tab', undefined, 'Window', false],
  ['panel-tab', 'Track panel — open and put away', '⇧Tab', undefined, 'Window', false],
  ['sidebar', 'Collapse sidebar', '⌘\\', undefined, 'Window', true],
  ['panel', 'Details panel', '⌘.', undefined, 'Window', true],
  ['columns', 'Columns', null, undefined, 'Window', true],
  ['focus-window', 'Focus window', null, undefined, 'Window', true],
  ['fill-window', 'Fill window', null, undefined, 'Window', true],
  ['zoom-in', 'Interface bigger', '⌘=', undefined, 'Window', true],
  ['zoom-out', 'Interface smaller', '⌘-', undefined, 'Window', true],
  ['zoom-reset', 'Interface actual size', '⌘0', undefined, 'Window', true],
  ['select-all', 'Select all visible', '⌘A', undefined, 'Tracks', false],
  ['duplicate', 'Duplicate track', '⌘D', undefined, 'Tracks', false],
  ['delete', 'Delete track', '⌘⌫', undefined, 'Tracks', false],
  ['stage-next', 'Move to next stage', '⌃⌘→', '⇧⌘→', 'In progress', false],
  ['stage-prev', 'Move to previous stage', '⌃⌘←', '⇧⌘←', 'In progress', false],
  ['card-up', 'Move up', '⌃⌘↑', '⇧⌘↑', 'In progress', false],
  ['card-down', 'Move down', '⌃⌘↓', '⇧⌘↓', 'In progress', false],
  ['undo', 'Undo', '⌘Z', undefined, 'Tracks', true],
  ['redo', 'Redo', '⇧⌘Z', undefined, 'Tracks', true],
  ['new-list', 'New list', null, undefined, 'Catalog', true],
  ['import', 'Import spreadsheet', null, undefined, 'Catalog', true],
  ['add-folder', 'Add tracks from folder', null, undefined, 'Catalog', true],
  ['export', 'Export', null, undefined, 'Catalog', true],
  ['backup', 'Back up now', null, undefined, 'Catalog', true],
  ['play-pause', 'Play and pause', 'Space', undefined, 'Player', false],
  ['seek-back', 'Back 5 seconds', '←', undefined, 'Player', false],
  ['seek-forward', 'Forward 5 seconds', '→', undefined, 'Player', false],
  ['next-version', 'Next version', '⌥↓', undefined, 'Player', false],
  ['prev-version', 'Previous version', '⌥↑', undefined, 'Player', false],
  ['next-track', 'Next track', '⌘↓', undefined, 'Player', false],
  ['prev-track', 'Previous track', '⌘↑', undefined, 'Player', false],
  ['hide-player', 'Hide and show the player', '⌥⌘P', undefined, 'Player', true],
];

/** The table for one key branch; labels translated as it is built. */
export function shortcutTableFor(ctrlKeys: boolean): ShortcutCommand[] {
  return ROWS.map(([id, label, mac, ctrl, group, typing]) => ({
    id,
    label: translate(label),
    defaultKeys: ctrlKeys && ctrl !== undefined ? ctrl : mac,
    group,
    typing,
  }));
}

/** The table of this platform. */
export const shortcutTable: readonly ShortcutCommand[] = shortcutTableFor(usesCtrlKeys);

export const shortcutIds: ReadonlySet<string> = new Set(ROWS.map(([id]) => id));

export function shortcutCommand(id: string): ShortcutCommand | undefined {
  return shortcutTable.find((command) => command.id === id);
}
