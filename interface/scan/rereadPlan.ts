// Reading linked tracks again by the current file-matching rule: each track's
// finding is the one holding most of its files, and its files follow it.
import { findingPaths } from './findingFiles';
import type { FolderScan, FoundFiles, PlaceIndexOut, TrackFinding } from './records';
import { nameKey } from './words';

export type RereadKind = 'version' | 'stem' | 'master' | 'duplicate';

export interface RereadTrack {
  id: string;
  title: string;
  names: string[];
  filesState: string | null;
  folderPath: string | null;
  projectFolder: string | null;
  projectFile: string | null;
  projectFileManual: boolean;
  stemsFolder: string | null;
  files: { path: string | null; size: number | null; kind: RereadKind; kindManual: boolean }[];
}

export interface RereadChange {
  trackId: string;
  files: { path: string; size: number | null; kind: RereadKind }[];
  versionsFolder: string | null;
  projectFolder: string | null;
  projectFile: string | null;
  stemsFolder: string | null;
  added: number;
  removed: number;
}

function kindsOf(files: FoundFiles): Map<string, RereadKind> {
  const kinds = new Map<string, RereadKind>();
  for (const file of files.versions) kinds.set(file.path, 'version');
  for (const file of files.stems) kinds.set(file.path, 'stem');
  for (const file of files.masters) kinds.set(file.path, 'master');
  for (const file of files.copies ?? []) kinds.set(file.path, 'duplicate');
  return kinds;
}

function ownFinding(track: RereadTrack, owners: ReadonlyMap<TrackFinding, Set<string>>, findingOf: ReadonlyMap<string, TrackFinding>): TrackFinding | null {
  const counts = new Map<TrackFinding, number>();
  const paths = [...track.files.map((file) => file.path), track.projectFile].filter((path): path is string => path !== null);
  for (const path of paths) {
    const finding = findingOf.get(path);
    if (!finding) continue;
    const owned = owners.get(finding);
    if (owned && owned.size > 0 && !owned.has(track.id)) continue;
    counts.set(finding, (counts.get(finding) ?? 0) + 1);
  }
  let best: TrackFinding | null = null;
  for (const [finding, count] of counts) if (best === null || count > counts.get(best)!) best = finding;
  return best;
}

/** Which tracks change, and how, when read again against the cached indexes' findings. */
export function planReread(tracks: readonly RereadTrack[], scan: FolderScan, indexes: readonly PlaceIndexOut[]): RereadChange[] {
  const findingOf = new Map<string, TrackFinding>();
  for (const finding of scan.findings) for (const path of findingPaths(finding.files)) findingOf.set(path, finding);
  const skipped = new Set(scan.skipped.map((skip) => skip.path));
  const indexed = new Set(indexes.flatMap((index) => [...index.audio.map((file) => file.path), ...index.archives.map((file) => file.path), ...index.projects]));
  const bearers = new Map<string, Set<string>>();
  for (const track of tracks) {
    for (const key of new Set([track.title, ...track.names].map(nameKey))) {
      if (key === '') continue;
      const set = bearers.get(key) ?? new Set<string>();
      set.add(track.id);
      bearers.set(key, set);
    }
  }
  const owners = new Map<TrackFinding, Set<string>>(scan.findings.map((finding) => [finding, bearers.get(nameKey(finding.title)) ?? new Set()]));
  const ownedByOther = (path: string, track: RereadTrack, own: TrackFinding | null) => {
    const finding = findingOf.get(path);
    if (!finding || finding === own) return false;
    const owned = owners.get(finding)!;
    return [...owned].some((id) => id !== track.id);
  };

  const changes: RereadChange[] = [];
  for (const track of tracks) {
    if (track.filesState === 'moved' || track.filesState === 'offline') continue;
    if (track.files.length === 0 && track.projectFile === null) continue;
    const own = ownFinding(track, owners, findingOf);
    const kinds = own ? kindsOf(own.files) : new Map<string, RereadKind>();
    let added = 0;
    let removed = 0;
    let rekinded = false;
    const files: RereadChange['files'] = [];
    const have = new Set<string>();
    for (const file of track.files) {
      if (file.path === null || file.kindManual) {
        if (file.path !== null) {
          files.push({ path: file.path, size: file.size, kind: file.kind });
          have.add(file.path);
        }
        continue;
      }
      if (indexed.has(file.path) && (skipped.has(file.path) || ownedByOther(file.path, track, own))) {
        removed += 1;
        continue;
      }
      const kind = kinds.get(file.path) ?? file.kind;
      if (kind !== file.kind) rekinded = true;
      files.push({ path: file.path, size: file.size, kind });
      have.add(file.path);
    }
    if (own) {
      for (const [path, kind] of kinds) {
        if (have.has(path)) continue;
        const entry = [...own.files.versions, ...own.files.stems, ...own.files.masters, ...(own.files.copies ?? [])].find((file) => file.path === path)!;
        files.push({ path, size: entry.size, kind });
        have.add(path);
        if (kind !== 'duplicate') added += 1;
      }
    }
    let projectFile = track.projectFile;
    if (!track.projectFileManual) {
      if (own?.files.projectFile) projectFile = own.files.projectFile;
      else if (projectFile !== null && indexed.has(projectFile) && ownedByOther(projectFile, track, own)) projectFile = null;
    }
    if (track.projectFile === null && projectFile !== null) added += 1;
    if (track.projectFile !== null && projectFile === null) removed += 1;
    let versionsFolder = own ? own.files.versionsFolder : track.folderPath;
    let projectFolder = own ? own.files.projectFolder : track.projectFolder;
    let stemsFolder = own ? own.files.stemsFolder : track.stemsFolder;
    if (!own && files.length === 0 && projectFile === null) {
      versionsFolder = null;
      projectFolder = null;
      stemsFolder = null;
    }
    const repointed =
      projectFile !== track.projectFile || versionsFolder !== track.folderPath || projectFolder !== track.projectFolder || stemsFolder !== track.stemsFolder;
    if (added === 0 && removed === 0 && !rekinded && !repointed) continue;
    changes.push({ trackId: track.id, files, versionsFolder, projectFolder, projectFile, stemsFolder, added, removed });
  }
  return changes;
}
