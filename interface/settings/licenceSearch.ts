// Finding a library among the open-source notices.
import type { LicenceEntry } from '../../tools/licences.mjs';

/** The entries whose name or licence holds the text, without regard to case; all for a blank text. */
export function matchingLicences(entries: readonly LicenceEntry[], text: string): LicenceEntry[] {
  const needle = text.trim().toLowerCase();
  if (needle === '') return [...entries];
  return entries.filter((entry) => entry.name.toLowerCase().includes(needle) || entry.licence.toLowerCase().includes(needle));
}

/** The number of entries that are libraries rather than fonts. */
export function libraryCount(entries: readonly LicenceEntry[]): number {
  return entries.filter((entry) => entry.kind !== 'font').length;
}
