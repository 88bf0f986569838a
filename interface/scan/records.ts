// Records of place indexes (as the host answers them) and of the files found
// for a track or a finding.

/** One file of a place index; `mtime` in whole Unix seconds, 0 when unknown. */
export interface IndexedFileOut {
  path: string;
  size: number;
  mtime: number;
  cloud?: boolean;
}

/** What `index_place` answers for one music folder. */
export interface PlaceIndexOut {
  root: string;
  audio: IndexedFileOut[];
  projects: string[];
  archives: IndexedFileOut[];
  cloud?: IndexedFileOut[];
  unreadable?: string[];
  incomplete?: string;
}

export interface FileEntry {
  path: string;
  size: number;
}

export type WhyReason =
  | { kind: 'short' }
  | { kind: 'sharedName'; name: string; past: boolean; otherTitle: string }
  | { kind: 'twoPlaces'; folder: string };

/** The files of one track or finding. */
export interface FoundFiles {
  versionsFolder: string | null;
  versions: FileEntry[];
  stemsFolder: string | null;
  stems: FileEntry[];
  projectFile: string | null;
  projectFolder: string | null;
  /** Files made for upload, archives and previews. */
  masters: FileEntry[];
  /** File-manager copies kept beside the files. */
  copies?: FileEntry[];
  sure: boolean;
  why?: WhyReason[];
  alternatives?: FoundFiles[];
}

/** A track as the finder looks for it. */
export interface FinderTrack {
  id: string;
  title: string;
  /** The title and past names. */
  names: string[];
  catalogNo: string | number | null;
  year: string | number | null;
  /** A title found in folders rather than a catalogue track. */
  working?: boolean;
}

export function emptyFoundFiles(): FoundFiles {
  return { versionsFolder: null, versions: [], stemsFolder: null, stems: [], projectFile: null, projectFolder: null, masters: [], sure: true };
}

export type SkipReason = 'backup' | 'library' | 'take' | 'sample';

/** A title found in folders, with its files. */
export interface TrackFinding {
  /** "d:" and the title's key; "d:two:" or "d:alone:" and a path for files standing alone. */
  id: string;
  title: string;
  from: 'project' | 'renders' | 'copies';
  files: FoundFiles;
  /** Audio files of the finding that do not carry its name. */
  unnamed: string[];
  /** File-manager copies of its files. */
  duplicates: string[];
  /** Only a project file was found. */
  draft: boolean;
}

/** What the folders hold, before any catalogue track is looked at. */
export interface FolderScan {
  findings: TrackFinding[];
  skipped: { path: string; why: SkipReason }[];
  stray: { dir: string; files: string[] }[];
  shared?: { file: string; findings: string[] }[];
  pairs?: { dir: string; renders: string[]; projects: string[]; proposed: (string | null)[] }[];
}

/** A mounted volume as `mounted_volumes` answers it; `root` without a trailing "/". */
export interface VolumeOut {
  uuid: string | null;
  name: string;
  root: string;
}

/** What `read_audio` answers for one file; `duration_secs` null while the file is in the cloud or unreadable. */
export interface AudioFileOut {
  path: string;
  size: number;
  duration_secs: number | null;
  cloud: boolean;
}
