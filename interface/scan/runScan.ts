// Runs the folder rules off the page's thread, in one scan worker shared by
// every job, so a folder of 200,000 files leaves the window answering.
import { yieldToInterface } from '../shell/yieldToInterface';
import { runScanJob, type ScanJob, type ScanJobOf, type ScanResults } from './scanJobs';
import type { ScanMessage } from './scanMessages';
import { PieceJoiner, piecesOf } from './workerPieces';

// The longest stretch the page spends sending a job before it lets a frame through.
const SEND_BUDGET_MS = 8;

interface Waiting {
  joiner: PieceJoiner;
  resolve(value: unknown): void;
  reject(error: Error): void;
}

let worker: Worker | null = null;
let nextId = 0;
const waiting = new Map<number, Waiting>();

function failAll(error: Error): void {
  for (const job of waiting.values()) job.reject(error);
  waiting.clear();
}

function scanWorker(): Worker {
  if (worker) return worker;
  const started = new Worker(new URL('./scanWorker.ts', import.meta.url), { type: 'module' });
  started.onmessage = ({ data: message }: MessageEvent<ScanMessage>) => {
    const job = waiting.get(message.id);
    if (!job) return;
    if (message.part === 'frame' || message.part === 'items') {
      job.joiner.take(message);
      return;
    }
    waiting.delete(message.id);
    if (message.part === 'end') job.resolve(job.joiner.value());
    else job.reject(new Error(message.message));
  };
  // A worker that failed to load or broke answers no job: each waiting one
  // fails, and the next job starts a fresh worker.
  started.onerror = (event) => {
    event.preventDefault();
    started.terminate();
    if (worker === started) worker = null;
    failAll(new Error(event.message || 'The scan worker stopped.'));
  };
  worker = started;
  return started;
}

/**
 * Answers what the job's rule answers, computed in the scan worker. Rejects
 * with the rule's error, or when the worker cannot load or stops. Where no
 * Worker exists (Node, in the tests), the job runs in place.
 */
export async function runScan<K extends ScanJob['kind']>(job: ScanJobOf<K>): Promise<ScanResults[K]> {
  if (typeof Worker === 'undefined') return runScanJob(job);
  const target = scanWorker();
  const id = (nextId += 1);
  const answer = new Promise<unknown>((resolve, reject) => waiting.set(id, { joiner: new PieceJoiner(), resolve, reject }));
  let since = performance.now();
  for (const piece of piecesOf(job)) {
    if (!waiting.has(id)) break;
    target.postMessage({ id, ...piece } satisfies ScanMessage);
    if (performance.now() - since > SEND_BUDGET_MS) {
      await yieldToInterface();
      since = performance.now();
    }
  }
  if (waiting.has(id)) target.postMessage({ id, part: 'end' } satisfies ScanMessage);
  return answer as Promise<ScanResults[K]>;
}
