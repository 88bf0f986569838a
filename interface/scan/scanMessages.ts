// The messages between the page and the scan worker: a job's pieces, then its
// end; the answer's pieces, then its end, or the error the job threw.
import type { Piece } from './workerPieces';

export type ScanMessage = { id: number } & (Piece | { part: 'end' } | { part: 'error'; message: string });
