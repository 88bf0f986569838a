// What the Releases view shows: the search, the "Released by" chips, links
// as hosts, and a track list reordered by keys.
import type { Platform } from '../store/catalog/catalogTypes';
import type { Release } from '../store/catalog/releases';

/** The chip of releases whose platform is unset or gone. */
export const NO_PLATFORM = '';

/** Case-insensitive substring of the title or the UPC. */
export function releaseMatches(release: Release, query: string): boolean {
  const needle = query.trim().toLowerCase();
  if (needle === '') return true;
  return release.title.toLowerCase().includes(needle) || (release.upc ?? '').toLowerCase().includes(needle);
}

export interface PlatformChip {
  /** The platform's id, or NO_PLATFORM. */
  id: string;
  name: string;
  count: number;
  /** The platform belongs to no list, so it has no column in the catalogue. */
  inNoList: boolean;
}

/** The platform a release counts under: its own while it exists, else NO_PLATFORM. */
export function chipOf(release: Release, platforms: readonly Platform[]): string {
  return release.releasedBy !== null && platforms.some((platform) => platform.id === release.releasedBy) ? release.releasedBy : NO_PLATFORM;
}

/** One chip per platform with releases, most first, then by name; "No platform" last. */
export function platformChips(
  releases: readonly Release[],
  platforms: readonly Platform[],
  listsOfPlatform: (platformId: string) => number,
  noPlatformName: string,
): PlatformChip[] {
  const counts = new Map<string, number>();
  for (const release of releases) {
    const id = chipOf(release, platforms);
    counts.set(id, (counts.get(id) ?? 0) + 1);
  }
  const chips = platforms
    .filter((platform) => counts.has(platform.id))
    .map((platform) => ({ id: platform.id, name: platform.name, count: counts.get(platform.id)!, inNoList: listsOfPlatform(platform.id) === 0 }))
    .sort((a, b) => b.count - a.count || a.name.localeCompare(b.name));
  const none = counts.get(NO_PLATFORM);
  return none ? [...chips, { id: NO_PLATFORM, name: noPlatformName, count: none, inNoList: false }] : chips;
}

/** The link without "http://", "https://" and "www.". */
export function shownLink(link: string): string {
  return link.trim().replace(/^https?:\/\//i, '').replace(/^www\./i, '');
}

/** The link's host: shown form cut at the first "/", "?" or "#". */
export function linkHost(link: string): string {
  return shownLink(link).split(/[/?#]/)[0];
}

/** The address to open: "https://" in front when no scheme is given. */
export function linkAddress(link: string): string {
  const trimmed = link.trim();
  return /^[a-z][a-z0-9+.-]*:/i.test(trimmed) ? trimmed : `https://${trimmed}`;
}

/** The order with the item at `from` moved to `to` (both clamped). */
export function moveInOrder<T>(order: readonly T[], from: number, to: number): T[] {
  const next = [...order];
  if (from < 0 || from >= next.length) return next;
  const [item] = next.splice(from, 1);
  next.splice(Math.max(0, Math.min(to, next.length)), 0, item);
  return next;
}
