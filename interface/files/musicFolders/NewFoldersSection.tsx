// "New in your music folders": folders with audio but no track, newest first,
// each to add as a track in progress or to hide.
import { useState } from 'react';
import { distinctLocationTrails } from '../../card/files/locationTrails';
import { translate, translatePlural } from '../../i18n';
import { baseName, isPathWithin, parentDir } from '../../scan/paths';
import { nameKey } from '../../scan/words';
import type { MusicFolder } from '../../store/files/places';
import type { NewFolder } from './readMusicFolders';

const SHOWN = 5;

/** The folder itself, or the nearest one above it (below its music folder) whose name holds the title. */
function shownFolder(entry: NewFolder): string {
  const key = nameKey(entry.title);
  for (let at = entry.folder; at !== entry.placePath && isPathWithin(at, entry.placePath); at = parentDir(at)) {
    if (nameKey(baseName(at)).includes(key)) return at;
  }
  return entry.folder;
}

export interface NewFoldersSectionProps {
  fresh: number;
  entries: readonly NewFolder[];
  folders: readonly MusicFolder[];
  busy: string | null;
  onReview(): void;
  onAdd(entry: NewFolder): void;
  onHide(entry: NewFolder): void;
}

export function NewFoldersSection({ fresh, entries, folders, busy, onReview, onAdd, onHide }: NewFoldersSectionProps) {
  const [open, setOpen] = useState(false);
  const listed = open ? entries.slice(0, SHOWN) : [];
  const hints = distinctLocationTrails(listed.map(shownFolder), folders);
  return (
    <section className="settings-section" aria-labelledby="folders-new-title">
      <h3 className="settings-section-title" id="folders-new-title">
        {translate('New in your music folders')}
      </h3>
      <p className="settings-hint">{translatePlural(fresh, '{n} folder has audio but no track in your catalog.', '{n} folders have audio but no track in your catalog.')}</p>
      {/* The review leads to every one of them, also when all are older than their music folder and none is listed. */}
      <div className="settings-buttons">
        {entries.length > 0 && (
          <button type="button" className="kit-button folders-small" aria-expanded={open} onClick={() => setOpen(!open)}>
            {open ? translate('Show less') : translatePlural(Math.min(SHOWN, entries.length), 'Show the newest {n}', 'Show the newest {n}')}
          </button>
        )}
        <button type="button" className="kit-button folders-small" onClick={onReview}>
          {translate('Review…')}
        </button>
      </div>
      {listed.length > 0 && (
        <ul className="folders-new">
          {listed.map((entry, i) => (
            <li key={entry.folder} className="folders-new-row">
              <div className="folders-row-text">
                <div className="folders-row-leaf">{entry.title}</div>
                <div className="folders-row-hint">{hints[i]}</div>
              </div>
              <button type="button" className="kit-button folders-small" disabled={busy !== null} data-tip={translate('Add as a track in In progress')} aria-label={translate('Add {name} to In progress', { name: entry.title })} onClick={() => onAdd(entry)}>
                {busy === entry.folder ? translate('Adding…') : translate('Add {name} to In progress', { name: entry.title })}
              </button>
              <button type="button" className="kit-button folders-small" disabled={busy !== null} data-tip={translate('Hide it. It won’t show here again.')} onClick={() => onHide(entry)}>
                {translate('Hide {name}', { name: entry.title })}
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
