// Texts of the Files tab's rows and footer.
import { translate, translatePlural, uiLocale } from '../../i18n';
import type { PlaceState } from '../../card/files/placeState';

export function stateLabel(state: PlaceState): string {
  if (state === 'here') return translate('Here');
  return state === 'off' ? translate('Drive not connected') : translate('Folder isn’t there');
}

/** A row's count: its tracks and those to link, empty for a copy without tracks or a folder neither connected nor holding tracks. */
export function rowCountText(tracks: number, toLink: number, connected: boolean, isCopy: boolean): string {
  if (isCopy && tracks === 0) return '';
  if (tracks > 0 && toLink > 0) return translatePlural(tracks, '{n} track, {l} to link', '{n} tracks, {l} to link', { l: toLink });
  if (toLink > 0) return translatePlural(toLink, '{n} track to link', '{n} tracks to link');
  if (connected || tracks > 0) return translatePlural(tracks, '{n} track', '{n} tracks');
  return '';
}

/** "Checked {ago}.": just now under a minute, minutes under an hour, else the time of day. */
export function checkedText(at: number, now: number, locale: string = uiLocale): string {
  const minutes = Math.floor((now - at) / 60_000);
  if (minutes < 1) return translate('Checked {ago}.', { ago: translate('just now') });
  if (minutes < 60) return translate('Checked {ago}.', { ago: translatePlural(minutes, '{n} minute ago', '{n} minutes ago') });
  const time = new Intl.DateTimeFormat(locale, { hour: '2-digit', minute: '2-digit', hourCycle: 'h23' }).format(new Date(at));
  return translate('Checked {ago}.', { ago: translate('at {time}', { time }) });
}

/** The folder's removal label; two rows of one name add the path. */
export function removeLabel(name: string, path: string, sameName: boolean): string {
  return translate('Remove {name}', { name: sameName ? translate('{name}, {path}', { name, path }) : name });
}

/** The notes under "Tracks with files": what was not counted and what has no files. */
export function coverageNotes(
  counts: { offline: number; lost: number; missing: number; waiting: number },
  offDrives: readonly string[],
): string[] {
  const notes: string[] = [];
  if (counts.offline > 0) {
    const where = offDrives.length === 1 ? translate('“{name}”', { name: offDrives[0] }) : translate('drives that are not connected');
    notes.push(translate('Not counted: {tracks} on {where}.', { tracks: translatePlural(counts.offline, '{n} track', '{n} tracks'), where }));
  }
  if (counts.lost > 0) notes.push(translatePlural(counts.lost, 'Not counted: {n} track whose folder was not found.', 'Not counted: {n} tracks whose folders were not found.'));
  if (counts.missing > 0) notes.push(translatePlural(counts.missing, '{n} track has no files.', '{n} tracks have no files.'));
  if (counts.waiting > 0) notes.push(translatePlural(counts.waiting, '{n} track in progress has no versions yet.', '{n} tracks in progress have no versions yet.'));
  return notes;
}
