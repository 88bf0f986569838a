// The main window in the desktop shell: a generated catalogue loads, every
// view opens and is pictured, a menu button closes its own menu, and Ctrl+Z
// in a typed field undoes the typing.
// The driver cannot resize the window: pictures are at the window's own
// 1440 x 900.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { call } from './support/pageBridge';

let app: DesktopApp;

const CONTROL = '\uE009';
const ESCAPE = '\uE00C';
const TRACKS = 2000;

async function sql(query: string): Promise<void> {
  expect(await call(app.main, 'plugin:sql|execute', { db: 'sqlite:pemdro-tracks.db', query, values: [] })).toMatchObject({ ok: expect.anything() });
}

/** A catalogue of 2,000 tracks in three lists on eight platforms, some on the board, with statuses. */
async function generateCatalogue(): Promise<void> {
  await sql(
    "INSERT INTO lists (id, name, sort_order, color) VALUES ('beats', 'Beats', 2, '#e66767'), ('songs', 'Songs', 3, NULL)",
  );
  await sql(
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8)
     INSERT INTO platforms (id, name, code, sort_order, group_id) SELECT 'p' || i, 'Platform ' || i, 'P' || i, i, 'default-group' FROM n`,
  );
  await sql("INSERT INTO list_platforms (list_id, platform_id, sort_order) SELECT 'stocks', id, sort_order FROM platforms");
  await sql(
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${TRACKS})
     INSERT INTO tracks (id, title, list_id, stage) SELECT 't' || i, 'Track ' || i,
       CASE i % 3 WHEN 0 THEN 'stocks' WHEN 1 THEN 'beats' ELSE 'songs' END,
       CASE WHEN i % 40 = 0 THEN 'in_progress' ELSE 'catalog' END FROM n`,
  );
  await sql(
    `INSERT INTO track_platform_status (track_id, platform_id, status)
     SELECT t.id, p.id, CASE (abs(random()) % 4) WHEN 0 THEN 'uploaded' WHEN 1 THEN 'pending' WHEN 2 THEN 'rejected' ELSE 'not_uploaded' END
     FROM tracks t JOIN platforms p WHERE t.list_id = 'stocks'`,
  );
}

const heading = () =>
  app.main.execute<string[]>(
    `return [document.querySelector('.pq-view-title').textContent, document.querySelector('.pq-view-count').textContent];`,
  );

beforeAll(async () => {
  app = await startDesktopApp();
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  await generateCatalogue();
  await app.main.refresh();
  await until(
    'the catalogue to load',
    () => app.main.execute<boolean>(`return document.querySelector('.pq-main[aria-busy="false"]') !== null;`),
    30000,
  );
});

afterAll(async () => {
  await app?.stop();
});

describe('the main window in the desktop shell', () => {
  it('loads the generated catalogue and opens every view', async () => {
    const catalogue = TRACKS - TRACKS / 40;
    expect(await heading()).toEqual(['All tracks', `${catalogue.toLocaleString('en')} tracks`]);
    await saveScreenshot(app.main, 'main-library');
    for (const [row, name, title, count] of [
      ['.pq-board', 'board', 'In progress', `${TRACKS / 40} tracks`],
      ['.pq-releases', 'releases', 'Releases', '0 releases'],
      ['.pq-insights', 'insights', 'Insights', `${catalogue.toLocaleString('en')} tracks`],
      ['Beats', 'list', 'Beats', '650 tracks'],
    ]) {
      await app.main.execute(
        `const [row] = arguments;
        const rows = [...document.querySelectorAll('.pq-sidebar .pq-row')];
        (document.querySelector(row.startsWith('.') ? row : null) ?? rows.find((r) => r.textContent.startsWith(row))).click();`,
        row,
      );
      await until(`the ${name} view`, async () => (await heading())[0] === title, 10000);
      expect(await heading()).toEqual([title, count]);
      await saveScreenshot(app.main, `main-${name}`);
    }
  });

  it('closes the add menu with a press held on its button, and opens it with a click right after Escape', async () => {
    const button = await app.main.middleOf('.pq-add');
    const menuOpen = () => app.main.execute<boolean>(`return document.querySelector('.kit-menu [role="menuitem"]') !== null;`);
    await app.main.clickMouse(button);
    await until('the add menu', menuOpen, 5000);
    // Held longer than a quick click: the press that closes the menu must not open it again on release.
    await app.main.holdMouse(button, 150);
    await until('the add menu to close', async () => !(await menuOpen()), 5000);
    await new Promise((resolve) => setTimeout(resolve, 300));
    expect(await menuOpen()).toBe(false);
    await app.main.clickMouse(button);
    await until('the add menu again', menuOpen, 5000);
    await app.main.pressKeys(ESCAPE);
    await app.main.clickMouse(button);
    await until('the add menu after Escape', menuOpen, 5000);
    await app.main.pressKeys(ESCAPE);
    await until('the add menu to close', async () => !(await menuOpen()), 5000);
  });

  it('undoes the typing of a field with Ctrl+Z, not a catalogue change', async () => {
    await app.main.execute(`
      const field = document.createElement('input');
      field.id = 'typed';
      document.querySelector('.pq-view-head').append(field);
      field.focus();`);
    await app.main.pressKeys('R', 'a', 'i', 'n');
    expect(await app.main.execute<string>(`return document.getElementById('typed').value;`)).toBe('Rain');
    await app.main.pressKeys([CONTROL, 'z']);
    // WebKit may keep slow typing as more than one step: any of it undone shows the field took the request.
    await until('the typing to be undone', async () => {
      const value = await app.main.execute<string>(`return document.getElementById('typed').value;`);
      return value.length < 'Rain'.length && 'Rain'.startsWith(value);
    }, 5000);
    expect(await app.main.execute<number>(`return document.querySelectorAll('.pq-flash').length;`)).toBe(0);
  });
});
