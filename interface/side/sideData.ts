// What the main window sends the side window: the catalogue-stage tracks,
// lists, platforms and releases, packed so the message stays small.
import type { SideMode } from '../shell/windowKind';
import type { CatalogList, CatalogTrack, Platform, SearchSource, TrackStatus } from '../store/catalog/catalogTypes';
import { TRACK_STATUSES } from '../store/catalog/catalogTypes';
import type { Release, ReleaseLink } from '../store/catalog/releases';
import { foldText } from '../store/catalog/foldText';
import { searchTextOf } from '../store/catalog/searchSources';

export interface FocusRequest {
  listId: string;
  n: number;
}

export interface SideData {
  mode: SideMode;
  tracks: CatalogTrack[];
  lists: CatalogList[];
  listPlatformMap: Record<string, string[]>;
  platforms: Platform[];
  releases: Release[];
  releaseLinks: ReleaseLink[];
  selectedTrackId: string | null;
  focusRequest: FocusRequest | null;
}

export type PackedTrack = Omit<CatalogTrack, 'searchSources' | 'searchText'> & {
  s: Array<[SearchSource['value'], SearchSource['kind'], SearchSource['group']]>;
};

export type PackedSideData = Omit<SideData, 'tracks'> & { tracks: PackedTrack[] };

/** Each track's search sources become [value, kind, group] triples; its search text is dropped. */
export function packSideData(data: SideData): PackedSideData {
  const tracks = data.tracks.map(({ searchSources, searchText: _dropped, ...rest }) => ({
    ...rest,
    s: searchSources.map((source): [string, SearchSource['kind'], SearchSource['group']] => [source.value, source.kind, source.group]),
  }));
  return { ...data, tracks };
}

/** The tracks' search sources rebuilt from their triples (label "", folded lower text), and their search text. */
export function unpackSideData(packed: PackedSideData): SideData {
  const tracks = packed.tracks.map(({ s, ...rest }) => {
    const searchSources = s.map(([value, kind, group]): SearchSource => ({ label: '', value, lower: foldText(value), kind, group }));
    return { ...rest, searchSources, searchText: searchTextOf(searchSources) };
  });
  return { ...packed, tracks };
}

export interface SideSet {
  trackId: string;
  platformId: string;
  status: TrackStatus;
}

/** A status change the side window asked for, or null when the message is not one. */
export function readSideSet(payload: unknown): SideSet | null {
  if (!payload || typeof payload !== 'object') return null;
  const { trackId, platformId, status } = payload as Record<string, unknown>;
  if (typeof trackId !== 'string' || typeof platformId !== 'string') return null;
  if (!TRACK_STATUSES.includes(status as TrackStatus)) return null;
  return { trackId, platformId, status: status as TrackStatus };
}
