// The first reading of one folder index: its projects with the titles they
// give, then its audio files placed under those titles or set aside.
import {
  GENERIC_FOLDER_WORDS,
  GENERIC_RENDER_TITLES,
  INSTRUMENT_WORDS,
  isBackupName,
  isDateNamedProject,
  isFinderCopy,
  isLibraryPath,
  withoutCopySuffix,
} from './folderWords';
import { audioStemKeyCounts, folderOfAudio, indexGroups, type IndexGroups } from './indexGroups';
import { findNameSpan } from './nameSpan';
import { isNumberRange } from './numbers';
import { FolderVerdicts } from './folderVerdicts';
import { baseName, fileStem, foldersBetween, parentDir } from './paths';
import type { IndexedFileOut, PlaceIndexOut } from './records';
import { parseStockName } from './stockName';
import { nearestTitledFolder, projectTitleOf, titleOf } from './titles';
import { nameKey, tokenizeOnce } from './words';
import { Classification, type Placed, STEM_NAMED, TEMPO, isGeneric, pushTo } from './classification';

/** The folder's own title, when its single project is named otherwise but its renders name the folder. */
export function realTitleOf(folder: string, state: Classification, index: PlaceIndexOut): string | null {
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

export function classifyProjects(index: PlaceIndexOut, state: Classification): void {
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

/** The file's stem and folder come from the caller, which has read them already; its title too when it had to. */
function classifyInProjectFolder(file: IndexedFileOut, stem: string, folder: string, title: string | null, projectFolder: string, index: PlaceIndexOut, state: Classification): void {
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
  const ownTitle = title ?? titleOf(stem);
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

const PLAIN_WITHOUT_APOSTROPHE = /^[\x00-\x26\x28-\x7f]*$/;
const GENERIC_TITLE_HEADS = new RegExp([...new Set([...GENERIC_RENDER_TITLES].map((title) => title.split(' ')[0]))].join('|'), 'i');

/**
 * The stem's title may be a generic render title. A title is a part of its
 * stem, so plain ASCII without apostrophes (which keeps its letters in its
 * key) names one only when it holds one's first word.
 */
function mayHaveGenericTitle(stem: string): boolean {
  return !PLAIN_WITHOUT_APOSTROPHE.test(stem) || GENERIC_TITLE_HEADS.test(stem);
}

const endsWithDigit = (text: string) => {
  const code = text.charCodeAt(text.length - 1);
  return code >= 48 && code <= 57;
};

/** Another file of the file's folder is named `name`. */
function hasSibling(groups: IndexGroups, file: IndexedFileOut, name: string): boolean {
  const key = nameKey(name);
  // The file is one of its folder's files: it does not count as its own sibling.
  const own = nameKey(fileStem(file.path)) === key ? 1 : 0;
  return (audioStemKeyCounts(groups, folderOfAudio(groups, file)).get(key) ?? 0) > own;
}

export function classifyAudio(index: PlaceIndexOut, state: Classification, platformCopies: Placed[]): void {
  const groups = indexGroups(index);
  const verdicts = new FolderVerdicts(index, groups);
  state.projectNames.clear();
  for (const file of index.audio) {
    const stem = fileStem(file.path);
    const folder = folderOfAudio(groups, file);
    const verdict = verdicts.of(file.path, folder);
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
    // The endings are looked at before the expressions, which backtrack over the whole stem.
    const numberedCopy = stem.endsWith(')') ? /^(.*\S)\s*\(\d+\)$/.exec(stem) : null;
    if (numberedCopy && hasSibling(groups, file, numberedCopy[1])) {
      pushTo(state.duplicates, nameKey(titleOf(numberedCopy[1])), file.path);
      continue;
    }
    const numberedTake = endsWithDigit(stem) ? /^(.*\S)(?:\s|\s-\s)\d{1,2}$/.exec(stem) : null;
    if (numberedTake && hasSibling(groups, file, numberedTake[1])) {
      pushTo(state.unnamed, nameKey(titleOf(numberedTake[1])), file.path);
      continue;
    }
    // Inside a project folder the title is read first only when it may be generic; the project's names come first.
    if (projectFolder !== null && !mayHaveGenericTitle(stem)) {
      classifyInProjectFolder(file, stem, folder, null, projectFolder, index, state);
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
      classifyInProjectFolder(file, stem, folder, title, projectFolder, index, state);
      continue;
    }
    state.add(title, 'renders', folder, file);
  }
}
