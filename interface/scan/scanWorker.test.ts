// The scan worker's side of its messages, with the page's side played here:
// each message passes through a structured clone, as it does between threads.
import { beforeAll, describe, expect, it } from 'vitest';
import { runScanJob, type ScanJob } from './scanJobs';
import type { ScanMessage } from './scanMessages';
import { placeIndex } from './testing/placeIndex';
import { PieceJoiner, piecesOf, SLICE } from './workerPieces';

const sent: ScanMessage[] = [];
let deliver: (message: ScanMessage) => void;

beforeAll(async () => {
  const scope: { onmessage: ((event: { data: ScanMessage }) => void) | null; postMessage(message: ScanMessage): void } = {
    onmessage: null,
    postMessage: (message) => sent.push(structuredClone(message)),
  };
  Object.assign(globalThis, { self: scope });
  await import('./scanWorker');
  deliver = (message) => scope.onmessage!({ data: structuredClone(message) });
});

/** Sends the job as the page does and answers the worker's messages for it. */
function ask(id: number, job: unknown): ScanMessage[] {
  sent.length = 0;
  for (const piece of piecesOf(job)) deliver({ id, ...piece });
  deliver({ id, part: 'end' });
  return [...sent];
}

/** An end the worker never saw a job for. */
function endOnly(id: number): ScanMessage[] {
  sent.length = 0;
  deliver({ id, part: 'end' });
  return [...sent];
}

function joined(messages: ScanMessage[]): unknown {
  const joiner = new PieceJoiner();
  for (const message of messages) if (message.part === 'frame' || message.part === 'items') joiner.take(message);
  return joiner.value();
}

// More titles than a slice holds, so the index and the answer both go in pieces.
const titles = Array.from({ length: SLICE + 20 }, (_, n) => `Night Drive ${String(n).padStart(4, '0')}`);
const index = placeIndex('/Music', titles.flatMap((title) => [`${title}/${title}.wav`, `${title}/${title} 30s.wav`, `${title}/${title}.als`]));

describe('scan worker', () => {
  it.each<[string, ScanJob]>([
    ['findings over a large index', { kind: 'findings', indexes: [index] }],
    ['the findings of one folder', { kind: 'folder', chosen: placeIndex('/Music/Night Drive 0001', ['Night Drive 0001.wav']), known: [index] }],
    [
      'a files check plan',
      {
        kind: 'filesCheck',
        tracks: [],
        places: [{ id: 'p1', path: '/Music', volumeUuid: null, volumeName: null, volumeRoot: null }],
        disk: { volumes: [], exists: new Map([['/Music', true]]), listings: new Map(), remaps: new Map(), indexes: [index] },
      },
    ],
  ])('answers %s as the rule does', (_name, job) => {
    const messages = ask(1, job);
    expect(messages.at(-1)).toEqual({ id: 1, part: 'end' });
    expect(messages.every((message) => message.id === 1)).toBe(true);
    expect(joined(messages)).toEqual(runScanJob(job));
  });

  it('sends a large answer in pieces', () => {
    const parts = ask(2, { kind: 'findings', indexes: [index] }).map((message) => message.part);
    expect(parts.filter((part) => part === 'items').length).toBeGreaterThan(1);
  });

  it.each([
    ['a job the rules do not know', (id: number) => ask(id, { kind: 'nothing' })],
    ['an end with no job', endOnly],
  ])('answers %s with an error and keeps serving', (_name, send) => {
    expect(send(3)).toEqual([{ id: 3, part: 'error', message: expect.any(String) }]);
    expect(ask(4, { kind: 'findings', indexes: [] }).at(-1)).toEqual({ id: 4, part: 'end' });
  });
});
