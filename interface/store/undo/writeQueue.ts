// The main window's serial write queue: changes that read what the previous
// one left run strictly one after another, each within a time limit.
import { translate } from '../../i18n/translate';

export const WRITE_QUEUE_LIMIT_MS = 60_000;

/** A queued change that did not settle in time; the change itself may still finish later. */
export class QueueTimeoutError extends Error {
  constructor() {
    super(translate('The change took too long and was stopped. Try again.'));
    this.name = 'QueueTimeoutError';
  }
}

/** Starts the job and answers its answer, or fails with `QueueTimeoutError` after `limitMs`; the job is not stopped. */
export function runWithTimeout<T>(job: () => Promise<T> | T, limitMs: number): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    const timer = setTimeout(() => reject(new QueueTimeoutError()), limitMs);
    const settle = <V>(then: (value: V) => void) => (value: V) => {
      clearTimeout(timer);
      then(value);
    };
    Promise.resolve()
      .then(job)
      .then(settle(resolve), settle(reject));
  });
}

export interface WriteQueue {
  /** Runs the job once every job queued before it has settled; its success or failure goes to this caller only. */
  run<T>(job: () => Promise<T> | T): Promise<T>;
  /** Settles once every job queued so far has settled. */
  idle(): Promise<void>;
  /** Jobs queued or running. */
  readonly pending: number;
}

export function createWriteQueue(limitMs: number = WRITE_QUEUE_LIMIT_MS): WriteQueue {
  let tail: Promise<void> = Promise.resolve();
  let pending = 0;
  return {
    run<T>(job: () => Promise<T> | T): Promise<T> {
      pending += 1;
      const result = tail.then(() => runWithTimeout(job, limitMs));
      const countOff = () => {
        pending -= 1;
      };
      tail = result.then(countOff, countOff);
      return result;
    },
    idle: () => tail,
    get pending() {
      return pending;
    },
  };
}
