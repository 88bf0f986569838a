// The moved-folders bar as the main window shows it over the Library, with
// the search it runs and the relink review it opens.
import { useMemo, useState } from 'react';
import { translate } from '../../i18n';
import type { MainDialogs } from '../../window/dialogs';
import { useLoadedCatalog } from '../../window/loadedCatalog';
import { useWindowCommands } from '../../window/windowCommands';
import { useDialogs } from '../../window/dialogs';
import { pick } from '../../shell/pickPath';
import { countMovedTracks } from '../movedTracks';
import { MovedFoldersBar } from './MovedFoldersBar';
import { useMovedFolderSearch } from './useMovedFolderSearch';

/**
 * The folder picker for moved folders, then the relink review of that folder;
 * with a track (the card's "Where are the files now?"), that track is relinked
 * too, moved or not. A picker failure is told.
 */
export async function findMovedFoldersIn(dialogs: MainDialogs, flash: (message: string) => void, trackId?: string): Promise<void> {
  try {
    const title = trackId ? translate('Where are the files now?') : translate('Where are the moved folders?');
    const path = await pick({ title, directory: true, multiple: false });
    if (path) dialogs.show('relink', { source: { kind: 'folder', path, also: trackId ? [trackId] : [] } });
  } catch (error) {
    console.error('Could not open that folder:', error);
    flash(translate('Could not open that folder.'));
  }
}

/** Mounted while the window lives, so that "Later" and the search last; shown over the Library only. */
export function MovedFoldersSlot({ shown }: { shown: boolean }) {
  const main = { ...useLoadedCatalog(), ...useWindowCommands(), dialogs: useDialogs() };
  const moved = useMemo(() => countMovedTracks(main.catalog.tracks), [main.catalog.tracks]);
  const { search, start } = useMovedFolderSearch(main.db, moved);
  const [later, setLater] = useState(false);
  if (!shown || moved === 0 || later) return null;
  return (
    <MovedFoldersBar
      lost={moved}
      search={search}
      // With no drive to search (all on the system disk), the user shows the folder.
      onFind={() => void start().then((started) => (started ? undefined : findMovedFoldersIn(main.dialogs, main.flash)))}
      onReview={(indexes, names, where) => main.dialogs.show('relink', { source: { kind: 'read', indexes, names, where } })}
      onFindFiles={() => void findMovedFoldersIn(main.dialogs, main.flash)}
      onLater={() => setLater(true)}
    />
  );
}
