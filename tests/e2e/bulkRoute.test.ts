// Large answers wait on the loopback endpoint under a one-shot name: served
// once, only to this launch's pages, never cached, and released once served.
import { readFileSync } from 'node:fs';
import { request } from 'node:http';
import type WebSocket from 'ws';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { awkwardTableStatements, largeAwkwardQuery } from '../../interface/testing/awkwardRows';
import { openSocketCaller, type SocketCall } from '../../interface/testing/socketCaller';
import { bareHostSuite } from './support/hostSuite';

const suite = bareHostSuite();
let socket: WebSocket;
const db = 'sqlite:pemdro-tracks.db';
let call: SocketCall;

function get(
  path: string,
  headers: Record<string, string> = {},
  method = 'GET',
): Promise<{ status: number; body: string; headers: Record<string, unknown> }> {
  const { hostname, port } = new URL(suite.host.origin);
  return new Promise((resolve, reject) => {
    const req = request({ hostname, port, path, headers, method }, (res) => {
      const chunks: Buffer[] = [];
      res.on('data', (chunk: Buffer) => chunks.push(chunk));
      res.on('end', () =>
        resolve({ status: res.statusCode ?? 0, body: Buffer.concat(chunks).toString('utf8'), headers: res.headers }),
      );
    });
    req.on('error', reject);
    req.end();
  });
}

const cookie = () => ({ Cookie: `quillmar_token=${suite.host.token}` });

async function largeAnswerName(copies = 2000): Promise<string> {
  const answer = await call('plugin:sql|select', { db, query: largeAwkwardQuery(copies), values: [] });
  expect(answer).toEqual({ id: answer.id, bulk: expect.stringMatching(/^[0-9a-f]{32}$/) });
  return answer.bulk as string;
}

function residentKb(): number {
  const status = readFileSync(`/proc/${suite.host.process.pid}/status`, 'utf8');
  return Number(/VmRSS:\s+(\d+) kB/.exec(status)![1]);
}

beforeAll(async () => {
  ({ socket, call } = await openSocketCaller(suite.host.origin, suite.host.token, { bulk: true }));
  await call('plugin:sql|load', { db });
  for (const { query, values } of awkwardTableStatements()) await call('plugin:sql|execute', { db, query, values });
});

afterAll(async () => {
  socket?.close();
});

describe('bulk route', () => {
  it('sends small answers in the frame and names large ones', async () => {
    expect(await call('plugin:app|version', {})).toEqual({ id: expect.any(Number), ok: expect.any(String) });
    await largeAnswerName();
  });

  it.each([
    ['no token or cookie', {}],
    ['a wrong cookie', { Cookie: 'quillmar_token=0000' }],
    ['a foreign Host', { ...{ Cookie: 'TOKEN' }, Host: 'evil.example:80' }],
    ['localhost as Host', { Cookie: 'TOKEN', Host: 'localhost:PORT' }],
    ['a foreign Origin', { Cookie: 'TOKEN', Origin: 'http://evil.example' }],
    ['the desktop pages\' origin, which the browser shell has none of', { Cookie: 'TOKEN', Origin: 'quillmar://localhost' }],
  ])('refuses %s and keeps the answer for its page', async (_case, headers: Record<string, string>) => {
    const name = await largeAnswerName();
    const filled = Object.fromEntries(
      Object.entries(headers).map(([key, value]) => [
        key,
        value.replace('TOKEN', `quillmar_token=${suite.host.token}`).replace('PORT', new URL(suite.host.origin).port),
      ]),
    );
    expect((await get(`/bulk/${name}`, filled)).status).toBe(403);
    expect((await get(`/bulk/${name}`, cookie())).status).toBe(200);
  });

  it('serves a name once, uncached, as the whole answer', async () => {
    const name = await largeAnswerName();
    expect((await get(`/bulk/${name}`, cookie(), 'HEAD')).status).toBe(405);
    const served = await get(`/bulk/${name}`, cookie());
    expect(served.status).toBe(200);
    expect(served.headers['cache-control']).toBe('no-store');
    expect(served.headers['content-type']).toBe('application/json');
    const answer = JSON.parse(served.body);
    expect(answer.ok).toHaveLength(2000 * 12);
    expect(answer.ok[4]).toEqual({ copy: 0, n: 4, t: 'nul\u0000inside', r: 4.5 });
    expect((await get(`/bulk/${name}`, cookie())).status).toBe(404);
    expect((await get(`/bulk/${name}?token=${suite.host.token}`)).status).toBe(404);
  });

  it.each([['an unknown name', '0123456789abcdef0123456789abcdef'], ['an empty name', ''], ['a path', '..%2Findex.html']])(
    'answers 404 for %s',
    async (_case, name) => {
      expect((await get(`/bulk/${name}`, cookie())).status).toBe(404);
    },
  );

  it('leaves the host\'s memory where it was after 1,000 large answers', async () => {
    const roundTrip = async () => {
      const name = await largeAnswerName(400);
      expect((await get(`/bulk/${name}`, cookie())).status).toBe(200);
    };
    for (let i = 0; i < 50; i++) await roundTrip();
    const before = residentKb();
    for (let i = 0; i < 1000; i++) await roundTrip();
    // 1,000 answers of about 250 kB: keeping them would cost far more than the bound.
    expect(residentKb() - before).toBeLessThan(32 * 1024);
  }, 120000);
});
