// Zip archives of a track that sit near its project, for tracks whose audio
// is gone but whose archives stayed.
import { numberPrefixCovers } from '../../scan/numbers';
import { baseName, fileStem, isPathWithin, movedPath, normalizePath, parentDir } from '../../scan/paths';
import { nameKey } from '../../scan/words';
import type { TrackFileRefs } from '../../store/files/trackFilesRefs';
import { splitNumberPrefix, type FileLookup } from './fileLookup';
import { candidateFolders, projectFolderFor, projectHome, singlePick, sizedFiles, stemsOf, trackNameKeys, type ArchivesNear, type MoveOption } from './moveOption';

const PROJECT_WORD = /(?:^|[^\p{L}\p{N}])(?:project|проект)(?:[^\p{L}\p{N}]|$)/iu;
const STEM_WORD = /(?:^|[^\p{L}\p{N}])(?:stems?|стем|стемы)(?:[^\p{L}\p{N}]|$)/iu;
const CUT_WORDS = /^(?:full|short|shorts|loop|loops|stems)(?:\s+instrumental)?\b/;
const ARTICLE = /^(?:the|a|an)\s+/;

/** The archive's name fits the track's name: equal, at either end, or a cut named with every word of it. */
export function archiveFitsName(archiveKey: string, name: string): boolean {
  if (name === '') return false;
  if (archiveKey === name || archiveKey.startsWith(`${name} `) || archiveKey.endsWith(` ${name}`)) return true;
  if (!CUT_WORDS.test(archiveKey)) return false;
  const words = new Set(archiveKey.split(' '));
  return name.replace(ARTICLE, '').split(' ').every((word) => words.has(word));
}

function otherTrackClaims(archiveKey: string, track: TrackFileRefs, others: readonly TrackFileRefs[]): boolean {
  const own = [...trackNameKeys(track)].filter((name) => archiveFitsName(archiveKey, name));
  return others.some(
    (other) =>
      other.id !== track.id &&
      [...trackNameKeys(other)].some((name) => archiveFitsName(archiveKey, name) && !own.some((mine) => mine.includes(name))),
  );
}

/** The archives near the track's project (or, without one, the single project archive named for it). */
export function projectArchives(track: TrackFileRefs, project: string | null, lookup: FileLookup): ArchivesNear | null {
  const names = trackNameKeys(track);
  const keyOf = (path: string) => nameKey(fileStem(path));
  if (project === null) {
    const fitting = lookup.archives.filter((path) => {
      const stem = fileStem(path);
      if (!PROJECT_WORD.test(stem)) return false;
      const rest = splitNumberPrefix(stem.replace(PROJECT_WORD, ' ').trim());
      if (!names.has(rest.title)) return false;
      const number = rest.number ?? splitNumberPrefix(baseName(parentDir(path))).number;
      return !(number && track.catalogNo) || numberPrefixCovers(`${number}.`, track.catalogNo);
    });
    return fitting.length === 1 ? { dir: parentDir(fitting[0]), versions: [], stems: null, project: fitting[0] } : null;
  }
  const home = projectHome(project, names);
  const near = lookup.archives.filter(
    (path) => isPathWithin(path, home) && !PROJECT_WORD.test(fileStem(path)) && [...names].some((name) => archiveFitsName(keyOf(path), name)),
  );
  if (near.length === 0) return null;
  const stemArchives = near.filter((path) => STEM_WORD.test(fileStem(path)));
  const versionArchives = near.filter((path) => !STEM_WORD.test(fileStem(path)));
  const counts = new Map<string, number>();
  for (const path of versionArchives) counts.set(parentDir(path), (counts.get(parentDir(path)) ?? 0) + 1);
  const dir = [...counts].sort((a, b) => b[1] - a[1])[0]?.[0] ?? (stemArchives[0] ? parentDir(stemArchives[0]) : null);
  const stems =
    stemArchives.find((path) => parentDir(path) === dir) ?? stemArchives.find((path) => CUT_WORDS.test(keyOf(path))) ?? stemArchives[0] ?? null;
  return { dir, versions: versionArchives, stems, project: null };
}

/** Any archive of these is claimed by another track's name. */
export function archivesClaimed(zips: ArchivesNear, track: TrackFileRefs, others: readonly TrackFileRefs[]): boolean {
  const paths = [...zips.versions, ...(zips.stems ? [zips.stems] : [])];
  return paths.some((path) => otherTrackClaims(nameKey(fileStem(path)), track, others));
}

/** The archives of `zips` no other track claims and the track does not link yet. */
export function unclaimedArchives(zips: ArchivesNear, track: TrackFileRefs, others: readonly TrackFileRefs[]): string[] {
  const linked = new Set(track.files.map((file) => file.path));
  return [...zips.versions, ...(zips.stems ? [zips.stems] : [])].filter(
    (path) => !linked.has(path) && !otherTrackClaims(nameKey(fileStem(path)), track, others),
  );
}

/** The relink of a track whose audio is gone but whose archives sit near its project. */
export function zipOnlyOption(track: TrackFileRefs, project: string, zips: ArchivesNear, lookup: FileLookup): MoveOption {
  const files = sizedFiles(track);
  const stems = stemsOf(files);
  const names = trackNameKeys(track);
  let stemsFolder: string | null = null;
  const rows: Array<{ id: string; path: string }> = [];
  if (track.stemsFolder && stems.length > 0) {
    const home = projectHome(project, names);
    const near = new Map([...candidateFolders(stems, normalizePath(track.stemsFolder), lookup)].filter(([folder]) => isPathWithin(folder, home)));
    const pick = singlePick(near, stems.length);
    if (pick !== null && (near.get(pick)?.size ?? 0) >= stems.length) stemsFolder = pick;
  }
  const kept = new Set<string>();
  if (stemsFolder !== null) {
    for (const stem of stems) {
      const moved = movedPath(stem.path, normalizePath(track.stemsFolder!), stemsFolder);
      if (lookup.sizeAt.get(moved) === stem.size) {
        rows.push({ id: stem.id, path: lookup.readAs.get(moved) ?? moved });
        kept.add(stem.id);
      }
    }
  }
  const archiveFile = (path: string, kind: 'master' | 'stem') => ({ path: lookup.readAs.get(path) ?? path, size: lookup.archiveSize.get(path) ?? null, kind });
  const add = zips.versions.map((path) => archiveFile(path, 'master'));
  if (zips.stems) add.push(archiveFile(zips.stems, stemsFolder !== null ? 'master' : 'stem'));
  const projectFolder = projectFolderFor(track, project);
  return {
    trackId: track.id,
    from: track.folderPath ?? '',
    to: zips.dir ?? projectFolder,
    folderPath: null,
    projectFolder: lookup.readAs.get(projectFolder) ?? projectFolder,
    projectFile: lookup.readAs.get(project) ?? project,
    stemsFolder: stemsFolder === null ? null : (lookup.readAs.get(stemsFolder) ?? stemsFolder),
    rows,
    verified: rows.length,
    versions: 0,
    stems: rows.length,
    projectFound: true,
    stemsFound: stemsFolder !== null,
    zipOnly: true,
    zips,
    drop: track.files.filter((file) => !kept.has(file.id)).map((file) => file.id),
    add,
  };
}
