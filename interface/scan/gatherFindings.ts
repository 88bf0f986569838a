// What the findings gather once made: more versions, files carrying their
// names, loose folders, stand-alone renders, stem-named files, dated
// projects, stray stems, and pairs of renders that may be one track.
import { GENERIC_FOLDER_WORDS, INSTRUMENT_WORDS, isDawAudioFolder } from './folderWords';
import { foldersAtOrBelow, indexGroups } from './indexGroups';
import { carriesName, nameStarts } from './nameSpan';
import { baseName, fileStem, foldersBetween, isPathWithin, parentDir } from './paths';
import { emptyFoundFiles, type FolderScan, type IndexedFileOut, type PlaceIndexOut, type TrackFinding } from './records';
import { isStemFile, isStemsFolderName } from './stems';
import { projectTitleOf, titleOf, withoutTempoAndKey } from './titles';
import { nameKey, tokenizeWords } from './words';
import { Classification, entry, pushTo } from './classification';
import { keyRuns } from './mergeRenders';

function indexHolding(path: string, indexes: readonly PlaceIndexOut[]): PlaceIndexOut | null {
  return indexes.find((index) => isPathWithin(path, index.root)) ?? null;
}

/** Recordings, stems and audio data of music software hold no versions. */
function underNonVersionFolder(path: string, root: string): boolean {
  return foldersBetween(path, root).some((name) => isStemsFolderName(name) || isDawAudioFolder(name) || nameKey(name) === 'audiodata');
}

/** Files carrying a finding's title below the folder titled for it join its versions; answers those titled folders. */
export function addMoreVersions(findings: readonly TrackFinding[], taken: Set<string>, indexes: readonly PlaceIndexOut[]): string[] {
  const titled: string[] = [];
  for (const finding of findings) {
    const { versionsFolder } = finding.files;
    const index = versionsFolder === null ? null : indexHolding(versionsFolder, indexes);
    if (versionsFolder === null || index === null) continue;
    const key = nameKey(finding.title);
    const isTitled = (folder: string) => nameKey(titleOf(baseName(folder))) === key;
    // The versions folder is mostly the titled one: the folders above are read only when it is not.
    const bound = isTitled(versionsFolder) ? versionsFolder : ancestorsWithin(versionsFolder, index.root).find(isTitled);
    if (bound === undefined) continue;
    titled.push(bound);
    // Versions seldom lie in more folders than their own: theirs are read only for a folder that may take more.
    let own: Set<string> | null = null;
    const groups = indexGroups(index);
    for (const folder of foldersAtOrBelow(groups, bound)) {
      const files = groups.audioByFolder.get(folder);
      if (!files || folder === versionsFolder) continue;
      if (underNonVersionFolder(files[0].path, index.root)) continue;
      own ??= new Set(finding.files.versions.map((file) => parentDir(file.path)));
      if (own.has(folder)) continue;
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
export function placeLooseFolders(findings: readonly TrackFinding[], taken: Set<string>, indexes: readonly PlaceIndexOut[], titled: readonly string[]): void {
  const holding = new Set<string | null>();
  for (const { files } of findings) {
    holding.add(files.versionsFolder);
    // A finding's files come folder by folder: a folder is added once per run.
    let last = files.versionsFolder;
    for (const list of [files.versions, files.stems]) {
      for (const file of list) {
        const folder = parentDir(file.path);
        if (folder !== last) holding.add(folder);
        last = folder;
      }
    }
  }
  // Pushed, not mapped, so the array is of one kind from one scan to the next.
  const keyed: { finding: TrackFinding; key: string }[] = [];
  for (const finding of findings) {
    const key = nameKey(finding.title);
    if (key.length >= 4) keyed.push({ finding, key });
  }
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
export function takeTwoTitleCandidates(state: Classification): IndexedFileOut[] {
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
export function addStandaloneFindings(files: readonly IndexedFileOut[], findings: TrackFinding[], taken: Set<string>): void {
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

export function joinStemNamed(state: Classification, findings: readonly TrackFinding[], taken: Set<string>): void {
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

export function pickDatedProjects(state: Classification, findings: readonly TrackFinding[]): void {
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

export function strayStems(state: Classification, taken: ReadonlySet<string>): FolderScan['stray'] {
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
export function pairRenders(state: Classification, findings: TrackFinding[]): NonNullable<FolderScan['pairs']> {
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
