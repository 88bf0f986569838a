// The folder rules as jobs of plain data, the one way they run whether in the
// scan worker or, where no worker exists, in place.
import { classifyFindings, findingsForFolder } from './classifyFindings';
import { planFilesCheck, type CheckPlace, type CheckTrack, type DiskState, type FilesChange } from './filesCheckPlan';
import type { FolderScan, PlaceIndexOut } from './records';

export type ScanJob =
  | { kind: 'findings'; indexes: readonly PlaceIndexOut[] }
  | { kind: 'folder'; chosen: PlaceIndexOut; known: readonly PlaceIndexOut[] }
  | { kind: 'filesCheck'; tracks: readonly CheckTrack[]; places: readonly CheckPlace[]; disk: DiskState };

export interface ScanResults {
  findings: FolderScan;
  folder: FolderScan;
  filesCheck: FilesChange[];
}

export type ScanJobOf<K extends ScanJob['kind']> = Extract<ScanJob, { kind: K }>;

function answerOf(job: ScanJob): ScanResults[ScanJob['kind']] {
  switch (job.kind) {
    case 'findings':
      return classifyFindings(job.indexes);
    case 'folder':
      return findingsForFolder(job.chosen, job.known);
    case 'filesCheck':
      return planFilesCheck(job.tracks, job.places, job.disk);
    default:
      throw new Error(`No rule runs a job of kind ${(job as { kind: unknown }).kind}.`);
  }
}

/** What the job's rule answers; throws what the rule throws. */
export function runScanJob<K extends ScanJob['kind']>(job: ScanJobOf<K>): ScanResults[K] {
  return answerOf(job) as ScanResults[K];
}
