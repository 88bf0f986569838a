// The files of every track over all place indexes: the best result per track,
// contested versions searched again, projects and stems folders given by name,
// and other possible places offered when a result is not sure.
import { pushTo } from './classification';
import { comparePlaces } from './folderRank';
import { underBackupFolder } from './folderWords';
import { findFilesInIndex, type IndexResult } from './findInIndex';
import { indexGroups, isInStems, learnNameKeys } from './indexGroups';
import { matchFilesToTracks, nameKeyIndex, type FileMatches } from './matchFiles';
import { trackNameKeys } from './nameSets';
import { pathFitsTrack, projectKey } from './numbers';
import { baseName, fileStem, foldersBetween, isPathWithin, parentDir } from './paths';
import type { FinderTrack, FoundFiles, IndexedFileOut, PlaceIndexOut } from './records';
import { compareRanks } from './renders';
import { stemsFolderKey } from './stems';
import { fileNameKey } from './titles';
import { containsWords, nameKey } from './words';

interface Ranked extends IndexResult {
  index: PlaceIndexOut;
}

const STEMS_WORDS = ['stem', 'stems'];

function byRank(a: Ranked, b: Ranked): number {
  return compareRanks(b.rank, a.rank) || comparePlaces(a.found.versionsFolder ?? '', b.found.versionsFolder ?? '');
}

interface IndexMatches {
  index: PlaceIndexOut;
  audio: FileMatches<IndexedFileOut>;
  projects: FileMatches;
}

/** The tracks each path was matched to. */
function ownersByPath<T extends string | { path: string }>(byTrack: ReadonlyMap<string, readonly T[]>): Map<string, string[]> {
  const owners = new Map<string, string[]>();
  for (const [trackId, files] of byTrack) {
    for (const file of files) {
      const path = typeof file === 'string' ? file : file.path;
      const known = owners.get(path);
      if (known) known.push(trackId);
      else owners.set(path, [trackId]);
    }
  }
  return owners;
}

/** The value, computed at its first use. */
function whenAsked<T>(compute: () => T): () => T {
  let value: T | undefined;
  return () => (value ??= compute());
}

function searchIndex(matches: IndexMatches, tracks: readonly FinderTrack[], keysOf: Map<string, string[]>): Map<string, Ranked> {
  const { index, audio, projects } = matches;
  // Owners as short lists: a file mostly has one, and a set per file of a
  // large index is much of the search's garbage. Most searches never ask.
  const matchedTo = whenAsked(() => ownersByPath(audio.byTrack));
  const projectOwners = whenAsked(() => ownersByPath(projects.byTrack));
  const run = (track: FinderTrack, contested: ReadonlySet<string>) =>
    findFilesInIndex({
      track,
      keys: keysOf.get(track.id)!,
      files: audio.byTrack.get(track.id) ?? [],
      index,
      tie: audio.ties.get(track.id) ?? projects.ties.get(track.id) ?? null,
      matchedProjects: projects.byTrack.get(track.id) ?? [],
      isTaken: (path) => matchedTo().has(path) || contested.has(path),
      isProjectTaken: (path) => projectOwners().get(path)?.some((owner) => owner !== track.id) ?? false,
    });
  const results = new Map<string, Ranked>();
  const none: ReadonlySet<string> = new Set();
  for (const track of tracks) {
    if (!audio.byTrack.has(track.id) && !projects.byTrack.has(track.id)) continue;
    const result = run(track, none);
    if (result) results.set(track.id, { ...result, index });
  }
  // A list only for the versions a second track holds: most have one holder.
  const firstHolder = new Map<string, string>();
  const holders = new Map<string, string[]>();
  for (const [trackId, result] of results) {
    for (const { path } of result.found.versions) {
      const first = firstHolder.get(path);
      if (first === undefined) firstHolder.set(path, trackId);
      else (holders.get(path) ?? holders.set(path, [first]).get(path)!).push(trackId);
    }
  }
  const contested = new Set<string>();
  for (const [path, ids] of holders) if (ids.some((id) => !matchedTo().get(path)?.includes(id))) contested.add(path);
  if (contested.size === 0) return results;
  for (const track of tracks) {
    const result = results.get(track.id);
    if (!result || !result.found.versions.some((file) => contested.has(file.path) && !matchedTo().get(file.path)?.includes(track.id))) continue;
    const again = run(track, contested);
    if (again) results.set(track.id, { ...again, index });
    else results.delete(track.id);
  }
  return results;
}

type KeyHolders = ReadonlyMap<string, readonly FinderTrack[]>;

/** The tracks bearing each key. */
function holdersByKey(tracks: readonly FinderTrack[], keysOf: Map<string, string[]>): KeyHolders {
  const keyHolders = new Map<string, FinderTrack[]>();
  for (const track of tracks) for (const key of keysOf.get(track.id)!) pushTo(keyHolders, key, track);
  return keyHolders;
}

/** The one project of all indexes keyed by one of the track's names, when no other track can claim it. */
function giveProjectsByKey(tracks: readonly FinderTrack[], best: Map<string, Ranked>, indexes: readonly PlaceIndexOut[], keysOf: Map<string, string[]>, keyHolders: KeyHolders): void {
  const projectsByKey = new Map<string, string[]>();
  for (const index of indexes) {
    for (const path of index.projects) {
      if (underBackupFolder(path, index.root)) continue;
      const key = projectKey(fileStem(path));
      pushTo(projectsByKey, key, path);
    }
  }
  const used = new Set<string>();
  for (const { found } of best.values()) if (found.projectFile !== null) used.add(found.projectFile);
  for (const track of tracks) {
    const result = best.get(track.id);
    if (!result || result.found.versions.length === 0 || result.found.projectFile !== null) continue;
    const found = keysOf.get(track.id)!.flatMap((key) => (projectsByKey.get(key) ?? []).map((path) => ({ key, path })));
    if (found.length !== 1) continue;
    const { key, path } = found[0];
    const sharing = keyHolders.get(key) ?? [];
    const alone = sharing.length === 1 || sharing.filter((other) => pathFitsTrack(path, other)).every((other) => other === track) && sharing.some((other) => other === track && pathFitsTrack(path, other));
    if (!alone || used.has(path)) continue;
    result.found.projectFile = path;
    used.add(path);
  }
}

/** Stems folders named after one track ("Night Drive Stems", "Stems/Night Drive") give it its stems. */
function giveStemsFoldersByName(tracks: readonly FinderTrack[], best: Map<string, Ranked>, indexes: readonly PlaceIndexOut[], keysOf: Map<string, string[]>, keyHolders: KeyHolders): void {
  const foldersByKey = new Map<string, { folder: string; index: PlaceIndexOut; files: IndexedFileOut[] }[]>();
  for (const index of indexes) {
    for (const [folder, files] of indexGroups(index).audioByFolder) {
      const name = baseName(folder);
      const key = stemsFolderKey(name);
      let nameKeyOfFolder: string | null = null;
      if (key !== null) {
        const word = STEMS_WORDS.find((stemsWord) => key.startsWith(`${stemsWord} `) || key.endsWith(` ${stemsWord}`));
        if (word) nameKeyOfFolder = fileNameKey(key.startsWith(`${word} `) ? key.slice(word.length + 1) : key.slice(0, -word.length - 1));
      } else if (STEMS_WORDS.includes(stemsFolderKey(baseName(parentDir(folder))) ?? '')) {
        nameKeyOfFolder = fileNameKey(name);
      }
      if (nameKeyOfFolder === null || nameKeyOfFolder === '') continue;
      pushTo(foldersByKey, nameKeyOfFolder, { folder, index, files });
    }
  }
  const used = new Set<string>();
  for (const { found } of best.values()) if (found.stemsFolder !== null) used.add(found.stemsFolder);
  for (const track of tracks) {
    const keys = keysOf.get(track.id)!;
    const result = best.get(track.id);
    if ((result && result.found.stems.length > 0) || keys.every((key) => key.length < 6)) continue;
    const options = keys.flatMap((key) =>
      (foldersByKey.get(key) ?? []).filter((option) => !result || option.index === result.index).map((option) => ({ ...option, key })),
    );
    if (options.length !== 1) continue;
    const [option] = options;
    const sharing = keyHolders.get(option.key) ?? [];
    const alone = sharing.length === 1 || (pathFitsTrack(option.folder, track) && sharing.filter((other) => pathFitsTrack(option.folder, other)).length === 1);
    const versionsInside = result?.found.versionsFolder != null && isPathWithin(result.found.versionsFolder, option.folder);
    if (!alone || used.has(option.folder) || versionsInside) continue;
    used.add(option.folder);
    const stems = option.files.map((file) => ({ path: file.path, size: file.size }));
    if (result) {
      result.found.stemsFolder = option.folder;
      result.found.stems = stems;
    } else {
      best.set(track.id, {
        index: option.index,
        rank: [],
        found: { versionsFolder: null, versions: [], stemsFolder: option.folder, stems, projectFile: null, projectFolder: null, masters: [], sure: true },
      });
    }
  }
}

function checkUnsure(track: FinderTrack, chosen: Ranked, all: readonly IndexMatches[], keysOf: Map<string, string[]>, others: readonly Ranked[]): void {
  const keys = keysOf.get(track.id)!;
  const regrouped: Ranked[] = [];
  for (const matches of all) {
    const groups = indexGroups(matches.index);
    const versionsFolder = matches.index === chosen.index ? chosen.found.versionsFolder : (others.find((other) => other.index === matches.index)?.found.versionsFolder ?? null);
    const byFolder = new Map<string, IndexedFileOut[]>();
    for (const file of matches.audio.byTrack.get(track.id) ?? []) {
      const folder = parentDir(file.path);
      if (isInStems(groups, file.path) || (versionsFolder !== null && folder === versionsFolder)) continue;
      pushTo(byFolder, folder, file);
    }
    for (const files of byFolder.values()) {
      const result = findFilesInIndex({ track, keys, files, index: matches.index, tie: null, matchedProjects: [] });
      if (result && result.found.versions.length > 0) regrouped.push({ ...result, index: matches.index });
    }
  }
  const candidates = [...others, ...regrouped].filter((other) => other.found.versionsFolder !== null && other.found.versionsFolder !== chosen.found.versionsFolder);
  const why = chosen.found.why ?? [];
  const folder = chosen.found.versionsFolder;
  if (candidates.length === 0 && folder !== null && why.length === 1 && why[0].kind === 'short') {
    const named = foldersBetween(`${folder}/_`, chosen.index.root).some((name) => keys.some((key) => containsWords(nameKey(name), key)));
    if (named) {
      chosen.found.sure = true;
      delete chosen.found.why;
      return;
    }
  }
  const alternatives: FoundFiles[] = [];
  const seen = new Set<string>();
  for (const other of [...candidates].sort(byRank)) {
    if (alternatives.length === 3) break;
    const otherFolder = other.found.versionsFolder!;
    if (seen.has(otherFolder)) continue;
    seen.add(otherFolder);
    alternatives.push(other.found);
  }
  if (alternatives.length > 0) chosen.found.alternatives = alternatives;
}

/** Each track's files over all indexes, for the tracks that have any. */
export function findTrackFiles(indexes: readonly PlaceIndexOut[], tracks: readonly FinderTrack[]): Map<string, FoundFiles> {
  const keysOf = new Map(tracks.map((track) => [track.id, trackNameKeys(track)]));
  const allKeys = new Set([...keysOf.values()].flat());
  for (const index of indexes) learnNameKeys(index, allKeys);
  const keyIndex = nameKeyIndex(tracks);
  // Pushed, not mapped, so the array is of one kind from one scan to the next.
  const all: IndexMatches[] = [];
  for (const index of indexes) all.push({ index, audio: matchFilesToTracks(index.audio, tracks, keyIndex), projects: matchFilesToTracks(index.projects, tracks, keyIndex) });
  const perTrack = new Map<string, Ranked[]>();
  for (const matches of all) {
    for (const [trackId, result] of searchIndex(matches, tracks, keysOf)) pushTo(perTrack, trackId, result);
  }
  const best = new Map<string, Ranked>();
  const losers = new Map<string, Ranked[]>();
  for (const [trackId, results] of perTrack) {
    const sorted = [...results].sort(byRank);
    const chosen = sorted[0];
    const twin = sorted.find((other) => other !== chosen && compareRanks(other.rank, chosen.rank) === 0 && other.found.versionsFolder !== chosen.found.versionsFolder);
    if (twin && twin.found.versionsFolder !== null) {
      chosen.found.sure = false;
      chosen.found.why = [...(chosen.found.why ?? []), { kind: 'twoPlaces', folder: twin.found.versionsFolder }];
    }
    best.set(trackId, chosen);
    losers.set(trackId, sorted.slice(1));
  }
  const keyHolders = holdersByKey(tracks, keysOf);
  giveProjectsByKey(tracks, best, indexes, keysOf, keyHolders);
  giveStemsFoldersByName(tracks, best, indexes, keysOf, keyHolders);
  for (const track of tracks) {
    const chosen = best.get(track.id);
    if (chosen && !chosen.found.sure) checkUnsure(track, chosen, all, keysOf, losers.get(track.id) ?? []);
  }
  return new Map([...best].map(([trackId, result]) => [trackId, result.found]));
}
