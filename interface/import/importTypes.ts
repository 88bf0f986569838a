// What the import engine is given and what it answers: enough to undo it whole.
import type { ImportTarget, MapContext } from './targets';

export type DuplicatePolicy = 'skip' | 'fill' | 'add';
export type NumberPolicy = 'keep' | 'renumber';

/** The decision for one platform word of a platform-list column; null skips the word. */
export type WordDecision = { name: string; platformId: string | null } | null;

export interface ImportMapping {
  targets: readonly ImportTarget[];
  listId: string | null;
  /** A list to create when `listId` is null. */
  newListName?: string;
  onDuplicate: DuplicatePolicy;
  onNumberCollision: NumberPolicy;
  /** The title column followed by its fallbacks. */
  titleFrom: readonly number[];
  /** The row with the column names, -1 for none. */
  headerRow: number;
  /** Normalised word -> its decision. */
  listWords: ReadonlyMap<string, WordDecision>;
  mapContext: MapContext;
}

/** What the import wrote into one track that was already in the catalogue. */
export interface FillRecord {
  trackId: string;
  /** Columns of the tracks table it set. */
  cols: string[];
  stems: boolean;
  versions: boolean;
  /** Platforms whose status it set. */
  statuses: string[];
  /** Platforms whose name on the platform it set. */
  aliases: string[];
  tagIds: string[];
  attrs: Array<{ listId: string; value: string }>;
}

export interface ImportResult {
  /** Rows handed in, the header row included. */
  rowsInFile: number;
  /** Data rows with a title. */
  trackRows: number;
  inserted: number;
  updated: number;
  skipped: number;
  /** Rows merged into a track this import inserted; present only when it happened. */
  merged?: number;
  trackIds: string[];
  createdListId: string | null;
  createdPlatformIds: string[];
  createdVocabIds: string[];
  createdFieldIds: string[];
  createdCheckIds: string[];
  createdTagIds: string[];
  createdStageIds: string[];
  createdReleaseIds: string[];
  releaseLinks: Array<{ releaseId: string; trackId: string }>;
  filled: FillRecord[];
  statusConflicts: number;
  aborted: boolean;
  /** The error the import stopped on. */
  failed?: string;
}

export function emptyImportResult(rowsInFile: number): ImportResult {
  return {
    rowsInFile,
    trackRows: 0,
    inserted: 0,
    updated: 0,
    skipped: 0,
    trackIds: [],
    createdListId: null,
    createdPlatformIds: [],
    createdVocabIds: [],
    createdFieldIds: [],
    createdCheckIds: [],
    createdTagIds: [],
    createdStageIds: [],
    createdReleaseIds: [],
    releaseLinks: [],
    filled: [],
    statusConflicts: 0,
    aborted: false,
  };
}
