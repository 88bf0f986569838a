// Starting a folder scan from the main window: the folder picker, and the
// offer to watch a scanned folder.
import { translate } from '../i18n';
import type { Confirm } from '../kit/ConfirmProvider';
import { isPathWithin } from '../scan/paths';
import { callCommand } from '../shell/host';
import { pick } from '../shell/pickPath';
import type { CatalogDb } from '../store/db/catalogDb';
import { ensurePlace, loadPlaces } from '../store/files/places';

/** The folder picker of adding tracks from a folder; answers the chosen folder or null. */
export async function pickTrackFolder(flash: (message: string) => void): Promise<string | null> {
  try {
    return await pick({ title: translate('Choose the folder your tracks live in'), directory: true, multiple: false });
  } catch (error) {
    console.error('Could not open that folder:', error);
    flash(translate('Could not open that folder.'));
    return null;
  }
}

interface VolumeAnswer {
  uuid?: string | null;
  name?: string | null;
  root?: string | null;
}

// Folders the user said "Not now" to since the application started.
const declined = new Set<string>();

/**
 * After a scan that added tracks or links: offers to keep watching the folder
 * unless a music folder covers it or the user declined it already. Adding it
 * reads the folder's volume (none when that fails) and writes the place;
 * a failure is logged and told.
 */
export async function offerToWatchFolder(db: CatalogDb, folder: string, confirm: Confirm, flash: (message: string) => void): Promise<void> {
  const places = await loadPlaces(db).catch(() => []);
  if (declined.has(folder) || places.some((place) => isPathWithin(folder, place.path))) return;
  const keep = await confirm({
    title: translate('Keep watching this folder?'),
    message: translate('quillmar then shows new renders from it. It also tells you when its drive is not connected.'),
    confirmLabel: translate('Keep watching'),
    cancelLabel: translate('Not now'),
    danger: false,
  });
  if (!keep) {
    declined.add(folder);
    return;
  }
  try {
    const volume = await callCommand<VolumeAnswer | null>('volume_of', { path: folder }).catch(() => null);
    await ensurePlace(db, { path: folder, volumeUuid: volume?.uuid ?? null, volumeName: volume?.name ?? null, volumeRoot: volume?.root ?? null });
  } catch (error) {
    console.error('add music folder', error);
    flash(translate('Couldn’t add that folder. Check the drive is connected, then try again in Settings → Files.'));
  }
}
