// The scan worker: puts each job together from its pieces, runs it, and sends
// its answer back in pieces, so neither side holds a long clone.
import { runScanJob, type ScanJob } from './scanJobs';
import type { ScanMessage } from './scanMessages';
import { PieceJoiner, piecesOf } from './workerPieces';

const scope = self as unknown as { onmessage: ((event: MessageEvent<ScanMessage>) => void) | null; postMessage(message: ScanMessage): void };
const jobs = new Map<number, PieceJoiner>();

scope.onmessage = ({ data: message }) => {
  const { id } = message;
  if (message.part === 'frame' || message.part === 'items') {
    if (!jobs.has(id)) jobs.set(id, new PieceJoiner());
    jobs.get(id)!.take(message);
    return;
  }
  const joiner = jobs.get(id);
  jobs.delete(id);
  try {
    if (!joiner) throw new Error('A job ended that never began.');
    for (const piece of piecesOf(runScanJob(joiner.value() as ScanJob))) scope.postMessage({ id, ...piece });
    scope.postMessage({ id, part: 'end' });
  } catch (error) {
    scope.postMessage({ id, part: 'error', message: error instanceof Error ? error.message : String(error) });
  }
};
