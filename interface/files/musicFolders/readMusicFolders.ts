// What the Files tab shows, read fresh at each refresh: the music folders
// with their drive state and tracks, the catalogue's file links, and what the
// cached place indexes offer (sure links, new folders, moved folders).
import { folderDisplayName } from '../../card/files/locationTrails';
import { placeState, type PlaceState } from '../../card/files/placeState';
import { mountRootOfPath } from '../../format/drives';
import { findingFolder } from '../../scan/findingFiles';
import { buildLinkQuestions } from '../../scan/linkQuestions';
import type { LinkModel } from '../../scan/linkRecords';
import { isPathWithin, parentDir } from '../../scan/paths';
import type { PlaceIndexOut, TrackFinding, VolumeOut } from '../../scan/records';
import { runScan } from '../../scan/runScan';
import type { CatalogDb } from '../../store/db/catalogDb';
import { loadHiddenFolders } from '../../store/files/hiddenFolders';
import { loadPlaces, type MusicFolder } from '../../store/files/places';
import { loadInProgressIds, loadTrackFileRefs, type TrackFileRefs } from '../../store/files/trackFilesRefs';
import { linkTrackOf, sizeLookup } from '../folderScanRead';
import { mountedVolumes, pathsExist } from '../hostFiles';
import { isFilesMoved } from '../movedTracks';
import { buildFileLookup } from '../moved/fileLookup';
import { findMovedFolders } from '../moved/findMovedFolders';
import { coverageCounts, type CoverageCounts } from './coverageCounts';
import { lastAnswer } from './lastAnswer';
import type { GoneGroup } from './statusCard';

export interface FolderRow {
  folder: MusicFolder;
  name: string;
  state: PlaceState;
  tracks: number;
  /** For a gone folder: the highest missing folder above it, or itself. */
  goneRoot: string | null;
}

export interface FoldersRead {
  rows: FolderRow[];
  tracks: TrackFileRefs[];
  inWork: Set<string>;
  hidden: Set<string>;
  counts: CoverageCounts;
}

/** The folders above the path, nearest first, down to (not including) its drive root or "/". */
function ancestorsBelowRoot(path: string, root: string): string[] {
  const out: string[] = [];
  for (let at = parentDir(path); at !== '' && at !== '/' && at !== root && isPathWithin(at, root); at = parentDir(at)) out.push(at);
  return out;
}

const driveRootOf = (folder: MusicFolder) => folder.volumeRoot ?? mountRootOfPath(folder.path) ?? '/';

const homeFolderOf = (track: TrackFileRefs) => track.folderPath ?? track.projectFolder;

/**
 * Reads the music folders, the tracks' file links, the hidden folders and the
 * tracks in progress (rejects with the bridge's error), then the drives and
 * which folders exist: a failed volume list counts as none, a failed
 * existence test of the folders as all missing, of their parents as all there.
 */
export async function readMusicFolders(db: CatalogDb): Promise<FoldersRead> {
  const [places, tracks, hidden, inWork] = await Promise.all([loadPlaces(db), loadTrackFileRefs(db), loadHiddenFolders(db), loadInProgressIds(db)]);
  const volumes: VolumeOut[] = await mountedVolumes().catch(() => []);
  const exists = await pathsExist(places.map((place) => place.path)).catch(() => new Map<string, boolean>());
  const rows: FolderRow[] = places.map((folder) => ({
    folder,
    name: folderDisplayName(folder.path),
    state: placeState(folder, exists.get(folder.path) === true, volumes),
    tracks: tracks.filter((track) => {
      const home = homeFolderOf(track);
      return home !== null && isPathWithin(home, folder.path);
    }).length,
    goneRoot: null,
  }));
  const gone = rows.filter((row) => row.state === 'gone');
  const above = new Map(gone.map((row) => [row.folder.path, ancestorsBelowRoot(row.folder.path, driveRootOf(row.folder))]));
  const ancestors = [...new Set([...above.values()].flat())];
  const present = await pathsExist(ancestors).catch(() => new Map(ancestors.map((path) => [path, true])));
  for (const row of gone) {
    let root = row.folder.path;
    for (const parent of above.get(root) ?? []) {
      if (present.get(parent) !== false) break;
      root = parent;
    }
    row.goneRoot = root;
  }
  return { rows, tracks, inWork, hidden, counts: coverageCounts(tracks, inWork) };
}

/** Gone folders that are not copies, grouped by gone root, the group with most tracks first. */
export function goneGroupsOf(rows: readonly FolderRow[], tracks: readonly TrackFileRefs[]): GoneGroup[] {
  const groups = new Map<string, FolderRow[]>();
  for (const row of rows) {
    if (row.state !== 'gone' || row.folder.backupOf || row.goneRoot === null) continue;
    groups.set(row.goneRoot, [...(groups.get(row.goneRoot) ?? []), row]);
  }
  return [...groups.entries()]
    .map(([root, members]) => ({
      root,
      rootName: folderDisplayName(root),
      otherNames: members.filter((row) => row.folder.path !== root).map((row) => row.name),
      placeIds: members.map((row) => row.folder.id),
      tracks: tracks.filter((track) => {
        const home = homeFolderOf(track);
        return home !== null && members.some((row) => isPathWithin(home, row.folder.path));
      }).length,
    }))
    .sort((a, b) => b.tracks - a.tracks);
}

/** The indexes cached for connected folders that are not copies. */
export function usableIndexes(rows: readonly FolderRow[], cache: ReadonlyMap<string, PlaceIndexOut>): PlaceIndexOut[] {
  return rows.flatMap((row) => {
    const index = row.state === 'here' && !row.folder.backupOf ? cache.get(row.folder.path) : undefined;
    return index ? [index] : [];
  });
}

export interface Offered {
  /** Null while no index is cached. */
  findable: number | null;
  fresh: number;
  toLink: Map<string, number>;
  model: LinkModel | null;
}

function findingPlace(finding: TrackFinding): string | null {
  const files = finding.files;
  return files.versionsFolder ?? files.projectFolder ?? files.stemsFolder ?? files.projectFile ?? files.versions[0]?.path ?? null;
}

/** The catalogue's file links and the music folders as one text, the key the offers are remembered by. */
export function fileLinksKey(tracks: readonly TrackFileRefs[], folders: readonly MusicFolder[]): string {
  return JSON.stringify([folders.map((folder) => [folder.id, folder.path]), tracks.map((track) => [track.id, track.folderPath, track.projectFile, track.stemsFolder, track.files.map((file) => file.path)])]);
}

/**
 * What the indexes can link with no question, per music folder too; remembers
 * its last answer. Rejects with the scan worker's error.
 */
export const offeredLinks = lastAnswer(async (indexes: readonly PlaceIndexOut[], _key: string, tracks: readonly TrackFileRefs[], folders: readonly MusicFolder[], loose: number): Promise<Offered> => {
  if (indexes.length === 0) return { findable: loose === 0 ? 0 : null, fresh: 0, toLink: new Map(), model: null };
  const model = buildLinkQuestions(await runScan({ kind: 'findings', indexes }), tracks.map(linkTrackOf), 'all', sizeLookup(indexes));
  const byId = new Map(tracks.map((track) => [track.id, track]));
  const isLoose = (id: string) => {
    const track = byId.get(id);
    return track !== undefined && track.folderPath === null && track.projectFile === null && track.files.every((file) => file.path === null);
  };
  const ready = model.ready.filter((entry) => isLoose(entry.trackId));
  const toLink = new Map<string, number>();
  for (const { finding } of ready) {
    const place = findingPlace(finding);
    for (const folder of folders) if (place !== null && isPathWithin(place, folder.path)) toLink.set(folder.id, (toLink.get(folder.id) ?? 0) + 1);
  }
  return { findable: ready.length, fresh: model.fresh.length, toLink, model };
});

export interface NewFolder {
  folder: string;
  title: string;
  newest: number;
  files: number;
  placePath: string;
  finding: TrackFinding;
}

/** The time the music folder was added, in Unix seconds; now when unreadable. */
export function placeAddedSeconds(addedAt: string, now = Date.now()): number {
  const text = addedAt.includes('T') ? addedAt : addedAt.replace(' ', 'T');
  const zoned = /(Z|[+-]\d\d:?\d\d)$/.test(text) ? text : `${text}Z`;
  const ms = Date.parse(zoned);
  return Math.floor((Number.isNaN(ms) ? now : ms) / 1000);
}

const isHidden = (folder: string, hidden: ReadonlySet<string>) => [...hidden].some((path) => isPathWithin(folder, path));

/**
 * The findings with no track in one connected music folder, newest first and
 * each folder once, leaving out those a "folders" question offers, hidden
 * folders (and what lies inside them) and findings not newer than the folder.
 */
export function newFoldersInPlace(place: MusicFolder, index: PlaceIndexOut, model: LinkModel, hidden: ReadonlySet<string>): NewFolder[] {
  const offered = new Set(model.questions.flatMap((question) => (question.kind === 'folders' ? question.options.map((option) => option.id) : [])));
  const mtimes = new Map(index.audio.map((file) => [file.path, file.mtime]));
  const added = placeAddedSeconds(place.addedAt);
  const seen = new Set<string>();
  const out: NewFolder[] = [];
  for (const finding of model.fresh) {
    const folder = finding.files.versionsFolder ?? finding.files.projectFolder ?? findingFolder(finding.files);
    if (folder === null || !isPathWithin(folder, place.path) || offered.has(finding.id) || isHidden(folder, hidden) || seen.has(folder)) continue;
    const played = [...finding.files.versions, ...finding.files.stems];
    const newest = Math.max(0, ...played.map((file) => mtimes.get(file.path) ?? 0));
    if (newest <= added) continue;
    seen.add(folder);
    out.push({ folder, title: finding.title, newest, files: played.length, placePath: place.path, finding });
  }
  return out.sort((a, b) => b.newest - a.newest);
}

/** How many lost tracks the cached indexes show a new folder for (found or to check). */
export function movedFoundCount(tracks: readonly TrackFileRefs[], indexes: readonly PlaceIndexOut[]): number {
  if (indexes.length === 0 || !tracks.some(isFilesMoved)) return 0;
  return findMovedFolders(tracks, buildFileLookup(indexes)).filter((proposal) => proposal.status !== 'none').length;
}
