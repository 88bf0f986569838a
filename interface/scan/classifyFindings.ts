// The folder findings of place indexes, with shared naming prefixes read away
// first, and the findings of one folder the user pointed at.
import { classifyIndexes } from './classifyIndexes';
import { isBackupName, isLibraryPath } from './folderWords';
import { carriesName } from './nameSpan';
import { ancestorDir, baseName, fileStem, parentDir } from './paths';
import type { FileEntry, FolderScan, FoundFiles, PlaceIndexOut } from './records';
import { prefixSplitOf, sharedPrefixes } from './sharedPrefixes';
import { parseStockName } from './stockName';
import { nearestTitledFolder, projectTitleOf } from './titles';
import { nameKey } from './words';

function mapFiles(files: FoundFiles, real: (path: string) => string): FoundFiles {
  const entries = (list: readonly FileEntry[]) => list.map((file) => ({ ...file, path: real(file.path) }));
  const mapped: FoundFiles = { ...files, versions: entries(files.versions), stems: entries(files.stems), masters: entries(files.masters) };
  if (files.copies) mapped.copies = entries(files.copies);
  if (files.alternatives) mapped.alternatives = files.alternatives.map((other) => mapFiles(other, real));
  return mapped;
}

function withRealPaths(scan: FolderScan, real: (path: string) => string): FolderScan {
  const mapped: FolderScan = {
    findings: scan.findings.map((finding) => ({
      ...finding,
      id: finding.id.startsWith('d:two:') || finding.id.startsWith('d:alone:') ? finding.id.replace(/^(d:(?:two|alone):)(.*)$/s, (_all, head: string, path: string) => head + real(path)) : finding.id,
      files: mapFiles(finding.files, real),
      unnamed: finding.unnamed.map(real),
      duplicates: finding.duplicates.map(real),
    })),
    skipped: scan.skipped.map((skip) => ({ ...skip, path: real(skip.path) })),
    stray: scan.stray.map((group) => ({ ...group, files: group.files.map(real) })),
  };
  if (scan.shared) mapped.shared = scan.shared;
  if (scan.pairs) mapped.pairs = scan.pairs.map((pair) => ({ ...pair, renders: pair.renders.map(real) }));
  return mapped;
}

/** The findings of the indexes; files carrying a shared prefix are read by the rest of their name. */
export function classifyFindings(indexes: readonly PlaceIndexOut[]): FolderScan {
  const prefixes = sharedPrefixes(indexes);
  if (prefixes.size === 0) return classifyIndexes(indexes);
  const realOf = new Map<string, string>();
  const reread = indexes.map((index) => {
    const existing = new Set(index.audio.map((file) => file.path));
    const audio = index.audio.map((file) => {
      const stem = fileStem(file.path);
      const split = prefixSplitOf(stem);
      if (!split || !prefixes.has(split.headKey)) return file;
      const name = baseName(file.path);
      const path = `${parentDir(file.path)}/${split.rest}${name.slice(stem.length)}`;
      if (existing.has(path)) return file;
      existing.add(path);
      realOf.set(path, file.path);
      return { ...file, path };
    });
    return { ...index, audio: [...audio].sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0)) };
  });
  return withRealPaths(classifyIndexes(reread), (path) => realOf.get(path) ?? path);
}

/** The findings of one folder the user chose, named by it and its parent, with what the known indexes hold around it. */
export function findingsForFolder(chosen: PlaceIndexOut, known: readonly PlaceIndexOut[]): FolderScan {
  const folder = chosen.root;
  const parent = parentDir(folder);
  const parentProjects = known.flatMap((index) => index.projects).filter((path) => parentDir(path) === parent && !isBackupName(fileStem(path)));
  const index: PlaceIndexOut = { ...chosen, root: ancestorDir(folder, 2), projects: [...chosen.projects, ...parentProjects.filter((path) => !chosen.projects.includes(path))] };
  const scan = classifyIndexes([index]);
  const allProjects = [...new Set(known.flatMap((other) => other.projects).filter((path) => !isBackupName(fileStem(path))))];
  for (const finding of scan.findings) {
    const key = nameKey(finding.title);
    const files = finding.files;
    const have = new Set([...files.versions, ...files.stems, ...files.masters].map((file) => file.path));
    for (const other of known) {
      for (const archive of other.archives) {
        if (have.has(archive.path) || isLibraryPath(archive.path, other.root)) continue;
        const titled = nearestTitledFolder(parentDir(archive.path), other.root);
        if (titled === null || nameKey(titled) !== key || !carriesName(fileStem(archive.path), key)) continue;
        have.add(archive.path);
        files.masters.push({ path: archive.path, size: archive.size });
      }
      for (const audio of other.audio) {
        const stock = parseStockName(fileStem(audio.path));
        if (have.has(audio.path) || parentDir(audio.path) !== parent || !stock || nameKey(stock.title) !== key) continue;
        have.add(audio.path);
        files.masters.push({ path: audio.path, size: audio.size });
      }
    }
    if (files.projectFile === null) {
      const named = allProjects.filter((path) => nameKey(projectTitleOf(fileStem(path))) === key);
      if (named.length === 1) {
        files.projectFile = named[0];
        files.projectFolder ??= parentDir(named[0]);
      }
    }
  }
  return scan;
}
