// The import window in the desktop shell, with the keyboard only: the add
// menu opens it (the open dialog answered by the suite's file), N walks the
// yellow columns, the arrows and Enter pick, Enter imports, Ctrl+Z undoes.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { call, catalogSql } from './support/pageBridge';

const ENTER = '\uE007';
const END = '\uE010';
const ARROW_DOWN = '\uE015';
const CONTROL = '\uE009';

const folder = mkdtempSync(join(tmpdir(), 'quillmar-desktop-import-'));
const picked = join(folder, 'tracks.csv');
let app: DesktopApp;

const titles = async () => (await catalogSql<{ title: string }>(app.main, 'SELECT title FROM tracks ORDER BY title')).map((row) => row.title);
const seen = (script: string) => app.main.execute<boolean>(`return Boolean(${script});`);
const focused = (selector: string) => seen(`document.activeElement?.matches(${JSON.stringify(selector)})`);
const popoverTitle = () => app.main.execute<string>(`return document.querySelector('.ic-popover .ic-pop-title')?.textContent ?? '';`);

beforeAll(async () => {
  app = await startDesktopApp({ env: { QUILLMAR_TEST_DIALOG_PATH: picked } });
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  await catalogSql(app.main, "INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('p5', 'Pond5', 'P5', 1, 'default-group')");
  await catalogSql(app.main, "INSERT INTO tracks (id, title, list_id, stage) VALUES ('t1', 'Rain', 'stocks', 'catalog')");
  await app.main.execute(`localStorage.setItem('pq.importIntro', 'seen');`);
  await app.main.refresh();
  await until('the catalogue to load', () => seen(`document.querySelector('.pq-main[aria-busy="false"]')`), 30000);
  // The start's later work (files check, duplicate names) renders once more after the rows; the keys wait for it.
  await new Promise((resolve) => setTimeout(resolve, 2000));
}, 180_000);

afterAll(async () => {
  await app?.stop();
  rmSync(folder, { recursive: true, force: true });
});

describe('the import window in the desktop shell', () => {
  it('imports a CSV with the keyboard only, and Ctrl+Z takes it out again', async () => {
    writeFileSync(picked, ['Title,BPM,Mixed,Pond5', 'Dawn,90,TRUE,live', 'Dusk,fast,FALSE,review', 'Noon,120,TRUE,', 'Rain,70,TRUE,live'].join('\n'));
    await app.main.execute(`document.querySelector('.pq-add').focus();`);
    await app.main.pressKeys(ENTER);
    await until('the add menu', () => seen(`document.querySelector('.kit-menu [role="menuitem"]')`), 5000);
    await app.main.pressKeys(END, ENTER);
    await until('the read sheet', () => seen(`document.querySelector('.ic-window .ic-table') && document.querySelector('.ic-look-button')`), 30000);
    expect(await app.main.execute<string>(`return document.querySelector('.ic-look-button').textContent;`)).toBe('Look at 2 columns');
    await saveScreenshot(app.main, 'import-window-1440');

    // N opens the first yellow column with its suggestion focused; N again keeps it and goes on.
    await app.main.pressKeys('n');
    await until('the BPM column', async () => (await popoverTitle()).startsWith('BPM, column 1 of 2'), 5000);
    await until('the suggestion focused', () => focused('.ic-popover .ic-option.is-suggested'), 5000);
    await saveScreenshot(app.main, 'import-popover-1440');
    await app.main.pressKeys('n');
    await until('the Mixed column', async () => (await popoverTitle()).startsWith('Mixed, column 2 of 2'), 5000);
    await until('the suggestion focused', () => focused('.ic-popover .ic-option.is-suggested'), 5000);
    expect(await app.main.execute<string[]>(`return [...document.querySelectorAll('.ic-popover .ic-option .ic-option-label')].map((label) => label.firstChild.textContent);`)).toEqual([
      'Keep as a platform',
      'Make it a check',
      'Something else…',
    ]);
    // The arrow goes to the second answer; Enter picks it, and the last column done leaves the focus on Import.
    await app.main.pressKeys(ARROW_DOWN);
    expect(await app.main.execute<string>(`return document.activeElement.querySelector('.ic-option-label').textContent;`)).toBe('Make it a check');
    await app.main.pressKeys(ENTER);
    await until('the focus on Import', () => focused('.ic-import.is-accent'), 5000);
    expect(await app.main.execute<string>(`return document.querySelector('.ic-import').textContent;`)).toBe('Import 3 tracks');

    await app.main.setWindowRect({ width: 1040, height: 640 });
    await until('the small window', () => app.main.execute<boolean>(`return window.innerWidth <= 1040;`), 5000);
    await saveScreenshot(app.main, 'import-window-1040');
    await app.main.pressKeys(ENTER);
    await until('the undo card', () => seen(`!document.querySelector('.ic-window') && document.querySelector('.undo-card')`), 60000);
    expect(await app.main.execute<string>(`return document.querySelector('.undo-card-message').textContent;`)).toBe('3 imported, 1 skipped');
    expect(await titles()).toEqual(['Dawn', 'Dusk', 'Noon', 'Rain']);
    const rows = await catalogSql<{ title: string; bpm: string | null; status: string; ticked: string | null }>(
      app.main,
      `SELECT t.title, t.bpm, s.status, (SELECT a.value FROM track_attributes a WHERE a.track_id = t.id) AS ticked
       FROM tracks t JOIN track_platform_status s ON s.track_id = t.id AND s.platform_id = 'p5' ORDER BY t.title`,
    );
    expect(rows.map((row) => [row.title, row.bpm, row.status, row.ticked])).toEqual([
      ['Dawn', '90', 'uploaded', '1'],
      ['Dusk', null, 'pending', null],
      ['Noon', '120', 'not_marked', '1'],
    ]);

    await app.main.pressKeys([CONTROL, 'z']);
    await until('the import taken out', async () => (await titles()).join() === 'Rain', 30000);
    expect(await catalogSql(app.main, 'SELECT * FROM track_attributes')).toEqual([]);
    await app.main.setWindowRect({ width: 1440, height: 900 });
  }, 240_000);
});
