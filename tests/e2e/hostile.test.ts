// Hostile input over the real browser shell: each case must neither crash nor
// hang the host nor reach outside its folders, and a fresh client is served
// after it. The limits are tried at their edges too.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, symlinkSync, truncateSync, writeFileSync } from 'node:fs';
import { connect as connectTcp, type Socket } from 'node:net';
import { basename, join } from 'node:path';
import WebSocket from 'ws';
import { beforeAll, describe, expect, it } from 'vitest';
import { bareHostSuite } from './support/hostSuite';

const suite = bareHostSuite();
const MB = 1024 * 1024;
const DB = 'sqlite:pemdro-tracks.db';

beforeAll(async () => {
  const client = await open();
  expect(await client.ask('plugin:sql|load', { db: DB })).toEqual({ ok: DB });
  client.close();
});

interface Client {
  socket: WebSocket;
  /** Sends one request and resolves with its answer (without the id). */
  ask(cmd: string, args?: unknown, id?: unknown): Promise<Record<string, unknown>>;
  /** Sends raw frame text. */
  sendRaw(text: string): void;
  closed: Promise<void>;
  close(): void;
}

let nextId = 1;

function open(query = 'window=main'): Promise<Client> {
  const socket = new WebSocket(`${suite.host.origin.replace('http', 'ws')}/ipc?${query}`, {
    headers: { Cookie: `quillmar_token=${suite.host.token}` },
    origin: suite.host.origin,
    perMessageDeflate: false,
    maxPayload: 0,
  });
  const waiting = new Map<unknown, (message: Record<string, unknown>) => void>();
  socket.on('message', (data) => {
    const message = JSON.parse(data.toString());
    const done = waiting.get(message.id);
    if (done && ('ok' in message || 'err' in message)) {
      waiting.delete(message.id);
      const { id: _id, ...rest } = message;
      done(rest);
    }
  });
  const closed = new Promise<void>((resolve) => socket.on('close', () => resolve()));
  return new Promise((resolve, reject) => {
    socket.on('error', reject);
    socket.on('open', () =>
      resolve({
        socket,
        ask(cmd, args = {}, id = nextId++) {
          return new Promise((done) => {
            waiting.set(id, done);
            socket.send(JSON.stringify({ id, cmd, args, window: 'main' }));
          });
        },
        sendRaw: (text) => socket.send(text),
        closed,
        close: () => socket.close(),
      }),
    );
  });
}

/** A fresh client is still served, quickly. */
async function stillServed(): Promise<void> {
  const client = await open();
  const answer = await Promise.race([
    client.ask('plugin:app|version'),
    new Promise<Record<string, unknown>>((resolve) => setTimeout(() => resolve({ err: 'no answer in 10 s' }), 10000)),
  ]);
  client.close();
  expect(answer).toEqual({ ok: '1.3.3' });
  expect(suite.host.process.exitCode).toBeNull();
}

function residentMegabytes(): number {
  const status = readFileSync(`/proc/${suite.host.process.pid}/status`, 'utf8');
  return Number(/VmRSS:\s+(\d+)/.exec(status)![1]) / 1024;
}

const nested = (depth: number) => '['.repeat(depth) + '0' + ']'.repeat(depth);
const depthError = 'request nested deeper than 128 levels';

describe('deep JSON', () => {
  it.each([
    // An id too deep to read cannot be echoed: the answer names none.
    ['as the id', () => `{"id":${nested(100_000)},"cmd":"plugin:app|version","args":{}}`, () => null],
    ['as a bound value of a select', (id: number) =>
      `{"id":${id},"cmd":"plugin:sql|select","args":{"db":"${DB}","query":"SELECT ?","values":[${nested(100_000)}]}}`,
      (id: number) => id],
    ['a million deep inside args', (id: number) =>
      `{"id":${id},"cmd":"plugin:app|version","args":{"x":${nested(1_000_000)}}}`, (id: number) => id],
  ])('refuses it %s', async (_name, frame, answeredId) => {
    const client = await open();
    const id = nextId++;
    const answered = new Promise<unknown>((resolve) => {
      client.socket.on('message', (data) => resolve(JSON.parse(data.toString())));
      // An answer may take a while on a busy machine.
      setTimeout(() => resolve('no answer'), 15000);
    });
    client.sendRaw(frame(id));
    expect(await answered).toEqual({ id: answeredId(id), err: depthError });
    client.close();
    await stillServed();
  });

  it('refuses it as an event payload while a page listens', async () => {
    const listener = await open('window=side');
    await listener.ask('plugin:event|listen', { event: 'deep', target: null });
    const heard: unknown[] = [];
    listener.socket.on('message', (data) => heard.push(JSON.parse(data.toString())));
    const sender = await open();
    const id = nextId++;
    const answer = new Promise<unknown>((resolve) => sender.socket.on('message', (data) => resolve(JSON.parse(data.toString()))));
    sender.sendRaw(`{"id":${id},"cmd":"plugin:event|emit","args":{"event":"deep","payload":${nested(100_000)}}}`);
    expect(await answer).toEqual({ id, err: depthError });
    await sender.ask('plugin:event|emit', { event: 'deep', payload: JSON.parse(nested(120)) });
    await expect.poll(() => heard.length).toBe(1);
    expect((heard[0] as { payload: unknown }).payload).toEqual(JSON.parse(nested(120)));
    listener.close();
    sender.close();
    await stillServed();
  });

  it('takes a request exactly at the limit and refuses one level more', async () => {
    const client = await open();
    // The frame, "args" and "values" are three levels.
    const atLimit = await client.ask('plugin:sql|select', {
      db: DB, query: 'SELECT json(?) AS v', values: [JSON.parse(nested(125))] });
    // An array is bound as its JSON text.
    expect(atLimit).toEqual({ ok: [{ v: nested(125) }] });
    const past = await client.ask('plugin:sql|select', {
      db: DB, query: 'SELECT json(?) AS v', values: [JSON.parse(nested(126))] });
    expect(past).toEqual({ err: depthError });
    client.close();
  });
});

describe('paths that are not regular files', () => {
  const notAFile = 'This is not a file.';
  // Each name under its own folder, so every command sees the extension it reads.
  const pipe = (name: string) => {
    const path = join(suite.host.home, `pipe-${name}`);
    if (!existsSync(path)) execFileSync('mkfifo', [path]);
    return path;
  };
  const endless = (name: string) => {
    const path = join(suite.host.home, `zero-${name}`);
    if (!existsSync(path)) symlinkSync('/dev/zero', path);
    return path;
  };
  const folder = () => suite.host.home;
  it.each([
    ['read_text_file', (path: string) => ({ path }), { err: notAFile }],
    ['list_spreadsheet_sheets', (path: string) => ({ path }), { err: notAFile }],
    ['read_spreadsheet_sheet', (path: string) => ({ path, sheet: 'Sheet1' }), { err: notAFile }],
    ['waveform_peaks', (path: string) => ({ path }), { err: notAFile }],
  ])('%s refuses a named pipe, a link to an endless device and a folder', async (cmd, args, answer) => {
    const client = await open();
    for (const [name, path] of [
      ['a named pipe', pipe(`${cmd}.xlsx`)], ['a named pipe', pipe(`${cmd}.xls`)], ['a named pipe', pipe(`${cmd}.csv`)],
      ['a link to /dev/zero', endless(`${cmd}.xlsx`)], ['a link to /dev/zero', endless(`${cmd}.wav`)],
      ['a folder', folder()],
    ]) {
      // A workbook command refuses other names before opening anything.
      if (cmd.includes('spreadsheet') && !/\.xlsx?$/.test(path)) continue;
      expect(await client.ask(cmd, args(path)), `${cmd} on ${name} ${path}`).toEqual(answer);
    }
    client.close();
    await stillServed();
  });

  it.each([['read_audio'], ['file_icons']])('%s answers at once for a named pipe and a link to /dev/zero', async (cmd) => {
    const client = await open();
    for (const path of [pipe(`${cmd}.mp3`), endless(`${cmd}.mp3`)]) {
      const answer = await client.ask(cmd, cmd === 'read_audio' ? { paths: [path] } : { path });
      expect(answer, path).toHaveProperty('ok');
    }
    client.close();
    await stillServed();
  });

  it('keeps answering database work while many waveforms of named pipes are asked for', async () => {
    const client = await open();
    const waveforms = Array.from({ length: 32 }, (_, i) => client.ask('waveform_peaks', { path: pipe(`many-${i}.wav`) }));
    expect(await client.ask('plugin:sql|select', { db: DB, query: 'SELECT 1 AS one', values: [] })).toEqual({
      ok: [{ one: 1 }],
    });
    expect(await Promise.all(waveforms)).toEqual(waveforms.map(() => ({ err: notAFile })));
    client.close();
  });

  it.each([
    ['one byte past the limit', 64 * MB + 1, { err: 'This file is larger than 64 MB, too large to read as text.' }],
  ])('read_text_file takes a file %s', async (_name, bytes, answer) => {
    const path = join(suite.host.home, `large-${bytes}.csv`);
    writeFileSync(path, '');
    truncateSync(path, bytes);
    const client = await open();
    const got = await client.ask('read_text_file', { path });
    expect(got).toEqual(answer);
    client.close();
  });
});

describe('paths holding a NUL', () => {
  // The system would read each of these as the path before the NUL.
  const read = '/etc/hostname\u0000.csv';
  const written = () => join(suite.host.home, 'written\u0000.csv');
  it.each([
    ['reveal_path', 'path', () => ({ path: read })],
    ['open_path', 'path', () => ({ path: read })],
    ['paths_exist', 'paths', () => ({ paths: [read] })],
    ['paths_mtime', 'paths', () => ({ paths: [read] })],
    ['in_icloud', 'paths', () => ({ paths: [read] })],
    ['volume_of', 'path', () => ({ path: read })],
    ['read_audio', 'paths', () => ({ paths: ['/etc/hostname', read] })],
    ['file_icons', 'path', () => ({ path: read })],
    ['allow_media', 'paths', () => ({ paths: [`${suite.host.home}\u0000.wav`] })],
    ['index_place', 'path', () => ({ path: '/etc\u0000/x' })],
    ['list_folders', 'paths', () => ({ paths: ['/etc\u0000/x'] })],
    ['list_folder', 'path', () => ({ path: '/etc\u0000/x' })],
    ['waveform_peaks', 'path', () => ({ path: '/etc/hostname\u0000.wav' })],
    ['list_spreadsheet_sheets', 'path', () => ({ path: '/etc/hostname\u0000.xlsx' })],
    ['read_spreadsheet_sheet', 'path', () => ({ path: '/etc/hostname\u0000.xlsx', sheet: 'Sheet1' })],
    ['read_text_file', 'path', () => ({ path: read })],
    ['save_text_file', 'path', () => ({ path: written(), contents: 'a,b' })],
    ['set_backup_folder', 'path', () => ({ path: join(suite.host.home, 'copies\u0000x') })],
    ['inspect_copy', 'path', () => ({ path: read })],
    ['restore_backup', 'path', () => ({ path: read })],
    ['export_database', 'dest', () => ({ dest: written() })],
    ['plugin:opener|reveal_item_in_dir', 'path', () => ({ path: read })],
  ])('%s refuses one with a clear error and touches nothing', async (cmd, key, args) => {
    const client = await open();
    expect(await client.ask(cmd, args())).toEqual({
      err: `invalid args \`${key}\` for command \`${cmd}\`: invalid value: a path holding a NUL character, expected a path`,
    });
    for (const made of ['written', 'copies']) expect(existsSync(join(suite.host.home, made)), made).toBe(false);
    client.close();
  });
});

describe('a granted file whose name is swapped while it is served', () => {
  it('serves only its bytes for ten seconds, and the host keeps answering', async () => {
    const album = join(suite.host.home, 'Swapped Album');
    const elsewhere = join(suite.host.home, '..', `${basename(suite.host.home)}-elsewhere`);
    mkdirSync(album, { recursive: true });
    mkdirSync(elsewhere, { recursive: true });
    const granted = Buffer.alloc(24_600, 'granted ');
    const kept = join(album, 'kept.wav');
    writeFileSync(kept, granted);
    writeFileSync(join(album, 'song.wav'), granted);
    const secret = join(elsewhere, 'secret.wav');
    writeFileSync(secret, Buffer.alloc(24_600, 'secret '));
    const client = await open();
    expect(await client.ask('allow_media', { paths: [album] })).toEqual({ ok: 1 });
    // The name becomes, in turn, the granted file, a link out of the scope and a named pipe.
    const swapper = spawn('python3', ['-c', `
import os, sys
album, kept, secret = sys.argv[1:4]
song, spare = os.path.join(album, 'song.wav'), os.path.join(album, 'spare')
makes = (lambda: os.link(kept, spare), lambda: os.symlink(secret, spare), lambda: os.mkfifo(spare))
while True:
    for make in makes:
        try:
            os.unlink(spare)
        except FileNotFoundError:
            pass
        make()
        os.replace(spare, song)
`, album, kept, secret], { stdio: 'ignore' });
    const address = `${suite.host.origin}/asset/${encodeURIComponent(join(album, 'song.wav'))}`;
    const statuses = new Set<number>();
    let served = 0;
    try {
      const end = Date.now() + 10_000;
      while (Date.now() < end) {
        const [response, version] = await Promise.all([
          fetch(address, { headers: { Cookie: `quillmar_token=${suite.host.token}` } }),
          client.ask('plugin:app|version'),
        ]);
        expect(version).toEqual({ ok: '1.3.3' });
        const body = Buffer.from(await response.arrayBuffer());
        statuses.add(response.status);
        if (response.status === 200) {
          served += 1;
          expect(body.equals(granted)).toBe(true);
        }
      }
    } finally {
      swapper.kill();
      rmSync(elsewhere, { recursive: true, force: true });
    }
    expect(served).toBeGreaterThan(0);
    expect([...statuses].filter((status) => ![200, 403, 404].includes(status))).toEqual([]);
    client.close();
    await stillServed();
  }, 60_000);
});

describe('SQL that would reach outside the catalogue', () => {
  const outside = () => join(suite.host.home, 'outside.db');
  it.each([
    ['ATTACH through execute', 'plugin:sql|execute', () => `ATTACH '${outside()}' AS other`, 'not authorized'],
    ['ATTACH of a bound file', 'plugin:sql|execute', () => 'ATTACH ? AS p', 'not authorized', () => [outside()]],
    ['ATTACH of a computed file', 'plugin:sql|execute', () => `ATTACH '${outside().slice(0, 3)}' || '${outside().slice(3)}' AS q`,
      'not authorized'],
    ['ATTACH of a private temporary database', 'plugin:sql|execute', () => "ATTACH '' AS t", 'not authorized'],
    ['VACUUM INTO a bound file', 'plugin:sql|execute', () => 'VACUUM INTO ?', 'authorization denied', () => [outside()]],
    ['DETACH through execute', 'plugin:sql|execute', () => 'DETACH main', 'not authorized'],
    ['VACUUM INTO through execute', 'plugin:sql|execute', () => `VACUUM INTO '${outside()}'`, 'authorization denied'],
    ['ATTACH through select', 'plugin:sql|select', () => `ATTACH '${outside()}' AS other`, 'not authorized'],
    ['load_extension through select', 'plugin:sql|select', () => `SELECT load_extension('${outside()}')`, 'not authorized to use function: load_extension'],
  ])('refuses %s', async (_name, cmd, query, error, values: () => string[] = () => []) => {
    const client = await open();
    expect(await client.ask(cmd, { db: DB, query: query(), values: values() })).toEqual({ err: error });
    expect(existsSync(outside())).toBe(false);
    client.close();
    await stillServed();
  });

  it.each([
    ['the journal', 'sqlite:pemdro-tracks.db-wal'],
    ['the shared memory', 'sqlite:pemdro-tracks.db-shm'],
    ['a rollback journal', 'sqlite:pemdro-tracks.db-journal'],
    ['the update preferences', 'sqlite:updates.json'],
    ['the usage store', 'sqlite:usage.json'],
    ['the backups list', 'sqlite:backups.json'],
    ['another name', 'sqlite:other.db'],
  ])('refuses to load %s as a database and touches no file', async (_name, db) => {
    const client = await open();
    // An empty journal, as a backup's checkpoint leaves it, is what SQLite would take for a new database.
    expect(await client.ask('plugin:sql|execute', { db: DB, query: 'PRAGMA wal_checkpoint(TRUNCATE)', values: [] }))
      .toHaveProperty('ok');
    const folder = suite.host.configDir;
    const before = readdirSync(folder).map((name) => [name, statSync(join(folder, name)).size]);
    expect(await client.ask('plugin:sql|load', { db })).toEqual({
      err: `unknown connection string: ${db} (only ${DB} opens)`,
    });
    expect(await client.ask('plugin:sql|execute', { db, query: 'CREATE TABLE x (a)', values: [] })).toEqual({
      err: `database ${db} not loaded`,
    });
    expect(readdirSync(folder).map((name) => [name, statSync(join(folder, name)).size])).toEqual(before);
    expect(await client.ask('plugin:sql|select', { db: DB, query: 'PRAGMA quick_check', values: [] })).toEqual({
      ok: [{ quick_check: 'ok' }],
    });
    client.close();
  });

  it.each([
    ['PRAGMA writable_schema = ON'],
    ['PRAGMA locking_mode = EXCLUSIVE'],
    ['PRAGMA journal_mode = OFF'],
    ['PRAGMA synchronous = OFF'],
    ['PRAGMA foreign_keys = OFF'],
    ["PRAGMA temp_store_directory = '/tmp'"],
    ['PRAGMA application_id = 7'],
    ['PRAGMA user_version = 7'],
    ['PRAGMA schema_version = 7'],
  ])('refuses %s, and every later request still reads and writes', async (query) => {
    const client = await open();
    expect(await client.ask('plugin:sql|execute', { db: DB, query, values: [] })).toEqual({ err: 'not authorized' });
    // Many at once, so that they land on every pooled connection.
    const answers = await Promise.all(
      Array.from({ length: 16 }, (_, i) =>
        client.ask('plugin:sql|execute', {
          db: DB, query: 'INSERT OR REPLACE INTO app_state (key, value) VALUES (?, ?)', values: [`k${i}`, query] }),
      ),
    );
    expect(answers.every((answer) => 'ok' in answer)).toBe(true);
    expect(await client.ask('plugin:sql|select', {
      db: DB, query: 'SELECT (SELECT journal_mode FROM pragma_journal_mode) AS j, (SELECT locking_mode FROM pragma_locking_mode) AS l', values: [] }))
      .toEqual({ ok: [{ j: 'wal', l: 'normal' }] });
    client.close();
  });

  it('still vacuums the catalogue itself', async () => {
    const client = await open();
    expect(await client.ask('plugin:sql|execute', { db: DB, query: 'VACUUM', values: [] })).toMatchObject({
      ok: expect.anything(),
    });
    client.close();
  });
});

describe('SQL that never ends', () => {
  const endless = 'WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) ';
  const stopped = /^the (statement|answer) was stopped: /;

  it.each([
    ['in rows', undefined],
    ['in columns', 'columns'],
  ])('ends an endless select answered %s with its bound, in bounded memory', async (_name, form) => {
    const client = await open();
    const before = residentMegabytes();
    let peak = 0;
    const sampler = setInterval(() => (peak = Math.max(peak, residentMegabytes() - before)), 20);
    const answer = await client.ask('plugin:sql|select', {
      db: DB, query: `${endless}SELECT x, printf('%.*c', 40, 'x') AS t FROM c`, values: [], form });
    clearInterval(sampler);
    expect(answer).toEqual({ err: expect.stringMatching(/^the answer was stopped: it passed its limit of /) });
    expect(peak).toBeLessThan(1536);
    client.close();
    await stillServed();
  });

  it('ends an endless INSERT … SELECT with its bound and rolls it back; the file stays bounded', async () => {
    const client = await open();
    const answer = await client.ask('plugin:sql|execute', {
      db: DB, query: `${endless}INSERT INTO tags (id, name) SELECT x, x || printf('%.*c', 400, 'x') FROM c`,
      values: [] });
    expect(answer).toEqual({ err: expect.stringMatching(stopped) });
    expect(await client.ask('plugin:sql|select', { db: DB, query: 'SELECT count(*) AS n FROM tags', values: [] })).toEqual({
      ok: [{ n: 0 }],
    });
    const size = (suffix: string) => {
      const path = join(suite.host.configDir, `pemdro-tracks.db${suffix}`);
      return existsSync(path) ? statSync(path).size : 0;
    };
    expect(size('') + size('-wal')).toBeLessThan(1280 * MB);
    expect(await client.ask('plugin:sql|execute', { db: DB, query: 'PRAGMA wal_checkpoint(TRUNCATE)', values: [] }))
      .toHaveProperty('ok');
    client.close();
  });

  it('serves other requests while eight endless queries and an endless write run; closing their page stops them', async () => {
    const asker = await open();
    let endedEarly = 0;
    const running = [
      ...Array.from({ length: 8 }, () => `${endless}SELECT count(*) AS n FROM c`),
      // Holds the write lock without writing a page.
      `${endless}INSERT INTO tags (id, name) SELECT x, x FROM c WHERE x < 0`,
    ].map((query) =>
      asker.ask(query.includes('INSERT') ? 'plugin:sql|execute' : 'plugin:sql|select', { db: DB, query, values: [] })
        .then(() => (endedEarly += 1)));
    void running;
    const other = await open('window=side');
    expect(await other.ask('plugin:sql|select', { db: DB, query: 'SELECT 1 AS one', values: [] })).toEqual({ ok: [{ one: 1 }] });
    expect(await asker.ask('plugin:sql|select', { db: DB, query: 'SELECT 2 AS two', values: [] })).toEqual({ ok: [{ two: 2 }] });
    expect(await other.ask('plugin:app|version')).toEqual({ ok: '1.3.3' });
    expect(endedEarly).toBe(0);
    asker.close();
    await asker.closed;
    // The write lock is let go with the page: the write waits for it and goes in.
    expect(await other.ask('plugin:sql|execute', {
      db: DB, query: "INSERT INTO tags (id, name) VALUES ('after', 'after')", values: [] })).toHaveProperty('ok');
    other.close();
    await stillServed();
  });
});

/** Sends raw HTTP and resolves with the status line's code (0 when the host hung up first). */
function rawRequest(head: string, body?: { bytes: number }): Promise<number> {
  const { port } = new URL(suite.host.origin);
  return new Promise((resolve) => {
    const socket: Socket = connectTcp(Number(port), '127.0.0.1');
    let answer = '';
    socket.on('data', (chunk) => {
      answer += chunk.toString();
      const match = /^HTTP\/1\.1 (\d+)/.exec(answer);
      if (match) {
        socket.destroy();
        resolve(Number(match[1]));
      }
    });
    socket.on('error', () => resolve(0));
    socket.on('close', () => resolve(0));
    socket.write(head);
    if (body) {
      const chunk = Buffer.alloc(MB, 'x');
      let sent = 0;
      const pump = () => {
        while (sent < body.bytes && !socket.destroyed) {
          sent += chunk.length;
          if (!socket.write(chunk)) {
            socket.once('drain', pump);
            return;
          }
        }
      };
      pump();
    }
  });
}

describe('the guard and the size of requests', () => {
  it('refuses a large unauthenticated body before reading it', async () => {
    const before = residentMegabytes();
    const bytes = 256 * MB;
    const status = await rawRequest(
      `POST /index.html HTTP/1.1\r\nHost: 127.0.0.1:${new URL(suite.host.origin).port}\r\nContent-Length: ${bytes}\r\n\r\n`,
      { bytes },
    );
    expect(status).toBe(403);
    expect(residentMegabytes() - before).toBeLessThan(32);
    await stillServed();
  });

  it.each([
    ['exactly at the limit', 64 * 1024, 200],
    ['one byte past the limit', 64 * 1024 + 1, 413],
  ])('answers a body %s', async (_name, bytes, status) => {
    const head =
      `GET /index.html HTTP/1.1\r\nHost: 127.0.0.1:${new URL(suite.host.origin).port}\r\n` +
      `Cookie: quillmar_token=${suite.host.token}\r\nContent-Length: ${bytes}\r\n\r\n`;
    expect(await rawRequest(head, { bytes })).toBe(status);
    await stillServed();
  });

  // A page's address may name any window (the page then boots as the main
  // window); its socket, which carries the permissions, must name a real one.
  it.each([['evil'], ['<script>'], [''], ['SIDE']])('refuses a socket for the window label %j', async (label) => {
    await expect(open(`window=${encodeURIComponent(label)}`)).rejects.toThrow(/403/);
    await stillServed();
  });

  it.each([['main'], ['side']])('serves the window %s', async (label) => {
    const page = await fetch(`${suite.host.origin}/index.html?window=${label}&token=${suite.host.token}`);
    expect(page.status).toBe(200);
    const client = await open(`window=${label}`);
    expect(await client.ask('plugin:app|version')).toEqual({ ok: '1.3.3' });
    client.close();
  });

  it.each([
    ['exactly at the limit', 64 * MB, true],
    ['one byte past the limit', 64 * MB + 1, false],
  ])('takes a frame %s', async (_name, bytes, served) => {
    const client = await open();
    const head = `{"id":1,"cmd":"plugin:app|version","args":{"pad":"`;
    const tail = '"}}';
    const answer = new Promise<string>((resolve) => {
      client.socket.on('message', () => resolve('answered'));
      client.closed.then(() => resolve('closed'));
    });
    client.sendRaw(head + 'x'.repeat(bytes - head.length - tail.length) + tail);
    expect(await answer).toBe(served ? 'answered' : 'closed');
    client.close();
    await stillServed();
  });
});

describe('a client that stops reading', () => {
  it('is cut off once its unread messages pass the bound, and its memory goes back', async () => {
    const before = residentMegabytes();
    const reader = await open('window=side');
    // Forty listeners: each event of 16 MB reaches the reader forty times.
    for (let i = 0; i < 40; i += 1) await reader.ask('plugin:event|listen', { event: 'big', target: null });
    // The reader takes nothing more from here on, while 1.28 GB are sent to it.
    (reader.socket as unknown as { _socket: Socket })._socket.pause();
    const sender = await open();
    const payload = 'x'.repeat(16 * MB);
    let peak = 0;
    const sampler = setInterval(() => (peak = Math.max(peak, residentMegabytes() - before)), 10);
    for (let i = 0; i < 2; i += 1) {
      expect(await sender.ask('plugin:event|emit', { event: 'big', payload })).toEqual({ ok: null });
    }
    await expect.poll(() => readFileSync(suite.host.logFile, 'utf8')).toContain('bytes unread');
    clearInterval(sampler);
    // The bound, plus the sender's frame and its copies on the way (parsed,
    // written for one listener, framed): far below the 1.28 GB sent.
    expect(peak).toBeLessThan(256 + 160);
    await expect.poll(() => residentMegabytes() - before, { timeout: 15000 }).toBeLessThan(64);
    sender.close();
    reader.socket.terminate();
    await stillServed();
  });
});
