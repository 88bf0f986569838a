// Drives the import benchmark: a host in browser mode whose open dialog
// answers the workbook, the import window in headless Chromium, the time
// from pressing Import to the undo card, and from pressing Undo to an empty
// catalogue. Beside each whole it prints the time the page spent waiting on
// its SQL, that time by statement, and the longest main-thread task.
// With BENCH_PROFILE=1 it also prints where the import's processor time went.
//   usage: node measure.mjs QUILLMAR_BINARY WORKBOOK WORK_DIR
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { launchChromium } from '../common/chromium.mjs';
import { startProfile, stopProfile } from '../common/cpuProfile.mjs';
import { freshHome, startHost } from '../common/host.mjs';
import { machineLoad } from '../common/machine.mjs';

const [binary, workbook, work] = process.argv.slice(2);
if (!binary || !workbook || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORKBOOK WORK_DIR');
const { PLATFORMS } = createRequire(import.meta.url)('./platforms.cjs');
const DB = 'sqlite:pemdro-tracks.db';

// In the page, before its scripts: the time at least one SQL request is on its
// way (requests seen on the socket, answers matched by id), each request's own
// time from sending to its answer, by the statement it starts with, and the
// longest task.
function watchPage() {
  const watch = { sqlCalls: 0, longestTaskMs: 0, on: false, kinds: {}, spans: [] };
  window.__benchWatch = watch;
  const open = new Map();
  // Starts a new count, forgetting requests still out.
  window.__benchWatchAgain = () => {
    open.clear();
    Object.assign(watch, { sqlCalls: 0, longestTaskMs: 0, on: true, kinds: {}, spans: [] });
  };
  // The time at least one request was out: the union of the answered requests' spans.
  window.__benchSqlMs = () => {
    let total = 0;
    let end = -Infinity;
    for (const [from, to] of [...watch.spans].sort((a, b) => a[0] - b[0])) {
      total += Math.max(0, to - Math.max(from, end));
      end = Math.max(end, to);
    }
    return total;
  };
  const send = WebSocket.prototype.send;
  const watched = new WeakSet();
  // "INSERT INTO tracks", "BEGIN IMMEDIATE; INSERT INTO tags", "SELECT id, title FROM tracks"…
  const kindOf = (query) => query.replace(/\s+/g, ' ').replace(/ \(.*$|,.*$| VALUES.*$| WHERE.*$/, '').slice(0, 60);
  WebSocket.prototype.send = function (text) {
    if (!watched.has(this)) {
      watched.add(this);
      this.addEventListener('message', (event) => {
        if (typeof event.data !== 'string' || open.size === 0) return;
        const id = /^\{"id":(\d+)/.exec(event.data) ?? (event.data.startsWith('{"err"') ? [null, String(JSON.parse(event.data).id)] : null);
        const request = id ? open.get(Number(id[1])) : undefined;
        if (!request) return;
        open.delete(Number(id[1]));
        const now = performance.now();
        const kind = (watch.kinds[request.kind] ??= { calls: 0, ms: 0, bytes: 0 });
        kind.calls += 1;
        kind.ms += now - request.sent;
        kind.bytes += request.bytes;
        watch.spans.push([request.sent, now]);
      });
    }
    const request = watch.on && typeof text === 'string' ? /^\{"id":(\d+),"cmd":"plugin:sql\|/.exec(text) : null;
    if (request) {
      const query = /"query":("(?:[^"\\]|\\.)*")/.exec(text);
      open.set(Number(request[1]), { sent: performance.now(), bytes: text.length, kind: query ? kindOf(JSON.parse(query[1])) : '?' });
      watch.sqlCalls += 1;
    }
    return send.call(this, text);
  };
  new PerformanceObserver((list) => {
    if (!watch.on) return;
    for (const entry of list.getEntries()) watch.longestTaskMs = Math.max(watch.longestTaskMs, entry.duration);
  }).observe({ type: 'longtask', buffered: false });
}

// The statements' own times, the longest first: each request from sending to
// its answer, so requests that overlap each count whole.
function printKinds(kinds) {
  console.log('  by statement: time from sending to the answer, requests, text sent');
  for (const [kind, { calls, ms, bytes }] of Object.entries(kinds).sort((a, b) => b[1].ms - a[1].ms)) {
    console.log(`    ${ms.toFixed(0).padStart(6)} ms ${String(calls).padStart(4)}× ${(bytes / 1e6).toFixed(2).padStart(6)} MB  ${kind}`);
  }
}

// A random dashed id made by SQLite, as the page makes its status rows' ids.
const ID_SQL =
  "lower(printf('%s-%s-4%s-%s%s-%s', hex(randomblob(4)), hex(randomblob(2)), substr(hex(randomblob(2)), 2), " +
  "substr('89ab', 1 + (random() & 3), 1), substr(hex(randomblob(2)), 2), hex(randomblob(6))))";

// Writes as many tracks as the import did, a status row for each on every
// platform, 40 tags and two links a track, all made by SQLite in one
// transaction and one request from here: the indexes' own cost, without the
// page, the bound values or the batches. Answers the request's time.
async function writeFloor(trackCount) {
  const numbers = (last) => `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${last}) `;
  const query = [
    'BEGIN IMMEDIATE',
    `INSERT INTO tags (id, name) ${numbers(40)}SELECT ${ID_SQL}, 'floor tag ' || i FROM n`,
    `INSERT INTO tracks (id, list_id, stage, title, added_at, touched_at) ${numbers(trackCount)}SELECT ${ID_SQL}, 'stocks', 'catalog', 'Floor ' || i, datetime('now'), datetime('now') FROM n`,
    `INSERT INTO track_platform_status (id, track_id, platform_id, status) SELECT ${ID_SQL}, t.id, p.id, 'uploaded' FROM tracks t, platforms p ORDER BY t.rowid, p.sort_order`,
    "INSERT INTO track_tags (track_id, tag_id) SELECT t.id, g.id FROM tracks t, tags g WHERE g.name LIKE 'floor tag %' AND g.rowid % 20 = t.rowid % 20 ORDER BY t.rowid",
    'COMMIT',
  ].join('; ');
  return (await host.call('plugin:sql|execute', { db: DB, query, values: [] })).ms;
}

const home = freshHome(join(work, 'home'));
const host = await startHost(binary, { home, env: { QUILLMAR_TEST_DIALOG_PATH: workbook } });
const browser = await launchChromium();
try {
  await host.call('usage_set_consent', { on: false, installId: null });
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.addInitScript(watchPage);
  await page.addInitScript(() => {
    localStorage.setItem('pq.setupSkipped', '1');
    localStorage.setItem('pq.hints', 'off');
    localStorage.setItem('pq.importIntro', 'seen');
  });
  await page.goto(host.pageAddress());
  await page.locator('.pq-main[aria-busy="false"]').waitFor({ timeout: 60_000 });
  for (const [at, name] of PLATFORMS.entries()) {
    await host.call('plugin:sql|execute', {
      db: DB,
      query: 'INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES (?, ?, ?, ?, ?)',
      values: [`site${at}`, name, `S${at}`, at + 1, 'default-group'],
    });
  }
  await page.reload();
  await page.locator('.pq-main[aria-busy="false"]').waitFor({ timeout: 60_000 });

  const opening = performance.now();
  await page.locator('.pq-add').click();
  await page.locator('.kit-menu [role="menuitem"]', { hasText: 'Import a table…' }).click();
  await page.locator('.ic-import:not([disabled])').waitFor({ timeout: 120_000 });
  const readMs = performance.now() - opening;
  const label = await page.locator('.ic-import').textContent();

  const profiling = process.env.BENCH_PROFILE === '1' ? await startProfile(page) : null;
  await page.evaluate(() => (window.__benchWatch.on = true));
  const importing = performance.now();
  await page.locator('.ic-import').click();
  const telling = setInterval(async () => {
    const said = await page.locator('.ic-foot').textContent().catch(() => null);
    if (said) console.error(`  ${((performance.now() - importing) / 1000).toFixed(0)} s: ${said}`);
  }, 5000);
  await page.locator('.undo-card').waitFor({ timeout: 300_000 }).finally(() => clearInterval(telling));
  const importMs = performance.now() - importing;
  const watched = await page.evaluate(() => ({ ...window.__benchWatch, sqlMs: window.__benchSqlMs(), on: (window.__benchWatch.on = false) }));
  const profile = profiling ? await stopProfile(profiling) : [];
  const count = async () => (await host.call('plugin:sql|select', { db: DB, query: 'SELECT COUNT(*) AS n FROM tracks', values: [] })).ok[0].n;
  const tracks = await count();

  await page.evaluate(() => window.__benchWatchAgain());
  const undoing = performance.now();
  await page.locator('.undo-card-button').click();
  while ((await count()) > 0) await new Promise((resolve) => setTimeout(resolve, 50));
  const undoMs = performance.now() - undoing;
  const undoWatched = await page.evaluate(() => ({ ...window.__benchWatch, sqlMs: window.__benchSqlMs(), on: (window.__benchWatch.on = false) }));
  await page.locator('.pq-main[aria-busy="false"]').waitFor({ timeout: 60_000 });
  const floorMs = await writeFloor(tracks);

  console.log(`workbook: ${workbook}`);
  console.log(`window open to Import ready (picker, reading, analysis): ${readMs.toFixed(0)} ms; button "${label}"`);
  console.log(`import to the undo card: ${importMs.toFixed(0)} ms, ${tracks} tracks written`);
  console.log(`  of it with at least one of its ${watched.sqlCalls} SQL requests out (the reload's included): ${watched.sqlMs.toFixed(0)} ms; the rest is the page working alone`);
  printKinds(watched.kinds);
  console.log(`  longest main-thread task from Import to the undo card: ${watched.longestTaskMs.toFixed(0)} ms`);
  console.log(`undo to an empty catalogue: ${undoMs.toFixed(0)} ms`);
  console.log(`  of it with at least one of its ${undoWatched.sqlCalls} SQL requests out until the catalogue was empty: ${undoWatched.sqlMs.toFixed(0)} ms`);
  printKinds(undoWatched.kinds);
  console.log(`the same tracks, status rows, tags and tag links written by the host straight from SQL in one transaction (the floor of these tables here): ${floorMs.toFixed(0)} ms; the import takes ${(importMs / floorMs).toFixed(1)}× that`);
  console.log(`goal: import at most 5 s (${importMs <= 5_000 ? 'met' : 'missed'}), undo under 5 s (${undoMs < 5_000 ? 'met' : 'missed'})`);
  console.log(machineLoad());
  for (const line of profile) console.log(line);
} finally {
  await browser.close();
  await host.stop();
}
