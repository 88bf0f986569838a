// Answers reach callers unchanged whichever way they travel: small ones in the
// socket's own frames, large ones fetched once from their one-shot address.
// Checked against a connection that never fetches (every answer in a frame).
import type WebSocket from 'ws';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { execute, loadCatalog, select } from './db';
import { AWKWARD_TEXTS, awkwardTableStatements, largeAwkwardQuery, SMALL_AWKWARD_QUERY } from '../../testing/awkwardRows';
import { startRealHost, type RealHost } from '../../testing/realHost';
import { openSocketCaller, type SocketCall } from '../../testing/socketCaller';

let host: RealHost;
// Today's way: a connection without bulk answers, each answer parsed from its frame.
let framesOnly: WebSocket;
let answerInFrame: SocketCall;

beforeAll(async () => {
  host = await startRealHost();
  await loadCatalog();
  for (const { query, values } of awkwardTableStatements()) await execute(query, values);
  ({ socket: framesOnly, call: answerInFrame } = await openSocketCaller(host.origin, host.token, { bulk: false }));
}, 60000);

afterAll(async () => {
  framesOnly?.close();
  await host?.stop();
});

const db = 'sqlite:pemdro-tracks.db';

describe('answers through the bulk route', () => {
  it.each([
    ['small', SMALL_AWKWARD_QUERY],
    ['large (about 20 MB)', largeAwkwardQuery(40000)],
  ])('a %s select equals the answer of a frame, awkward texts included', async (_size, query) => {
    const rows = await select(query);
    const inFrame = await answerInFrame('plugin:sql|select', { db, query, values: [] });
    expect(inFrame).toHaveProperty('ok');
    expect(rows).toEqual(inFrame.ok);
  }, 120000);

  it('keeps every awkward text as stored, invalid bytes replaced', async () => {
    const rows = await select<{ n: number; t: string | null; r: number | null }>(largeAwkwardQuery(3000));
    const lastCopy = rows.slice(-12);
    expect(lastCopy.map((row) => row.t)).toEqual([...AWKWARD_TEXTS, 'a\uFFFDb\uFFFD', null]);
    expect(lastCopy.at(-2)!.r).toBe(-1e300);
  }, 60000);

  it('fails a large answer with the host\'s error text like any other', async () => {
    await expect(select('SELECT * FROM no_such_table')).rejects.toMatch(/no such table/);
  });
});
