// Starting a spreadsheet import and a folder scan from the main window:
// the pickers, the reading of the chosen file, and the offer to watch a
// scanned folder.
import { openSpreadsheet, type SpreadsheetFile } from '../exchange/openSpreadsheet';
import { spreadsheetExtensions } from '../exchange/spreadsheetFiles';
import { translate } from '../i18n';
import type { Confirm } from '../kit/ConfirmProvider';
import { isPathWithin } from '../scan/paths';
import { callCommand } from '../shell/host';
import type { CatalogDb } from '../store/db/catalogDb';
import { ensurePlace, loadPlaces } from '../store/files/places';

export type ImportStart = 'pictures' | 'bridge';

/** The picked path, or null when the picker was cancelled. Rejects with the dialog's error. */
export function pick(options: Record<string, unknown>): Promise<string | null> {
  return callCommand<string | string[] | null>('plugin:dialog|open', { options }).then((answer) =>
    Array.isArray(answer) ? (answer[0] ?? null) : answer,
  );
}

export interface ImportStarter {
  openWizard(file: SpreadsheetFile, start: ImportStart): void;
  flash(message: string): void;
}

/** The spreadsheet picker, then the file read; a failure is logged and told. */
export async function pickSpreadsheet(start: ImportStart, starter: ImportStarter): Promise<void> {
  try {
    const path = await pick({
      title: translate('Import tracks from a spreadsheet'),
      multiple: false,
      filters: [{ name: translate('Spreadsheets'), extensions: [...spreadsheetExtensions] }],
    });
    if (path) starter.openWizard(await openSpreadsheet(path), start);
  } catch (error) {
    console.error('Could not read the file:', error);
    starter.flash(translate("Could not read that file. Check that it's a CSV or Excel workbook."));
  }
}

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
