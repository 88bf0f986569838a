// Which titles the folders hold, without any catalogue track in view: each
// title becomes a finding with its files; what is not music is set aside.
import { findTrackFiles } from './findTrackFiles';
import {
  GENERIC_FOLDER_WORDS,
  GENERIC_RENDER_TITLES,
  INSTRUMENT_WORDS,
  hasPreviewMark,
  isBackupName,
  isDateNamedProject,
  isDawAudioFolder,
  isFinderCopy,
  isLibraryPath,
  isRenderFolder,
  withoutCopySuffix,
} from './folderWords';
import { foldersAtOrBelow, indexGroups, type IndexGroups } from './indexGroups';
import { carriesName, findNameSpan, nameStarts } from './nameSpan';
import { isNumberRange, isNumberedFolder } from './numbers';
import { baseName, fileStem, foldersBetween, isPathWithin, parentDir } from './paths';
import { isPlatformFolder } from './platformFolders';
import { archivePattern } from './projects';
import { emptyFoundFiles, type FileEntry, type FinderTrack, type FolderScan, type FoundFiles, type IndexedFileOut, type PlaceIndexOut, type SkipReason, type TrackFinding } from './records';
import { isStemFile, isStemsFolderName } from './stems';
import { parseStockName } from './stockName';
import { nearestTitledFolder, projectTitleOf, titleOf, withoutTempoAndKey } from './titles';
import { containsWords, nameKey, tokenizeOnce, tokenizeWords } from './words';

interface Candidate {
  title: string;
  from: TrackFinding['from'];
  folders: string[];
  files: IndexedFileOut[];
}

interface Placed {
  file: IndexedFileOut;
  index: PlaceIndexOut;
}

const TEMPO = /(?<![\p{L}\p{N}])(?:\d{2,3}\s*bpm|bpm\s*\d{2,3})(?![\p{L}\p{N}])/iu;
const STEM_NAMED = /^stems?[ _-]/i;
const isGeneric = (key: string) => GENERIC_RENDER_TITLES.has(key) || GENERIC_FOLDER_WORDS.has(key);
const entry = (file: IndexedFileOut): FileEntry => ({ path: file.path, size: file.size });

function pushTo<K, V>(map: Map<K, V[]>, key: K, value: V): void {
  const list = map.get(key);
  if (list) list.push(value);
  else map.set(key, [value]);
}

/** The first platform folder between root and file that is a copy position (not first, not in a year folder). */
function platformCopyAt(path: string, root: string): number {
  const folders = foldersBetween(path, root);
  for (let i = 1; i < folders.length; i += 1) {
    if (/^\d{4}$/.test(folders[i - 1])) continue;
    if (isPlatformFolder(folders[i])) return i;
  }
  return -1;
}

function folderAt(path: string, root: string, position: number): string {
  const folders = foldersBetween(path, root);
  return [root.replace(/\/+$/, ''), ...folders.slice(0, position + 1)].join('/');
}

class Classification {
  readonly candidates = new Map<string, Candidate>();
  readonly unnamed = new Map<string, string[]>();
  readonly duplicates = new Map<string, string[]>();
  readonly generic = new Map<string, IndexedFileOut[]>();
  readonly extras = new Map<string, IndexedFileOut[]>();
  readonly skipped: { path: string; why: SkipReason }[] = [];
  readonly inStemsFolders: Placed[] = [];
  readonly stemNamed: Placed[] = [];
  readonly datedProjects = new Map<string, string[]>();
  readonly movedProjects = new Map<string, string>();
  readonly samples = new Map<string, IndexedFileOut[]>();
  readonly sharedProjects: { file: string; keys: string[] }[] = [];
  readonly projectTitles = new Map<string, { titles: string[]; paths: string[] }>();
  readonly realTitles = new Map<string, string | null>();
  /** Per project folder while one index's audio is read (its projects are all known then). */
  readonly projectNames = new Map<string, { titleKeys: string[]; nameWords: string[][] }>();

  add(title: string, from: Candidate['from'], folder: string, file?: IndexedFileOut): string {
    const key = nameKey(title);
    if (key === '') return key;
    let candidate = this.candidates.get(key);
    if (!candidate) {
      candidate = { title, from, folders: [], files: [] };
      this.candidates.set(key, candidate);
    } else if (from === 'project' && candidate.from !== 'project') {
      candidate.title = title;
      candidate.from = 'project';
    }
    if (!candidate.folders.includes(folder)) candidate.folders.push(folder);
    if (file && !candidate.files.includes(file)) candidate.files.push(file);
    return key;
  }

  skip(path: string, why: SkipReason): void {
    this.skipped.push({ path, why });
  }
}

/** The folder's own title, when its single project is named otherwise but its renders name the folder. */
function realTitleOf(folder: string, state: Classification, index: PlaceIndexOut): string | null {
  const known = state.realTitles.get(folder);
  if (known !== undefined) return known;
  const title = computeRealTitle(folder, state, index);
  state.realTitles.set(folder, title);
  return title;
}

function computeRealTitle(folder: string, state: Classification, index: PlaceIndexOut): string | null {
  const projects = state.projectTitles.get(folder);
  if (!projects || new Set(projects.titles.map(nameKey)).size !== 1) return null;
  const folderTitle = titleOf(baseName(folder));
  const folderTitleKey = nameKey(folderTitle);
  if (nameKey(projects.titles[0]) === folderTitleKey) return null;
  const groups = indexGroups(index);
  const near = [...(groups.audioByFolder.get(folder) ?? [])];
  for (const inner of groups.audioFoldersByParent.get(folder) ?? []) {
    if (GENERIC_FOLDER_WORDS.has(nameKey(baseName(inner)))) near.push(...(groups.audioByFolder.get(inner) ?? []));
  }
  const titles = near.map((file) => titleOf(fileStem(file.path)));
  if (folderTitleKey.length >= 4 && !isGeneric(folderTitleKey) && titles.some((title) => nameKey(title) === folderTitleKey)) return folderTitle;
  const keys = titles.map(nameKey).filter((key) => key.length >= 4 && !isGeneric(key));
  if (keys.length === 0 || keys.length !== titles.length || new Set(keys).size !== 1) return null;
  const [only] = keys;
  const words = only.split(' ');
  if (!projects.paths.every((path) => /\d/.test(fileStem(path))) || /\d/.test(only) || words.length < 2 || words.some((word) => INSTRUMENT_WORDS.has(word))) return null;
  return titles[0];
}

function nearestProjectFolder(folder: string, root: string, projectsByFolder: ReadonlyMap<string, string[]>): string | null {
  for (let current = folder; isPathWithin(current, root); current = parentDir(current)) {
    if (projectsByFolder.has(current)) return current;
    if (current.length <= root.length || parentDir(current) === current) break;
  }
  return null;
}

function classifyProjects(index: PlaceIndexOut, state: Classification): void {
  for (const path of index.projects) {
    const stem = fileStem(path);
    const folder = parentDir(path);
    if (isLibraryPath(path, index.root) || isBackupName(stem)) {
      state.skip(path, 'backup');
      continue;
    }
    if (isDateNamedProject(stem)) {
      pushTo(state.datedProjects, folder, path);
      continue;
    }
    let title = projectTitleOf(stem);
    const folderTitle = titleOf(baseName(folder));
    const folderTitleKey = nameKey(folderTitle);
    if (folderTitleKey.length >= 4 && nameKey(title).startsWith(folderTitleKey)) title = folderTitle;
    state.add(title, 'project', folder);
    const known = state.projectTitles.get(folder) ?? { titles: [], paths: [] };
    known.titles.push(title);
    known.paths.push(path);
    state.projectTitles.set(folder, known);
  }
}

function isTake(file: IndexedFileOut, index: PlaceIndexOut, projectFolder: string | null): boolean {
  if (projectFolder !== null) {
    const between = foldersBetween(file.path, projectFolder);
    const studioOne = (indexGroups(index).projectsByFolder.get(projectFolder) ?? []).some((path) => /\.song$/i.test(path));
    return between.some((name) => isDawAudioFolder(name) || (studioOne && nameKey(name) === 'bounces'));
  }
  const between = foldersBetween(file.path, index.root);
  const at = between.findIndex(isDawAudioFolder);
  if (at === -1 || between.slice(at + 1).some(isRenderFolder)) return false;
  const recording = folderAt(file.path, index.root, at);
  const outside = indexGroups(index).audioByFolder.get(parentDir(recording)) ?? [];
  return outside.length > 0;
}

/** The file's own title (`titleOf` its stem), when it may name a track by itself. */
function ownTitleFits(stem: string, title: string): string | null {
  const key = nameKey(title);
  return key.length >= 4 && !isGeneric(key) && !TEMPO.test(stem) ? title : null;
}

/** The title keys of a project folder's projects, and those that name its files, as words; the same for every file of the folder. */
function projectNamesOf(projectFolder: string, projects: { titles: string[] }, state: Classification): { titleKeys: string[]; nameWords: string[][] } {
  const known = state.projectNames.get(projectFolder);
  if (known) return known;
  const titleKeys = projects.titles.map(nameKey);
  const nameWords = titleKeys.filter((key) => (key.length >= 4 || /^\d{3,}$/.test(key)) && !isGeneric(key)).map((key) => key.split(' '));
  const names = { titleKeys, nameWords };
  state.projectNames.set(projectFolder, names);
  return names;
}

function classifyInProjectFolder(file: IndexedFileOut, ownTitle: string, projectFolder: string, index: PlaceIndexOut, state: Classification): void {
  const stem = fileStem(file.path);
  const folder = parentDir(file.path);
  const projects = state.projectTitles.get(projectFolder) ?? { titles: [], paths: [] };
  const { titleKeys, nameWords } = projectNamesOf(projectFolder, projects, state);
  const stock = parseStockName(stem);
  if (stock && titleKeys.includes(nameKey(stock.title))) {
    pushTo(state.extras, nameKey(stock.title), file);
    return;
  }
  const names = nameWords.length > 0 ? nameWords : foldersBetween(file.path, projectFolder).map((name) => nameKey(titleOf(name))).filter((key) => key !== '').map((key) => key.split(' '));
  const tokens = tokenizeOnce(stem);
  const span = findNameSpan(tokens, names);
  if (span) {
    state.add(tokens.text.slice(tokens.at[span.start], tokens.end[span.end - 1]), 'renders', folder, file);
    return;
  }
  const realTitle = realTitleOf(projectFolder, state, index);
  if (realTitle !== null && nameKey(realTitle) === nameKey(ownTitle)) {
    state.add(realTitle, 'renders', folder, file);
    return;
  }
  const dated = state.datedProjects.get(projectFolder) ?? [];
  if (projects.titles.length === 0 && dated.length > 0) {
    const fits = ownTitleFits(stem, ownTitle);
    if (fits) {
      state.add(fits, 'renders', folder, file);
      return;
    }
  }
  if (isNumberRange(baseName(projectFolder)) && new Set(titleKeys).size <= 1) {
    const fits = ownTitleFits(stem, ownTitle);
    const stemKey = nameKey(stem);
    const withoutNumber = stemKey.replace(/^\d+ /, '');
    if (fits) {
      const key = nameKey(fits);
      if ([stemKey, withoutNumber].some((text) => text.startsWith(`${key} `))) {
        state.add(fits, 'renders', folder, file);
        return;
      }
    }
  }
  const between = foldersBetween(file.path, projectFolder).map((name) => nameKey(titleOf(name)));
  const deepest = [...between].reverse().find((key) => state.candidates.has(key));
  if (deepest !== undefined) {
    pushTo(state.unnamed, deepest, file.path);
    return;
  }
  const ownProjects = projects.paths.filter((path) => !isBackupName(fileStem(path)));
  if (ownProjects.length === 1) {
    pushTo(state.unnamed, nameKey(projects.titles[projects.paths.indexOf(ownProjects[0])]), file.path);
    return;
  }
  state.skip(file.path, 'sample');
  pushTo(state.samples, projectFolder, file);
}

/** What a file's folder alone decides about it; every file of the folder shares it. */
interface FolderVerdict {
  library: boolean;
  projectFolder: string | null;
  take: boolean;
  platformCopy: boolean;
  stemsFolder: boolean;
}

function folderVerdict(file: IndexedFileOut, index: PlaceIndexOut, projectsByFolder: ReadonlyMap<string, string[]>): FolderVerdict {
  const folder = parentDir(file.path);
  const projectFolder = nearestProjectFolder(folder, index.root, projectsByFolder);
  return {
    library: isLibraryPath(file.path, index.root),
    projectFolder,
    take: isTake(file, index, projectFolder),
    platformCopy: platformCopyAt(file.path, index.root) !== -1,
    stemsFolder: foldersBetween(file.path, index.root).some(isStemsFolderName),
  };
}

/** Another file of the file's folder is named `name`. */
function hasSibling(groups: IndexGroups, file: IndexedFileOut, name: string): boolean {
  const key = nameKey(name);
  return (groups.audioByFolder.get(parentDir(file.path)) ?? []).some((other) => other !== file && nameKey(fileStem(other.path)) === key);
}

function classifyAudio(index: PlaceIndexOut, state: Classification, platformCopies: Placed[]): void {
  const groups = indexGroups(index);
  const verdicts = new Map<string, FolderVerdict>();
  state.projectNames.clear();
  for (const file of index.audio) {
    const stem = fileStem(file.path);
    const folder = parentDir(file.path);
    let verdict = verdicts.get(folder);
    if (!verdict) {
      verdict = folderVerdict(file, index, groups.projectsByFolder);
      verdicts.set(folder, verdict);
    }
    const { projectFolder } = verdict;
    if (verdict.library) {
      state.skip(file.path, 'library');
      continue;
    }
    if (verdict.take) {
      state.skip(file.path, 'take');
      continue;
    }
    if (verdict.platformCopy) {
      platformCopies.push({ file, index });
      continue;
    }
    if (verdict.stemsFolder) {
      state.inStemsFolders.push({ file, index });
      continue;
    }
    if (STEM_NAMED.test(stem)) {
      state.stemNamed.push({ file, index });
      continue;
    }
    if (isFinderCopy(stem)) {
      pushTo(state.duplicates, nameKey(titleOf(withoutCopySuffix(stem))), file.path);
      continue;
    }
    const numberedCopy = /^(.*\S)\s*\(\d+\)$/.exec(stem);
    if (numberedCopy && hasSibling(groups, file, numberedCopy[1])) {
      pushTo(state.duplicates, nameKey(titleOf(numberedCopy[1])), file.path);
      continue;
    }
    const numberedTake = /^(.*\S)(?:\s|\s-\s)\d{1,2}$/.exec(stem);
    if (numberedTake && hasSibling(groups, file, numberedTake[1])) {
      pushTo(state.unnamed, nameKey(titleOf(numberedTake[1])), file.path);
      continue;
    }
    const title = titleOf(stem);
    if (GENERIC_RENDER_TITLES.has(nameKey(title))) {
      const named = nearestTitledFolder(folder, index.root);
      if (named === null) continue;
      pushTo(state.generic, nameKey(named), file);
      state.add(named, 'renders', folder);
      continue;
    }
    if (projectFolder !== null) {
      classifyInProjectFolder(file, title, projectFolder, index, state);
      continue;
    }
    state.add(title, 'renders', folder, file);
  }
}

function namedForCandidate(folder: string, key: string, candidate: Candidate): boolean {
  const title = titleOf(baseName(folder));
  const titleKey = nameKey(title);
  if (titleKey === key || carriesName(baseName(folder), key)) return true;
  return !/[()[\]{}]/.test(title) && titleKey.length >= 4 && candidate.files.every((file) => containsWords(nameKey(fileStem(file.path)), titleKey));
}

function candidateKeysByFolder(state: Classification): Map<string, string[]> {
  const byFolder = new Map<string, string[]>();
  for (const [key, candidate] of state.candidates) for (const folder of candidate.folders) pushTo(byFolder, folder, key);
  return byFolder;
}

/**
 * The keys a file carries are runs of its words from a name start: the only
 * keys that can name every file of a candidate, found from its first file
 * without reading every key of its folders.
 */
function keysCarriedFrom(stem: string): Set<string> {
  const { words } = tokenizeWords(stem);
  return wordRuns(words, nameStarts(words));
}

/** The texts of the runs of words that begin at the starts, each once. */
function wordRuns(words: readonly string[], starts: Iterable<number>): Set<string> {
  const runs = new Set<string>();
  for (const start of starts) {
    let run = '';
    for (let end = start; end < words.length; end += 1) {
      run = end === start ? words[start] : `${run} ${words[end]}`;
      runs.add(run);
    }
  }
  return runs;
}

/** The runs of a key's words: a key's words are single-spaced, so these are the keys it holds as whole words. */
function keyRuns(key: string): Set<string> {
  const words = key.split(' ');
  return wordRuns(words, words.keys());
}

/** The key is one of the candidate keys of the folders, or the title of one of them or of its parent. */
function isNearKey(otherKey: string, folders: readonly string[], keysIn: (folder: string) => ReadonlySet<string>): boolean {
  return folders.some(
    (folder) => keysIn(folder).has(otherKey) || nameKey(titleOf(baseName(folder))) === otherKey || nameKey(titleOf(baseName(parentDir(folder)))) === otherKey,
  );
}

function mergeRenders(index: PlaceIndexOut, state: Classification): void {
  const byFolder = candidateKeysByFolder(state);
  // Each folder's keys as a set: a flat library holds thousands in one folder.
  const keySets = new Map<string, Set<string>>();
  const keysIn = (folder: string) => {
    let keys = keySets.get(folder);
    if (!keys) {
      keys = new Set(byFolder.get(folder) ?? []);
      keySets.set(folder, keys);
    }
    return keys;
  };
  for (const [key, candidate] of [...state.candidates]) {
    if (candidate.from !== 'renders' || candidate.files.length === 0 || !state.candidates.has(key)) continue;
    // A shorter near key that is still a candidate and that every file carries takes the candidate in.
    const shorter = [...keysCarriedFrom(fileStem(candidate.files[0].path))].some(
      (otherKey) =>
        otherKey.length < key.length &&
        otherKey !== '' &&
        state.candidates.has(otherKey) &&
        isNearKey(otherKey, candidate.folders, keysIn) &&
        candidate.files.every((file) => carriesName(fileStem(file.path), otherKey)),
    );
    if (shorter) {
      state.candidates.delete(key);
      continue;
    }
    const levels = candidate.folders.flatMap((folder) => [folder, parentDir(folder), parentDir(parentDir(folder))].filter((level) => level.length > index.root.length && isPathWithin(level, index.root)));
    const someNamed = levels.some((level) => namedForCandidate(level, key, candidate));
    const considered = someNamed ? candidate.folders : levels;
    const taker = considered
      .map((level) => nameKey(titleOf(baseName(level))))
      .find((levelKey) => levelKey !== key && state.candidates.has(levelKey) && !isDateNamedProject(levelKey));
    if (taker !== undefined && !considered.some((level) => namedForCandidate(level, key, candidate))) {
      for (const file of candidate.files) pushTo(state.unnamed, taker, file.path);
      state.candidates.delete(key);
      continue;
    }
    const folders = [...new Set(candidate.files.map((file) => parentDir(file.path)))];
    if (folders.length === 1 && isNumberedFolder(baseName(folders[0])) && /\d/.test(candidate.title)) {
      const folderTitle = titleOf(baseName(folders[0]));
      const folderTitleKey = nameKey(folderTitle);
      if (folderTitleKey !== key && folderTitleKey !== '' && !isGeneric(folderTitleKey)) {
        state.add(folderTitle, 'renders', folders[0]);
        for (const file of candidate.files) pushTo(state.unnamed, folderTitleKey, file.path);
        state.candidates.delete(key);
      }
    }
  }
}

/** For each folder, the candidates with files in a subfolder named after them below it. */
function candidatesNamedBelow(state: Classification, root: string): Map<string, Set<string>> {
  // Sets, in the order found: the folders near the root collect every candidate.
  const below = new Map<string, Set<string>>();
  for (const [key, candidate] of state.candidates) {
    for (const inner of candidate.folders) {
      if (nameKey(titleOf(baseName(inner))) !== key) continue;
      for (let above = parentDir(inner); above.length >= root.length && isPathWithin(above, root); above = parentDir(above)) {
        const keys = below.get(above);
        if (keys) keys.add(key);
        else below.set(above, new Set([key]));
        if (parentDir(above) === above) break;
      }
    }
  }
  return below;
}

function settleProjectFolders(index: PlaceIndexOut, state: Classification): void {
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

function placeCopies(platformCopies: readonly Placed[], state: Classification): void {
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

function placeArchives(index: PlaceIndexOut, state: Classification): void {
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

const workingTrack = (key: string, title: string): FinderTrack => ({ id: `d:${key}`, title, names: [title], catalogNo: null, year: null, working: true });

/** The index without the removed files; the index itself when it holds none, so its groupings stay. */
function takenOut(index: PlaceIndexOut, removed: ReadonlySet<string>): PlaceIndexOut {
  if (!index.audio.some((file) => removed.has(file.path)) && !index.projects.some((path) => removed.has(path))) return index;
  return { ...index, audio: index.audio.filter((file) => !removed.has(file.path)), projects: index.projects.filter((path) => !removed.has(path)) };
}

function isStemsWordStem(stem: string): boolean {
  return /(?:^|[\s_-])stems?[\s_-]/i.test(stem);
}

/** Every file keeps the size the index read: a stored size of 0 would read as a changed file at the next check. */
function completeFinding(key: string, candidate: Candidate, files: FoundFiles, state: Classification, removed: ReadonlySet<string>, sizes: ReadonlyMap<string, number>): TrackFinding | null {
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
  files.versions = files.versions.filter((file) => !previews.includes(file));
  files.masters.push(...previews);
  const known = new Set([...files.versions, ...files.stems, ...files.masters].map((file) => file.path));
  for (const extra of state.extras.get(key) ?? []) {
    if (known.has(extra.path) || removed.has(extra.path)) continue;
    known.add(extra.path);
    files.masters.push(entry(extra));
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
  const fileFolders = new Set([...files.versions, ...files.stems, ...files.masters].map((file) => parentDir(file.path)));
  const duplicates = state.duplicates.get(key) ?? [];
  const copies = duplicates.filter((path) => fileFolders.has(parentDir(path)) || (files.projectFolder !== null && isPathWithin(path, files.projectFolder)));
  if (copies.length > 0) files.copies = copies.map((path) => ({ path, size: sizes.get(path) ?? 0 }));
  return { id: `d:${key}`, title: candidate.title, from: candidate.from, files, unnamed: [...unnamed], duplicates: [...duplicates], draft: nothing && unnamed.length === 0 };
}

/** The classification of the indexes into findings, skipped files, stray stems, shared projects and pairs. */
export function classifyIndexes(indexes: readonly PlaceIndexOut[]): FolderScan {
  const state = new Classification();
  const platformCopies: Placed[] = [];
  for (const index of indexes) {
    classifyProjects(index, state);
    classifyAudio(index, state, platformCopies);
    mergeRenders(index, state);
    settleProjectFolders(index, state);
  }
  placeCopies(platformCopies, state);
  for (const index of indexes) placeArchives(index, state);

  const twoTitles = takeTwoTitleCandidates(state);
  const removed = new Set([...state.skipped.map((skip) => skip.path), ...[...state.duplicates.values()].flat(), ...[...state.unnamed.values()].flat()]);
  const searchIndexes = indexes.map((index) => takenOut(index, removed));
  const tracks = [...state.candidates].map(([key, candidate]) => workingTrack(key, candidate.title));
  const found = findTrackFiles(searchIndexes, tracks);

  const sizes = new Map(indexes.flatMap((index) => index.audio.map((file) => [file.path, file.size] as const)));
  const findings: TrackFinding[] = [];
  for (const [key, candidate] of state.candidates) {
    const finding = completeFinding(key, candidate, found.get(`d:${key}`) ?? emptyFoundFiles(), state, removed, sizes);
    if (finding) findings.push(finding);
  }
  const taken = new Set<string>();
  for (const finding of findings) {
    const { versions, stems, masters } = finding.files;
    for (const list of [versions, stems, masters]) for (const file of list) taken.add(file.path);
    for (const path of finding.unnamed) taken.add(path);
  }
  for (const path of removed) taken.add(path);
  const titled = addMoreVersions(findings, taken, searchIndexes);
  placeLooseFolders(findings, taken, searchIndexes, titled);
  addStandaloneFindings(twoTitles, findings, taken);
  joinStemNamed(state, findings, taken);
  pickDatedProjects(state, findings);
  const stray = strayStems(state, taken);
  const pairs = pairRenders(state, findings);
  const existing = new Set(findings.map((finding) => finding.id));
  const shared = state.sharedProjects
    .map(({ file, keys }) => ({ file, findings: keys.map((key) => `d:${key}`).filter((id) => existing.has(id)) }))
    .filter((entryOfShared) => entryOfShared.findings.length >= 2);
  const scan: FolderScan = { findings, skipped: state.skipped, stray };
  if (shared.length > 0) scan.shared = shared;
  if (pairs.length > 0) scan.pairs = pairs;
  return scan;
}

function indexHolding(path: string, indexes: readonly PlaceIndexOut[]): PlaceIndexOut | null {
  return indexes.find((index) => isPathWithin(path, index.root)) ?? null;
}

/** Recordings, stems and audio data of music software hold no versions. */
function underNonVersionFolder(path: string, root: string): boolean {
  return foldersBetween(path, root).some((name) => isStemsFolderName(name) || isDawAudioFolder(name) || nameKey(name) === 'audiodata');
}

/** Files carrying a finding's title below the folder titled for it join its versions; answers those titled folders. */
function addMoreVersions(findings: readonly TrackFinding[], taken: Set<string>, indexes: readonly PlaceIndexOut[]): string[] {
  const titled: string[] = [];
  for (const finding of findings) {
    const { versionsFolder } = finding.files;
    const index = versionsFolder === null ? null : indexHolding(versionsFolder, indexes);
    if (versionsFolder === null || index === null) continue;
    const key = nameKey(finding.title);
    const bound = [versionsFolder, ...ancestorsWithin(versionsFolder, index.root)].find((folder) => nameKey(titleOf(baseName(folder))) === key);
    if (bound === undefined) continue;
    titled.push(bound);
    const own = new Set([versionsFolder, ...finding.files.versions.map((file) => parentDir(file.path))]);
    const groups = indexGroups(index);
    for (const folder of foldersAtOrBelow(groups, bound)) {
      const files = groups.audioByFolder.get(folder);
      if (!files || own.has(folder) || underNonVersionFolder(files[0].path, index.root)) continue;
      addCarriers(finding, key, files, taken);
    }
  }
  return titled;
}

/** The files of one folder that carry the finding's title and are no stems join its versions. */
function addCarriers(finding: TrackFinding, key: string, files: readonly IndexedFileOut[], taken: Set<string>): void {
  const names = [finding.title];
  for (const file of files) {
    const stem = fileStem(file.path);
    if (taken.has(file.path)) continue;
    if (!carriesName(stem, key) || isStemFile(stem, names)) continue;
    finding.files.versions.push(entry(file));
    taken.add(file.path);
  }
}

function ancestorsWithin(folder: string, root: string): string[] {
  const above: string[] = [];
  for (let current = parentDir(folder); current.length > root.length && isPathWithin(current, root); current = parentDir(current)) above.push(current);
  return above;
}

/** Untaken files in generic folders, or naming several findings, go to the finding they name whose versions sit beside them. */
function placeLooseFolders(findings: readonly TrackFinding[], taken: Set<string>, indexes: readonly PlaceIndexOut[], titled: readonly string[]): void {
  const holding = new Set<string | null>();
  for (const { files } of findings) {
    holding.add(files.versionsFolder);
    for (const list of [files.versions, files.stems]) for (const file of list) holding.add(parentDir(file.path));
  }
  const keyed = findings.map((finding) => ({ finding, key: nameKey(finding.title) })).filter(({ key }) => key.length >= 4);
  // A name is carried from a name start, so only the keys whose first word stands at one can be.
  const keyedByFirstWord = new Map<string, number[]>();
  keyed.forEach(({ key }, at) => pushTo(keyedByFirstWord, key.split(' ', 1)[0], at));
  const carriersOf = (stem: string) => {
    const { words } = tokenizeWords(stem);
    const shortlist = new Set<number>();
    for (const start of nameStarts(words)) for (const at of keyedByFirstWord.get(words[start]) ?? []) shortlist.add(at);
    return [...shortlist].sort((a, b) => a - b).map((at) => keyed[at]).filter(({ key }) => carriesName(stem, key));
  };
  for (const index of indexes) {
    for (const [folder, files] of indexGroups(index).audioByFolder) {
      // A folder holding a finding's files is passed over before its files are looked up.
      if (holding.has(folder)) continue;
      const loose = files.filter((file) => !taken.has(file.path));
      if (loose.length === 0 || titled.some((bound) => isPathWithin(folder, bound))) continue;
      // Every file of a folder has the same folders above it.
      if (underNonVersionFolder(files[0].path, index.root)) continue;
      const named = loose.map((file) => {
        const stem = fileStem(file.path);
        const carried = carriersOf(stem);
        return carried.reduce<(typeof keyed)[number] | null>((best, one) => (best === null || one.key.length > best.key.length ? one : best), null);
      });
      const distinct = new Set(named.filter((one) => one !== null).map((one) => one!.key));
      if (!GENERIC_FOLDER_WORDS.has(nameKey(baseName(folder))) && distinct.size < 2) continue;
      loose.forEach((file, i) => {
        const owner = named[i]?.finding;
        const besideFolder = owner?.files.versionsFolder;
        if (!owner || besideFolder == null || parentDir(besideFolder) !== parentDir(folder)) return;
        if (isStemFile(fileStem(file.path), [owner.title])) owner.files.stems.push(entry(file));
        else owner.files.versions.push(entry(file));
        taken.add(file.path);
      });
    }
  }
}

/** How many other keys of the set the key holds as whole words, looked up run by run rather than testing every key. */
function carriedKeyCount(key: string, keys: ReadonlySet<string>): number {
  let count = 0;
  for (const run of keyRuns(key)) if (run !== key && keys.has(run)) count += 1;
  return count;
}

/** Render titles made of two other titles ("Song A x Song B") are no track of their own: their files are set apart. */
function takeTwoTitleCandidates(state: Classification): IndexedFileOut[] {
  const keys = new Set([...state.candidates.keys()].filter((key) => key.length >= 4));
  const files: IndexedFileOut[] = [];
  for (const [key, candidate] of [...state.candidates]) {
    if (candidate.from !== 'renders') continue;
    if (carriedKeyCount(key, keys) < 2) continue;
    files.push(...candidate.files);
    state.candidates.delete(key);
  }
  return files;
}

/** Files carrying the titles of two or more findings stand as findings of their own. */
function addStandaloneFindings(files: readonly IndexedFileOut[], findings: TrackFinding[], taken: Set<string>): void {
  // Each key with how many findings have it: a stem's runs of words are looked up, not every key.
  const keyCounts = new Map<string, number>();
  for (const finding of findings) {
    const key = nameKey(finding.title);
    if (key.length >= 4) keyCounts.set(key, (keyCounts.get(key) ?? 0) + 1);
  }
  for (const file of files) {
    if (taken.has(file.path)) continue;
    const stem = fileStem(file.path);
    let carried = 0;
    for (const run of keyRuns(nameKey(stem))) carried += keyCounts.get(run) ?? 0;
    if (carried < 2) continue;
    taken.add(file.path);
    findings.push({
      id: `d:two:${file.path}`,
      title: stem,
      from: 'renders',
      files: { ...emptyFoundFiles(), versionsFolder: parentDir(file.path), versions: [entry(file)] },
      unnamed: [],
      duplicates: [],
      draft: false,
    });
  }
}

function joinStemNamed(state: Classification, findings: readonly TrackFinding[], taken: Set<string>): void {
  for (const { file } of state.stemNamed) {
    const folder = parentDir(file.path);
    const owners = findings.filter((finding) => finding.files.versions.some((version) => parentDir(version.path) === folder));
    if (owners.length !== 1 || owners[0].files.stemsFolder !== null) continue;
    owners[0].files.stems.push(entry(file));
    taken.add(file.path);
  }
}

function trailingNumber(path: string): number {
  return Number(/(\d+)$/.exec(fileStem(path))?.[1] ?? -1);
}

function pickDatedProjects(state: Classification, findings: readonly TrackFinding[]): void {
  for (const finding of findings) {
    const folder = finding.files.projectFolder;
    const dated = folder === null ? [] : (state.datedProjects.get(folder) ?? []);
    if (dated.length < 2) continue;
    finding.files.projectFile = [...dated].sort((a, b) => trailingNumber(b) - trailingNumber(a))[0];
  }
  for (const finding of findings) {
    if (finding.files.projectFile !== null || finding.files.versionsFolder === null) continue;
    const dated = state.datedProjects.get(finding.files.versionsFolder) ?? [];
    if (dated.length === 0) continue;
    finding.files.projectFile = [...dated].sort((a, b) => trailingNumber(b) - trailingNumber(a))[0];
    finding.files.projectFolder ??= finding.files.versionsFolder;
  }
}

function strayStems(state: Classification, taken: ReadonlySet<string>): FolderScan['stray'] {
  const byDir = new Map<string, string[]>();
  for (const { file, index } of state.inStemsFolders) {
    if (taken.has(file.path)) continue;
    let dir = parentDir(file.path);
    while (!isStemsFolderName(baseName(dir)) && dir.length > index.root.length) dir = parentDir(dir);
    pushTo(byDir, dir, file.path);
  }
  return [...byDir].map(([dir, files]) => ({ dir, files }));
}

function leadingShared(a: readonly string[], b: readonly string[]): number {
  let count = 0;
  while (count < a.length && count < b.length && a[count] === b[count]) count += 1;
  return a.slice(0, count).join('').length >= 4 ? count : 0;
}

/** Renders in a project folder whose projects are named otherwise, proposed to the projects they share leading words with. */
function pairRenders(state: Classification, findings: TrackFinding[]): NonNullable<FolderScan['pairs']> {
  const pairs: NonNullable<FolderScan['pairs']> = [];
  for (const [dir, samples] of state.samples) {
    const drafts = findings.filter((finding) => finding.draft && finding.files.projectFile !== null && parentDir(finding.files.projectFile) === dir);
    const renders = samples.filter((file) => {
      const key = nameKey(titleOf(fileStem(file.path)));
      return key.length >= 4 && !key.split(' ').some((word) => INSTRUMENT_WORDS.has(word));
    });
    if (drafts.length === 0 || renders.length === 0) continue;
    const projects = drafts.map((finding) => finding.files.projectFile!);
    const renderWords = renders.map((file) => nameKey(withoutTempoAndKey(fileStem(file.path))).split(' '));
    const projectWords = projects.map((path) => nameKey(projectTitleOf(fileStem(path))).split(' '));
    const scored: { render: number; project: number; score: number }[] = [];
    renderWords.forEach((words, render) => projectWords.forEach((other, project) => {
      const score = leadingShared(words, other);
      if (score > 0) scored.push({ render, project, score });
    }));
    scored.sort((a, b) => b.score - a.score);
    const proposed: (string | null)[] = renders.map(() => null);
    const projectFree = projects.map(() => true);
    const renderOpen = renders.map(() => true);
    for (const pair of scored) {
      if (!renderOpen[pair.render] || !projectFree[pair.project]) continue;
      const tie = scored.some((other) => other !== pair && other.render === pair.render && other.score === pair.score && projectFree[other.project]);
      renderOpen[pair.render] = false;
      if (tie) continue;
      projectFree[pair.project] = false;
      proposed[pair.render] = projects[pair.project];
    }
    // With no pair made, every render is asked about with the folder's projects to pick from.
    const matched = proposed.some((project) => project !== null);
    const grouped: number[] = [];
    renders.forEach((file, i) => {
      if (matched && proposed[i] === null && !scored.some((pair) => pair.render === i)) {
        findings.push({
          id: `d:alone:${file.path}`,
          title: withoutTempoAndKey(fileStem(file.path)),
          from: 'renders',
          files: { ...emptyFoundFiles(), versionsFolder: parentDir(file.path), versions: [entry(file)] },
          unnamed: [],
          duplicates: [],
          draft: false,
        });
      } else grouped.push(i);
    });
    const inGroups = new Set([...renders.map((file) => file.path)]);
    state.skipped.splice(0, state.skipped.length, ...state.skipped.filter((skip) => !inGroups.has(skip.path)));
    pairs.push({ dir, renders: grouped.map((i) => renders[i].path), projects, proposed: grouped.map((i) => proposed[i]) });
  }
  return pairs;
}
