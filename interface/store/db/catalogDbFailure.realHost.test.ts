// A catalogue that cannot be opened: the window's open request keeps
// answering the bridge's message, and nothing of the file is changed.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startRealHost, type RealHost } from '../../testing/realHost';
import { openCatalogDb } from './catalogDb';

const NOT_A_CATALOGUE = 'these bytes are not an SQLite file, and must stay as they are\n'.repeat(200);

let host: RealHost;
let home: string;
let file: string;

beforeAll(async () => {
  home = mkdtempSync(join(tmpdir(), 'quillmar-store-'));
  const config = join(home, '.config', 'app.quillmar.desktop');
  mkdirSync(config, { recursive: true });
  file = join(config, 'pemdro-tracks.db');
  writeFileSync(file, NOT_A_CATALOGUE);
  host = await startRealHost({ home });
});

afterAll(async () => {
  await host?.stop();
  rmSync(home, { recursive: true, force: true });
});

describe('a catalogue that cannot be opened', () => {
  it('rejects with the bridge\u2019s message, and keeps the same answer for the page\u2019s life', async () => {
    const first = openCatalogDb();
    const message = await first.then(
      () => null,
      (error: unknown) => error,
    );
    expect(typeof message).toBe('string');
    expect(String(message)).toMatch(/not a database|file is not/i);
    expect(openCatalogDb()).toBe(first);
    expect(readFileSync(file, 'utf8')).toBe(NOT_A_CATALOGUE);
  });
});
