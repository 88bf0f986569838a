// Releases in the desktop shell: a release's tracks reordered with Space and
// the arrow keys in the real web view, the new order stored.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { call } from './support/pageBridge';

let app: DesktopApp;
const SPACE = '\uE00D';
const ARROW_DOWN = '\uE015';
const ARROW_UP = '\uE013';

async function sql(query: string): Promise<unknown> {
  const answer = await call(app.main, query.startsWith('SELECT') ? 'plugin:sql|select' : 'plugin:sql|execute', { db: 'sqlite:pemdro-tracks.db', query, values: [] });
  expect(answer).toMatchObject({ ok: expect.anything() });
  return (answer as { ok: unknown }).ok;
}

const order = async () =>
  ((await sql("SELECT track_id FROM release_tracks WHERE release_id = 'four' ORDER BY position")) as Array<{ track_id: string }>).map((row) => row.track_id);

beforeAll(async () => {
  app = await startDesktopApp();
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  await sql("INSERT INTO tracks (id, title, list_id, stage) VALUES ('t1', 'One', 'stocks', 'catalog'), ('t2', 'Two', 'stocks', 'catalog'), ('t3', 'Three', 'stocks', 'catalog'), ('t4', 'Four', 'stocks', 'catalog')");
  await sql("INSERT INTO releases (id, title, kind) VALUES ('four', 'Four Seasons', 'album')");
  await sql("INSERT INTO release_tracks (release_id, track_id, position) VALUES ('four', 't1', 1), ('four', 't2', 2), ('four', 't3', 3), ('four', 't4', 4)");
  await app.main.refresh();
  await until('the catalogue to load', () => app.main.execute<boolean>(`return document.querySelector('.pq-main[aria-busy="false"]') !== null;`), 30000);
}, 180_000);

afterAll(async () => {
  await app?.stop();
});

describe('a release in the desktop shell', () => {
  it('moves a track with Space and the arrows and stores the order', async () => {
    await app.main.execute(`document.querySelector('.pq-releases').click();`);
    await until('the release row', () => app.main.execute<boolean>(`return !!document.querySelector('.rel-row[data-release-id="four"] .rel-line');`), 10000);
    await app.main.execute(`document.querySelector('.rel-row[data-release-id="four"] .rel-line').click();`);
    await until('its tracks', () => app.main.execute<boolean>(`return document.querySelectorAll('.rel-track').length === 4;`), 10000);
    await app.main.execute(`document.querySelector('.rel-track[data-track-id="t4"]').focus();`);
    await app.main.pressKeys(SPACE, ARROW_UP, ARROW_UP, ARROW_UP, SPACE);
    await until('the order stored', async () => (await order()).join() === 't4,t1,t2,t3', 10000);
    await app.main.pressKeys(ARROW_DOWN);
    await until('the next track focused', () => app.main.execute<boolean>(`return document.activeElement?.getAttribute('data-track-id') === 't1';`), 5000);
    const shown = await app.main.execute<string[]>(`return [...document.querySelectorAll('.rel-track')].map((item) => item.textContent);`);
    expect(shown).toEqual(['1.Four', '2.One', '3.Two', '4.Three']);
    await saveScreenshot(app.main, 'releases-reordered');
  });
});
