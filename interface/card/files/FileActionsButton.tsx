// The Files zone's "…" button and its menu of file actions.
import { translate } from '../../i18n';
import { useContextMenu } from '../../kit/ContextMenu';
import { SEPARATOR, type MenuItem } from '../../kit/menuItems';
import type { TrackVersionRow } from '../../store/files/trackFiles';

export interface FileActionsCallbacks {
  copyLengths(): void;
  rescan(): void;
  chooseProject(): void;
  pickFolder(): void;
  setKind(rowId: string, kind: 'version' | 'stem'): void;
  detach(): void;
}

export interface FileActionsButtonProps {
  lengths: string;
  busy: boolean;
  /** The versions' drive is not connected. */
  off: boolean;
  canRescan: boolean;
  versions: readonly { row: TrackVersionRow; label: string }[];
  stems: readonly TrackVersionRow[];
  callbacks: FileActionsCallbacks;
}

/** The menu's items, in order, with their disabled notes. */
export function fileActionItems({ lengths, busy, off, canRescan, versions, stems, callbacks }: FileActionsButtonProps): MenuItem[] {
  const rescanNote = off ? translate('Connect the drive first.') : !canRescan ? translate('Nothing to rescan: no versions folder.') : undefined;
  return [
    { id: 'copy-lengths', label: translate('Copy lengths'), disabled: lengths.trim() === '', note: lengths.trim() === '' ? translate('No lengths yet.') : undefined, onSelect: callbacks.copyLengths },
    SEPARATOR,
    {
      id: 'rescan',
      label: busy ? translate('Reading the folder…') : translate('Rescan the folders'),
      disabled: off || busy || !canRescan,
      note: rescanNote,
      onSelect: callbacks.rescan,
    },
    { id: 'project', label: translate('Choose project file…'), disabled: busy, onSelect: callbacks.chooseProject },
    { id: 'folder', label: translate('Choose versions folder…'), disabled: busy, onSelect: callbacks.pickFolder },
    SEPARATOR,
    {
      id: 'to-stems',
      label: translate('Move to stems'),
      disabled: versions.length === 0,
      note: versions.length === 0 ? translate('No versions to move.') : undefined,
      items: versions.map(({ row, label }) => ({
        id: `to-stems:${row.id}`,
        label,
        note: row.file && !label.includes(row.file) ? row.file : undefined,
        onSelect: () => callbacks.setKind(row.id, 'stem'),
      })),
    },
    {
      id: 'to-versions',
      label: translate('Move to versions'),
      disabled: stems.length === 0,
      note: stems.length === 0 ? translate('No stems to move.') : undefined,
      items: stems.map((row) => ({ id: `to-versions:${row.id}`, label: row.file || row.label || translate('File'), onSelect: () => callbacks.setKind(row.id, 'version') })),
    },
    SEPARATOR,
    { id: 'detach', label: translate('Detach files'), danger: true, disabled: busy, onSelect: callbacks.detach },
  ];
}

export function FileActionsButton(props: FileActionsButtonProps) {
  const openMenu = useContextMenu();
  return (
    <button
      type="button"
      className="kit-icon-button files-actions"
      data-tip={translate('File actions')}
      aria-label={translate('File actions')}
      aria-haspopup="menu"
      onClick={(event) => {
        const box = event.currentTarget.getBoundingClientRect();
        openMenu(
          { clientX: box.right, clientY: box.bottom + 4 },
          { items: fileActionItems(props), alignEnd: true, opener: event.currentTarget },
        );
      }}
    >
      …
    </button>
  );
}
