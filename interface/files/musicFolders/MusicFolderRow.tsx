// One music folder in the Files tab: its trail, why it can't be read, its
// tracks, its state dot and its buttons.
import { locationTrail } from '../../card/files/locationTrails';
import { translate } from '../../i18n';
import type { MusicFolder } from '../../store/files/places';
import { folderDisplayName } from '../../card/files/locationTrails';
import { removeLabel, rowCountText, stateLabel } from './musicFoldersText';
import type { FolderRow } from './readMusicFolders';

const SEPARATOR = ' › ';

export interface MusicFolderRowProps {
  row: FolderRow;
  folders: readonly MusicFolder[];
  toLink: number;
  sameName: boolean;
  copyOf: MusicFolder | null;
  /** Shown when the folder's gone group is not the one the status card offers. */
  onLocate?(): void;
  onNotACopy(): void;
  onRemove(button: HTMLButtonElement): void;
}

function hintsOf(row: FolderRow, copyOf: MusicFolder | null): string[] {
  if (row.state === 'off') {
    const drive = row.folder.volumeName;
    return [translate('Drive not connected.'), drive ? translate('Connect “{name}” to check it.', { name: drive }) : translate('Connect “the drive” to check it.')];
  }
  if (row.state === 'gone') {
    const above = row.goneRoot !== null && row.goneRoot !== row.folder.path;
    return [
      translate('Folder not found.'),
      above ? translate('The folder above it, “{name}”, was moved or renamed.', { name: folderDisplayName(row.goneRoot!) }) : translate('It was moved or renamed.'),
    ];
  }
  if (copyOf) return [translate('A copy of “{name}”. Nothing is linked to it.', { name: folderDisplayName(copyOf.path) })];
  return [];
}

export function MusicFolderRow({ row, folders, toLink, sameName, copyOf, onLocate, onNotACopy, onRemove }: MusicFolderRowProps) {
  const path = row.folder.path;
  const segments = locationTrail(path, folders).split(SEPARATOR);
  const leaf = segments.pop() ?? path;
  const hints = hintsOf(row, copyOf);
  const count = rowCountText(row.tracks, toLink, row.state === 'here', copyOf !== null);
  const label = stateLabel(row.state);
  return (
    <li className={`folders-row is-${row.state}`} data-path={path}>
      <svg className="pq-icon folders-row-icon" viewBox="0 0 16 16" aria-hidden="true">
        <path d="M1.5 4.5v8h13v-7H7.5L6 4H1.5zM1.5 6.5h13" />
      </svg>
      <div className="folders-row-text">
        <div className="folders-row-trail" data-tip={path}>
          {segments.length > 0 && <span className="folders-row-head">{segments.join(SEPARATOR) + SEPARATOR}</span>}
          <span className="folders-row-leaf">{leaf}</span>
        </div>
        {hints.map((hint) => (
          <div key={hint} className="folders-row-hint">
            {hint}
          </div>
        ))}
      </div>
      {onLocate && (
        <button type="button" className="kit-button folders-small" onClick={onLocate}>
          {translate('Locate…')}
        </button>
      )}
      {copyOf && (
        <button type="button" className="kit-button folders-small" onClick={onNotACopy}>
          {translate('Not a copy')}
        </button>
      )}
      <span className="folders-row-count">{count}</span>
      <span className={`folders-row-dot is-${row.state}`} data-tip={label}>
        <span className="visually-hidden">{label}</span>
      </span>
      <button
        type="button"
        className="kit-icon-button folders-row-remove"
        aria-label={removeLabel(row.name, path, sameName)}
        data-tip={translate('Remove from music folders. Your files are not touched.')}
        onClick={(event) => onRemove(event.currentTarget)}
      >
        <svg className="pq-icon" viewBox="0 0 16 16" aria-hidden="true">
          <path d="M4 4l8 8M12 4l-8 8" />
        </svg>
      </button>
    </li>
  );
}
