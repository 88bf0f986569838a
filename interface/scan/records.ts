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
