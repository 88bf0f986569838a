// The in-memory records of the catalogue that every view reads.

export type TrackStatus = 'uploaded' | 'not_uploaded' | 'pending' | 'rejected' | 'not_marked';
export const TRACK_STATUSES: readonly TrackStatus[] = ['uploaded', 'not_uploaded', 'pending', 'rejected', 'not_marked'];

export type TrackStage = 'catalog' | 'in_progress';

export interface SearchSource {
  label: string;
  value: string;
  lower: string;
  kind: 'title' | 'name' | 'text' | 'number' | 'code';
  group: 'titles' | 'names' | 'notes' | 'codes' | 'metadata' | 'tags' | 'descriptions';
  work?: 'todo' | 'fix';
}

/** The fields a track record reads straight from its row. */
export interface TrackRowFields {
  id: string;
  stage: string;
  catalogNo: string | null;
  title: string;
  year: number | null;
  catalogDate: string | null;
  datePrecision: string | null;
  genre: string | null;
  subgenre: string | null;
  mood: string | null;
  theme: string | null;
  bpm: string | null;
  musicalKey: string | null;
  isrc: string | null;
  iswc: string | null;
  duplicateFlag: string | null;
  stems: boolean;
  folderPath: string | null;
  projectFile: string | null;
  projectFolder: string | null;
  filesState: string | null;
}

export interface CatalogTrack extends TrackRowFields {
  listId: string | null;
  wipStageId: string | null;
  wipSort: number | null;
  touchedAt: string;
  todoDone: number;
  todoTotal: number;
  nextTodo: string | null;
  tagCount: number;
  versionCount: number;
  lengthSec: number | null;
  hasNotes: boolean;
  hasDescription: boolean;
  playable: boolean;
  statusByPlatform: Record<string, TrackStatus>;
  attributes: Record<string, string[]>;
  searchSources: SearchSource[];
  searchText: string;
}

export interface Platform {
  id: string;
  name: string;
  code: string | null;
  sortOrder: number;
  groupId: string | null;
  listId: string | null;
  hidden: boolean;
}

export interface PlatformGroup {
  id: string;
  name: string;
  sortOrder: number;
  listId: string | null;
}

export interface CatalogList {
  id: string;
  name: string;
  sortOrder: number;
  archived: boolean;
  color: string | null;
}

export interface NameEntry {
  id: string;
  title: string;
  stage: string;
  aliases: Record<string, string>;
  pastNames: string[];
}

export interface TrackDetail extends TrackRowFields {
  description: string | null;
  notes: string | null;
  durations: string | null;
  projectFileManual: boolean;
  stemsFolder: string | null;
}

export type TitleHistoryRow = {
  id: string;
  track_id: string;
  platform_id: string | null;
  old_title: string;
  changed_at: string;
};

export interface TrackPlacement {
  id: string;
  listId: string | null;
  addedAt: string | null;
  catalogNo: string | null;
  touchedAt: string | null;
  demoTitles?: TitleHistoryRow[];
  date?: { iso: string | null; precision: string | null; year: number | null };
}

export interface StatusCell {
  trackId: string;
  platformId: string;
  status: TrackStatus;
  touchedAt?: string | null;
}

/** A stored status read back; anything outside the five reads as not marked. */
export function statusOf(value: unknown): TrackStatus {
  return TRACK_STATUSES.includes(value as TrackStatus) ? (value as TrackStatus) : 'not_marked';
}

/** A working track: not in the catalogue stage and without a number. */
export function isWorkingTrack(stage: unknown, catalogNo: unknown): boolean {
  return stage !== 'catalog' && (catalogNo === null || catalogNo === undefined);
}
