// Large answers in the desktop shell's web view (WebKitGTK, the bulk channel)
// hold exactly the rows sqlite3 reads from the same catalogue file, through
// the interface's select and through the bare command's rows alike.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { AWKWARD_TEXTS, awkwardTableStatements } from '../../interface/testing/awkwardRows';
import { startDesktopApp, until, type DesktopApp } from './support/desktop';
import { pageBundle, showBundle } from './support/pageBundle';
import { call } from './support/pageBridge';
import { rowsFingerprint, type RowsFingerprint } from './support/rowsFingerprint';

const DB = 'sqlite:pemdro-tracks.db';
let app: DesktopApp;
let work = '';

// sqlite3 writes a text only up to a NUL, so its rows leave that text out;
// the host's own suites check NUL and non-finite values.
const AWKWARD_COPIES =
  'WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < 39999) ' +
  "SELECT k.i AS copy, a.n, a.t, a.r FROM k, awkward a WHERE a.t IS NULL OR instr(a.t, char(0)) = 0 ORDER BY k.i, a.n";
// Every text different: nothing for the answer's text table to share.
const DISTINCT_TEXTS =
  'WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 200000) ' +
  "SELECT i AS id, 'Track ' || i || ' “' || (i * 7919 % 100003) || '” é' AS title, i * 0.25 AS length, " +
  'CASE WHEN i % 3 = 0 THEN NULL ELSE i * 1000003 END AS maybe FROM k';

/** The rows sqlite3 reads from the catalogue file, as JSON would carry them. */
function sqliteRows(query: string): unknown[] {
  const file = join(app.driver.home.configDir, 'pemdro-tracks.db');
  const out = execFileSync('sqlite3', ['-readonly', '-json', file, query], { maxBuffer: 1 << 30 });
  return out.length === 0 ? [] : (JSON.parse(out.toString('utf8')) as unknown[]);
}

function ok(answer: { ok: unknown } | { err: string }): unknown {
  if ('err' in answer) throw new Error(answer.err);
  return answer.ok;
}

beforeAll(async () => {
  work = mkdtempSync(join(tmpdir(), 'quillmar-answers-desktop-'));
  const [bundle, started] = await Promise.all([
    pageBundle(join(import.meta.dirname, 'answersPage/answers.ts'), join(work, 'page')),
    startDesktopApp(),
  ]);
  app = started;
  await showBundle(app.main, bundle);
  await until('the answers page', () => app.main.execute<boolean>('return !!window.answersPage;'), 10000);
  ok(await call(app.main, 'plugin:sql|load', { db: DB }));
  for (const { query, values } of awkwardTableStatements()) ok(await call(app.main, 'plugin:sql|execute', { db: DB, query, values }));
  ok(await call(app.main, 'plugin:sql|execute', { db: DB, query: 'PRAGMA wal_checkpoint(TRUNCATE)', values: [] }));
}, 180_000);

afterAll(async () => {
  await app?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

describe('large answers in the desktop shell', () => {
  const page = (way: 'viaSelect' | 'viaRows', query: string) =>
    app.main.executeAsync<RowsFingerprint | { error: string }>(
      `const [way, query, done] = arguments;
      window.answersPage[way](query).then(done, (error) => done({ error: String(error) }));`,
      way,
      query,
    );

  it.each([
    ['awkward texts, 440,000 rows (about 20 MB)', AWKWARD_COPIES, 440_000],
    ['distinct texts, 200,000 rows', DISTINCT_TEXTS, 200_000],
  ])('%s: the same rows as sqlite3 reads, both ways', async (_name, query, rows) => {
    await app.main.setScriptTimeout(120_000);
    const expected = rowsFingerprint(sqliteRows(query));
    expect(expected.rows).toBe(rows);
    for (const way of ['viaSelect', 'viaRows'] as const) {
      expect(await page(way, query), way).toEqual(expected);
    }
  }, 300_000);

  it('keeps the awkward texts as stored, invalid bytes replaced', async () => {
    const last = await app.main.executeAsync<{ t: string | null }[]>(
      `const [query, done] = arguments;
      Promise.all([0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11].map((n) => window.answersPage.rowOf(query, n))).then(done);`,
      'SELECT n, t FROM awkward ORDER BY n',
    );
    expect(last.map((row) => row.t)).toEqual([...AWKWARD_TEXTS, 'a\uFFFDb\uFFFD', null]);
  }, 60_000);
});
