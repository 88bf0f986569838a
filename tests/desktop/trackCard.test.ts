// The track card in the desktop shell: it opens from the Library, a title
// typed into it saves and undoes, and the tag line's copy reaches the X
// clipboard that other programs read.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { call } from './support/pageBridge';
import { clipboardText } from './support/x11Clipboard';

let app: DesktopApp;
let work = '';
const CONTROL = '\uE009';
const ENTER = '\uE007';
const DB = 'sqlite:pemdro-tracks.db';

async function sql(query: string): Promise<void> {
  expect(await call(app.main, 'plugin:sql|execute', { db: DB, query, values: [] })).toMatchObject({ ok: expect.anything() });
}

async function titleStored(): Promise<string> {
  const answer = (await call(app.main, 'plugin:sql|select', { db: DB, query: "SELECT title FROM tracks WHERE id = 't1'", values: [] })) as { ok: Array<{ title: string }> };
  return answer.ok[0].title;
}

beforeAll(async () => {
  work = mkdtempSync(join(tmpdir(), 'quillmar-card-'));
  app = await startDesktopApp();
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  await sql("INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('p1', 'AudioJungle', 'AJ', 1, 'default-group'), ('p2', 'Pond5', 'P5', 2, 'default-group')");
  await sql("INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p1', 1), ('stocks', 'p2', 2)");
  await sql("INSERT INTO tracks (id, title, list_id, stage, catalog_no, genre, mood) VALUES ('t1', 'Rain', 'stocks', 'catalog', 'PQ1', 'Hip-Hop / Rap', 'Calm')");
  await sql("INSERT INTO tags (id, name) VALUES ('g1', 'piano')");
  await sql("INSERT INTO track_tags (track_id, tag_id) VALUES ('t1', 'g1')");
  await app.main.refresh();
  await until('the catalogue to load', () => app.main.execute<boolean>(`return document.querySelector('.track-row[data-track-id="t1"]') !== null;`), 30000);
}, 180_000);

afterAll(async () => {
  await app?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

describe('the track card in the desktop shell', () => {
  it('opens from the Library, saves a typed title and undoes it', async () => {
    await app.main.execute(`document.querySelector('.track-row[data-track-id="t1"]').click();`);
    await until('the card', () => app.main.execute<boolean>(`return document.querySelector('.track-card[data-track="t1"] .card-title-button') !== null;`), 10000);
    await saveScreenshot(app.main, 'track-card');
    await app.main.execute(`document.querySelector('.card-title-button').click();`);
    await until('the title input', () => app.main.execute<boolean>(`return document.activeElement?.classList.contains('card-title-input') ?? false;`), 5000);
    await app.main.pressKeys([CONTROL, 'a'], 'S', 'n', 'o', 'w', ENTER);
    await until('the title saved', async () => (await titleStored()) === 'Snow', 10000);
    await app.main.execute(`document.activeElement?.blur();`);
    await app.main.pressKeys([CONTROL, 'z']);
    await until('the title undone', async () => (await titleStored()) === 'Rain', 10000);
    await until('the card to show it', () => app.main.execute<boolean>(`return document.querySelector('.card-title-button')?.textContent === 'Rain';`), 10000);
  });

  it('copies the tag line to the clipboard other programs read', async () => {
    await app.main.execute(`document.querySelector('.card-tagline-box .card-corner-copy').click();`);
    await until('the copy', () => app.main.execute<boolean>(`return /copied/.test(document.querySelector('.pq-flash')?.textContent ?? '');`), 5000);
    expect(clipboardText(app.driver.display, work)).toBe('hip-hop, rap, calm, piano');
  });
});
