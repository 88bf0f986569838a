// Which of the Files zone's paths are there, gone, in the cloud or on a drive
// not connected, and what the zone warns about from that.
import { driveNameOf, mountRootOfPath } from '../../format/drives';
import type { MusicFolder } from '../../store/files/places';
import { isPathWithin } from '../../scan/paths';
import type { FilesLayout } from './filesLayout';

export type Presence = 'here' | 'gone' | 'cloud' | 'off';
export type PresenceOf = (path: string) => Presence;

export type FilesGroupName = 'Project' | 'Versions' | 'Stems' | 'Upload masters';

/** The distinct paths the zone tests: top folder, project, versions folder (or its archive), stems folder and every master. */
export function zonePaths(layout: FilesLayout): string[] {
  const paths: (string | null | undefined)[] = [layout.top, layout.project?.path];
  if (layout.versions) paths.push(layout.versions.folder ?? layout.versions.files[0]?.path);
  if (layout.stems.files.length > 0) paths.push(layout.stems.archive ? layout.stems.files[0].path : layout.stems.folder);
  for (const master of layout.masters?.files ?? []) paths.push(master.path);
  return [...new Set(paths.filter((path): path is string => !!path))];
}

/** The paths with the mount roots of those on a drive, for the one existence call. */
export function pathsToTest(paths: readonly string[]): string[] {
  const roots = paths.map(mountRootOfPath).filter((root): root is string => root !== null);
  return [...new Set([...paths, ...roots])];
}

/** Each path's presence from the existence and cloud answers; a missing drive root makes its paths "off". */
export function presenceFromAnswers(exists: ReadonlyMap<string, boolean>, cloud: ReadonlyMap<string, boolean>): PresenceOf {
  return (path) => {
    if (exists.get(path) !== false) return 'here';
    const root = mountRootOfPath(path);
    if (root !== null && exists.get(root) === false) return 'off';
    return cloud.get(path) ? 'cloud' : 'gone';
  };
}

/** While the answer is pending or when the calls failed: gone for a moved or offline track's paths, else here. */
export function fallbackPresence(filesState: string | null): PresenceOf {
  const away = filesState === 'moved' || filesState === 'offline';
  return () => (away ? 'gone' : 'here');
}

export interface MissingEntry {
  group: FilesGroupName;
  /** The path whose presence decided, for the drive it lies on. */
  path: string;
  count: number;
  /** The group's file paths, none for the project. */
  paths: string[];
  /** Its drive is not connected. */
  off: boolean;
}

/** The project when its file is gone; versions and stems when their folder (or archive) is gone; masters when all are gone. */
export function missingEntries(layout: FilesLayout, presence: PresenceOf): MissingEntry[] {
  const entries: MissingEntry[] = [];
  const away = (path: string) => presence(path) === 'gone' || presence(path) === 'off';
  const entry = (group: FilesGroupName, path: string, paths: string[], count: number) =>
    entries.push({ group, path, paths, count: Math.max(1, count), off: presence(path) === 'off' });
  if (layout.project && away(layout.project.path)) entry('Project', layout.project.path, [], 1);
  const versionsPath = layout.versions ? (layout.versions.folder ?? layout.versions.files[0]?.path) : null;
  if (layout.versions && versionsPath && away(versionsPath)) {
    entry('Versions', versionsPath, layout.versions.files.map((file) => file.path), layout.versions.files.length);
  }
  const stems = layout.stems;
  const stemsPath = stems.files.length === 0 ? null : stems.archive ? stems.files[0].path : stems.folder;
  if (stemsPath && away(stemsPath)) entry('Stems', stemsPath, stems.files.map((file) => file.path), stems.files.length);
  const masters = layout.masters?.files ?? [];
  if (masters.length > 0 && masters.every((file) => away(file.path))) {
    entry('Upload masters', masters[0].path, masters.map((file) => file.path), masters.length);
  }
  return entries;
}

/** "All {n}" or "{n} of {total}": present parts shown against those plus the missing entries; null when none is in place. */
export function inPlaceCount(layout: FilesLayout, missing: readonly MissingEntry[]): { here: number; total: number } | null {
  const missed = new Set(missing.map((entry) => entry.group));
  const shown: [FilesGroupName, boolean][] = [
    ['Project', layout.project !== null],
    ['Versions', (layout.versions?.files.length ?? 0) > 0],
    ['Stems', layout.stems.files.length > 0],
    ['Upload masters', (layout.masters?.files.length ?? 0) > 0],
  ];
  const here = shown.filter(([group, present]) => present && !missed.has(group)).length;
  return here === 0 ? null : { here, total: here + missing.length };
}

/** The drive's name for a path: the volume name of the music folder that holds it, else the name in its mount root. */
export function driveNameFor(path: string, folders: readonly MusicFolder[]): string | null {
  const holder = folders
    .filter((folder) => folder.volumeName && isPathWithin(path, folder.path))
    .sort((a, b) => b.path.length - a.path.length)[0];
  return holder?.volumeName ?? driveNameOf(path);
}

/** The missing entries on drives not connected, one list per drive, in the entries' order. */
export function entriesByDrive(missing: readonly MissingEntry[], folders: readonly MusicFolder[]): { drive: string | null; entries: MissingEntry[] }[] {
  const drives: { drive: string | null; entries: MissingEntry[] }[] = [];
  for (const entry of missing.filter((candidate) => candidate.off)) {
    const drive = driveNameFor(entry.path, folders);
    const known = drives.find((candidate) => candidate.drive === drive);
    if (known) known.entries.push(entry);
    else drives.push({ drive, entries: [entry] });
  }
  return drives;
}
