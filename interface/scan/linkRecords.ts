// Records of matching findings to catalogue tracks: the tracks as matching
// reads them, the questions it asks and the plan the answers give.
import type { FileEntry, FoundFiles, SkipReason, TrackFinding } from './records';

/** A catalogue track as matching reads it. */
export interface LinkTrack {
  id: string;
  title: string;
  /** The title and past names. */
  names: string[];
  catalogNo: string | null;
  year: number | null;
  /** The linked versions folder. */
  folder: string | null;
  /** Paths of its linked files and project file. */
  files: string[];
}

export type LinkScope = 'all' | 'folder';

/** A file's size in bytes, by path; 0 when unknown. */
export type SizeLookup = (path: string) => number;

export type LinkQuestion =
  | { kind: 'unnamed'; key: string; findingId: string; title: string; files: string[]; trackId?: string }
  | { kind: 'folders'; key: string; trackId: string; options: TrackFinding[]; why: 'folders' | 'copies' | 'renamed' }
  | { kind: 'twins'; key: string; trackIds: string[]; finding: TrackFinding }
  | { kind: 'project'; key: string; trackId: string; file: string; why: 'date' | 'number' | 'letter'; has: boolean; findingId: string }
  | { kind: 'mashup'; key: string; finding: TrackFinding; trackIds: string[]; /** Those of the tracks linked already. */ linkedIds: string[] }
  | { kind: 'stems'; key: string; trackId: string; folder: string; files: FileEntry[] }
  | { kind: 'shared'; key: string; file: string; findingIds: string[]; titles: string[] }
  | {
      kind: 'pairs';
      key: string;
      dir: string;
      renders: string[];
      projects: string[];
      /** Per render: a project path, "" for no project, null for not a track. */
      proposed: (string | null)[];
      titles: string[];
      /** Per render: an unlinked catalogue track of that title. */
      trackIds: (string | null)[];
    };

export interface LinkModel {
  ready: { trackId: string; finding: TrackFinding }[];
  questions: LinkQuestion[];
  fresh: TrackFinding[];
  none: string[];
  linked: number;
  notMusic: Partial<Record<SkipReason, number>>;
  drafts: TrackFinding[];
  duplicates: number;
}

export interface LinkAnswers {
  questions: Record<string, string>;
  fresh: Record<string, { on: boolean; title: string }>;
  chosen: Record<string, TrackFinding>;
}

export interface LinkPlan {
  link: { trackId: string; findingId: string; files: FoundFiles }[];
  add: { findingId: string; title: string; folder: string | null; files: FoundFiles }[];
  more: { trackId: string; files: FileEntry[] }[];
}

/** A track is linked when it has a folder or files. */
export function isLinkedTrack(track: LinkTrack): boolean {
  return track.folder !== null || track.files.length > 0;
}
