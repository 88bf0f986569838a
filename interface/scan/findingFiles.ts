// What a finding's files are: its folder, its paths, whether it is only a
// project, and the files the user left out before.
import type { FileEntry, FolderScan, FoundFiles, TrackFinding } from './records';
import { parentDir } from './paths';
import type { FoundFile } from '../store/files/trackFiles';

/** The versions folder, else the project folder, else the stems folder, else the project file's folder. */
export function findingFolder(files: FoundFiles): string | null {
  return files.versionsFolder ?? files.projectFolder ?? files.stemsFolder ?? (files.projectFile ? parentDir(files.projectFile) : null);
}

/** A project file and nothing else to play. */
export function isProjectOnly(finding: TrackFinding): boolean {
  const files = finding.files;
  return files.projectFile !== null && files.versions.length === 0 && files.stems.length === 0;
}

/** Every path the finding's files name (versions, stems, masters, copies and the project file). */
export function findingPaths(files: FoundFiles): string[] {
  const paths = [...files.versions, ...files.stems, ...files.masters, ...(files.copies ?? [])].map((file) => file.path);
  if (files.projectFile !== null) paths.push(files.projectFile);
  return paths;
}

function keptEntries(list: readonly FileEntry[], out: (path: string) => boolean): FileEntry[] {
  return list.filter((file) => !out(file.path));
}

function withoutOut(files: FoundFiles, out: (path: string) => boolean): FoundFiles {
  const kept: FoundFiles = {
    ...files,
    versions: keptEntries(files.versions, out),
    stems: keptEntries(files.stems, out),
    masters: keptEntries(files.masters, out),
  };
  if (files.copies) kept.copies = keptEntries(files.copies, out);
  if (files.projectFile !== null && out(files.projectFile)) kept.projectFile = null;
  if (files.alternatives) kept.alternatives = files.alternatives.map((other) => withoutOut(other, out));
  return kept;
}

/** The scan without the files the user answered "out" for; findings, groups and pairs left empty go. */
export function withoutLeftOutFiles(scan: FolderScan, answers: ReadonlyMap<string, string>): FolderScan {
  const out = (path: string) => answers.get(path) === 'out';
  const findings = scan.findings
    .map((finding) => ({ ...finding, files: withoutOut(finding.files, out), unnamed: finding.unnamed.filter((path) => !out(path)) }))
    .filter(({ files, unnamed }) => files.projectFile !== null || files.versions.length + files.stems.length + files.masters.length + unnamed.length > 0);
  const kept: FolderScan = {
    findings,
    skipped: scan.skipped,
    stray: scan.stray.map((group) => ({ ...group, files: group.files.filter((path) => !out(path)) })).filter((group) => group.files.length > 0),
  };
  if (scan.shared) kept.shared = scan.shared.filter((shared) => !out(shared.file));
  if (scan.pairs) {
    kept.pairs = scan.pairs
      .map((pair) => {
        const keep = pair.renders.map((render) => !out(render));
        return {
          ...pair,
          renders: pair.renders.filter((_, i) => keep[i]),
          proposed: pair.proposed.filter((_, i) => keep[i]).map((project) => (project !== null && out(project) ? '' : project)),
          projects: pair.projects.filter((project) => !out(project)),
        };
      })
      .filter((pair) => pair.renders.length > 0);
  }
  return kept;
}

/**
 * The rows to write for the files: versions and stems with their length in
 * seconds (null when unknown; still in the cloud when the map holds null),
 * masters and copies without length.
 */
export function findingFileRows(files: FoundFiles, lengths: ReadonlyMap<string, number | null>): FoundFile[] {
  const timed = (file: FileEntry, kind: 'version' | 'stem'): FoundFile => {
    const known = lengths.has(file.path);
    const seconds = known ? lengths.get(file.path)! : null;
    return { path: file.path, size: file.size, kind, durationSecs: seconds, cloud: known && seconds === null };
  };
  return [
    ...files.versions.map((file) => timed(file, 'version')),
    ...files.stems.map((file) => timed(file, 'stem')),
    ...files.masters.map((file): FoundFile => ({ path: file.path, size: file.size, kind: 'master' })),
    ...(files.copies ?? []).map((file): FoundFile => ({ path: file.path, size: file.size, kind: 'duplicate' })),
  ];
}
