// From candidates to findings: project folders settled, platform copies and
// archives placed, and each candidate's files completed into a finding.
import { hasPreviewMark, isLibraryPath } from './folderWords';
import { carriesName } from './nameSpan';
import { baseName, fileStem, isPathWithin, parentDir } from './paths';
import { isPlatformFolder } from './platformFolders';
import { archivePattern } from './projects';
import type { FileEntry, FinderTrack, FoundFiles, PlaceIndexOut, TrackFinding } from './records';
import { nearestTitledFolder, projectTitleOf, titleOf } from './titles';
import { nameKey } from './words';
import { type Candidate, Classification, type Placed, entry, folderAt, isGeneric, platformCopyAt, pushTo } from './classification';
import { realTitleOf } from './classifyFolders';
import { candidatesNamedBelow } from './mergeRenders';

export function settleProjectFolders(index: PlaceIndexOut, state: Classification): void {
  const namedBelow = candidatesNamedBelow(state, index.root);
  for (const [folder, projects] of state.projectTitles) {
    const keys = [...new Set(projects.titles.map(nameKey))];
    if (keys.length !== 1) continue;
    const [key] = keys;
    const candidate = state.candidates.get(key);
    if (!candidate || candidate.files.length > 0) continue;
    const realTitle = realTitleOf(folder, state, index);
    const realKey = realTitle === null ? null : nameKey(realTitle);
    if (realKey !== null && realKey !== key && state.candidates.has(realKey)) {
      for (const path of state.unnamed.get(key) ?? []) pushTo(state.unnamed, realKey, path);
      state.unnamed.delete(key);
      state.candidates.delete(key);
      state.movedProjects.set(realKey, projects.paths[0]);
      continue;
    }
    if ((state.unnamed.get(key) ?? []).length > 0) continue;
    const below = [...(namedBelow.get(folder) ?? [])].filter((otherKey) => otherKey !== key && (state.candidates.get(otherKey)?.files.length ?? 0) > 0);
    if (below.length >= 2) {
      state.candidates.delete(key);
      state.sharedProjects.push({ file: projects.paths[0], keys: below });
    }
  }
}

export function placeCopies(platformCopies: readonly Placed[], state: Classification): void {
  for (const { file, index } of platformCopies) {
    const at = platformCopyAt(file.path, index.root);
    const above = folderAt(file.path, index.root, at - 1);
    const title = titleOf(baseName(above));
    const key = nameKey(title);
    if (key === '' || isGeneric(key)) continue;
    if (!state.candidates.has(key)) state.add(title, 'copies', above);
    pushTo(state.extras, key, file);
  }
}

export function placeArchives(index: PlaceIndexOut, state: Classification): void {
  for (const archive of index.archives) {
    if (isLibraryPath(archive.path, index.root)) continue;
    const at = platformCopyAt(archive.path, index.root);
    const title = at !== -1 ? titleOf(baseName(folderAt(archive.path, index.root, at - 1))) : nearestTitledFolder(parentDir(archive.path), index.root);
    if (!title) continue;
    const key = nameKey(title);
    if (at === -1 && !carriesName(fileStem(archive.path), key)) continue;
    pushTo(state.extras, key, { ...archive, mtime: 0 });
  }
}

export const workingTrack = (key: string, title: string): FinderTrack => ({ id: `d:${key}`, title, names: [title], catalogNo: null, year: null, working: true });

/** The index without the removed files; the index itself when it holds none, so its groupings stay. */
export function takenOut(index: PlaceIndexOut, removed: ReadonlySet<string>): PlaceIndexOut {
  if (removed.size === 0) return index;
  if (!index.audio.some((file) => removed.has(file.path)) && !index.projects.some((path) => removed.has(path))) return index;
  return { ...index, audio: index.audio.filter((file) => !removed.has(file.path)), projects: index.projects.filter((path) => !removed.has(path)) };
}

function isStemsWordStem(stem: string): boolean {
  return /(?:^|[\s_-])stems?[\s_-]/i.test(stem);
}

/** Every file keeps the size the index read: a stored size of 0 would read as a changed file at the next check. */
export function completeFinding(key: string, candidate: Candidate, files: FoundFiles, state: Classification, removed: ReadonlySet<string>, sizeOf: (path: string) => number): TrackFinding | null {
  const unnamed = state.unnamed.get(key) ?? [];
  if (!files.sure && files.why?.every((reason) => reason.kind === 'short') && files.projectFile && nameKey(projectTitleOf(fileStem(files.projectFile))) === key && files.projectFolder && nameKey(titleOf(baseName(files.projectFolder))) === key) {
    files.sure = true;
    delete files.why;
  }
  const moved = state.movedProjects.get(key);
  if (moved && !files.projectFile) {
    files.projectFile = moved;
    files.projectFolder ??= parentDir(moved);
  }
  const generic = state.generic.get(key) ?? [];
  files.versions.push(...generic.map(entry));
  // Generic renders alone: their folder holds the versions, or the new track would have no folder to be made in.
  if (files.versionsFolder === null && generic.length > 0 && files.versions.length === generic.length) files.versionsFolder = parentDir(generic[0].path);
  const previews = files.versions.filter((file) => hasPreviewMark(fileStem(file.path)));
  if (previews.length > 0) {
    files.versions = files.versions.filter((file) => !previews.includes(file));
    files.masters.push(...previews);
  }
  // Most findings have no extras, nor copies: what only they read is made for them alone.
  const extras = state.extras.get(key);
  if (extras) {
    const known = new Set([...files.versions, ...files.stems, ...files.masters].map((file) => file.path));
    for (const extra of extras) {
      if (known.has(extra.path) || removed.has(extra.path)) continue;
      known.add(extra.path);
      files.masters.push(entry(extra));
    }
  }
  if (files.versions.length === 0 && files.masters.length > 0 && unnamed.length === 0) {
    const byFolder = new Map<string, FileEntry[]>();
    for (const master of files.masters) if (!archivePattern.test(master.path)) pushTo(byFolder, parentDir(master.path), master);
    const largest = [...byFolder].reduce<[string, FileEntry[]] | null>((best, group) => (best === null || group[1].length > best[1].length ? group : best), null);
    if (largest) {
      const [folder, group] = largest;
      const stay = group.filter((file) => isPlatformFolder(fileStem(file.path)) || nameKey(fileStem(file.path)) === nameKey(baseName(folder)));
      const stems = files.stems.length === 0 ? group.filter((file) => !stay.includes(file) && isStemsWordStem(fileStem(file.path))) : [];
      const versions = group.filter((file) => !stay.includes(file) && !stems.includes(file));
      if (versions.length > 0) {
        files.masters = files.masters.filter((file) => !versions.includes(file) && !stems.includes(file));
        files.stems.push(...stems);
        files.versions = versions;
        files.versionsFolder = folder;
      }
    }
  }
  const nothing = files.versions.length === 0 && files.stems.length === 0 && files.masters.length === 0;
  if (nothing && !files.projectFile) {
    if (unnamed.length === 0) return null;
    files.versionsFolder ??= candidate.folders[0] ?? null;
  }
  const duplicates = state.duplicates.get(key) ?? [];
  if (duplicates.length > 0) {
    const fileFolders = new Set([...files.versions, ...files.stems, ...files.masters].map((file) => parentDir(file.path)));
    const copies = duplicates.filter((path) => fileFolders.has(parentDir(path)) || (files.projectFolder !== null && isPathWithin(path, files.projectFolder)));
    if (copies.length > 0) files.copies = copies.map((path) => ({ path, size: sizeOf(path) }));
  }
  return { id: `d:${key}`, title: candidate.title, from: candidate.from, files, unnamed: [...unnamed], duplicates: [...duplicates], draft: nothing && unnamed.length === 0 };
}

/** The classification of the indexes into findings, skipped files, stray stems, shared projects and pairs. */
