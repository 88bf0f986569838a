// Which groups the Files zone shows and the folder each lies in.
import type { TrackVersionRow } from '../../store/files/trackFiles';
import { archivePattern, projectAppName } from '../../scan/projects';
import { baseName, isDeepFolder, isPathWithin, parentDir, sharedFolder } from '../../scan/paths';

export interface FilesTrack {
  id: string;
  title: string;
  folderPath: string | null;
  projectFile: string | null;
  projectFolder: string | null;
  stemsFolder?: string | null;
  filesState: string | null;
}

export type FileRowWithPath = TrackVersionRow & { path: string };

export interface FilesGroup {
  folder: string | null;
  files: FileRowWithPath[];
}

export interface FilesLayout {
  project: { path: string; name: string; app: string } | null;
  versions: FilesGroup | null;
  /** `archive` names the one archive that stands for the stems, else null. */
  stems: FilesGroup & { archive: string | null };
  masters: FilesGroup | null;
  duplicates: FileRowWithPath[];
  top: string | null;
}

function topFolder(track: FilesTrack, groups: readonly (FilesGroup | null)[]): string | null {
  if (track.projectFolder) return track.projectFolder;
  if (track.projectFile) return parentDir(track.projectFile);
  const folders = groups.map((group) => group?.folder ?? null).filter((folder): folder is string => !!folder);
  const shared = sharedFolder(folders);
  if (shared !== null && isDeepFolder(shared)) return shared;
  return track.folderPath || folders[0] || null;
}

/** The zone's project, groups and top folder, from the track and its rows with a path. */
export function filesLayout(track: FilesTrack, rows: readonly TrackVersionRow[]): FilesLayout {
  const withPath = rows.filter((row): row is FileRowWithPath => !!row.path);
  const ofKind = (kind: TrackVersionRow['kind']) => withPath.filter((row) => row.kind === kind);
  const versionFiles = ofKind('version');
  const stemFiles = ofKind('stem');
  const masterFiles = ofKind('master');
  const versions = track.folderPath || versionFiles.length > 0 ? { folder: track.folderPath, files: versionFiles } : null;
  const onlyStem = stemFiles.length === 1 ? stemFiles[0] : null;
  const archive = onlyStem && !track.stemsFolder && archivePattern.test(onlyStem.path) ? baseName(onlyStem.path) : null;
  const stems = {
    folder: track.stemsFolder || (stemFiles[0] ? parentDir(stemFiles[0].path) : null),
    files: stemFiles,
    archive,
  };
  const masters = masterFiles.length > 0 ? { folder: sharedFolder(masterFiles.map((row) => parentDir(row.path))), files: masterFiles } : null;
  const project = track.projectFile
    ? { path: track.projectFile, name: baseName(track.projectFile), app: projectAppName(track.projectFile) }
    : null;
  return { project, versions, stems, masters, duplicates: ofKind('duplicate'), top: topFolder(track, [versions, stems, masters]) };
}

/** A group's folder lies away when it is not inside the top folder. */
export function isAway(folder: string | null, top: string | null): boolean {
  return folder !== null && top !== null && !isPathWithin(folder, top);
}
