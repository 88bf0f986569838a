// Keys and the native menu in the desktop shell. Keys go in through XTest
// (xdotool), so each takes a real key's way: GTK, the web view, the page,
// and back to GTK's menu bar only when the page left it; one undo, by key or
// by menu, takes back one catalogue change.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { outputFolder, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { call, events, listen } from './support/pageBridge';
import { clipboardText } from './support/x11Clipboard';

let app: DesktopApp;
let work = '';
let window = '';

const xdotool = (...args: string[]) =>
  execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: app.driver.display } }).toString().trim();
const keys = (...combos: string[]) => xdotool('key', '--delay', '60', ...combos);
const settle = () => new Promise((resolve) => setTimeout(resolve, 400));
const zoom = () => app.main.execute<string | null>(`return localStorage.getItem('pq.zoom');`);
const heading = () => app.main.execute<string>(`return document.querySelector('.pq-view-title').textContent;`);

/** The whole screen, menus included, as NAME.png beside the other pictures. */
function screenshot(name: string): void {
  execFileSync('ffmpeg', ['-loglevel', 'error', '-y', '-f', 'x11grab', '-video_size', '1920x1080', '-i', app.driver.display,
    '-frames:v', '1', join(outputFolder(), `${name}.png`)]);
}

interface MenuItem {
  text: string;
  id: string;
  accelerator: string | null;
  enabled: boolean;
  items?: MenuItem[];
}

async function menuBar(): Promise<MenuItem[]> {
  const answer = await call(app.main, 'plugin:menu|items', {});
  if (!('ok' in answer)) throw new Error(answer.err);
  return answer.ok as MenuItem[];
}

async function sql(query: string): Promise<unknown> {
  const answer = await call(app.main, query.startsWith('SELECT') ? 'plugin:sql|select' : 'plugin:sql|execute', { db: 'sqlite:pemdro-tracks.db', query, values: [] });
  if (!('ok' in answer)) throw new Error(answer.err);
  return answer.ok;
}

const zoomInKeys = async () => (await menuBar().catch(() => []))[3]?.items?.find((item) => item.id === 'zoom-in')?.accelerator;

/** Reloads the page with these bindings stored; answers once the new page's bar shows zoom-in's keys. */
async function reloadWith(bindings: Record<string, string | null>, zoomIn: string): Promise<void> {
  await app.main.execute(`localStorage.setItem('pq.shortcuts', arguments[0]);`, JSON.stringify(bindings));
  await app.main.refresh();
  await until('the main window after the reload', () => app.main.execute<boolean>(`return !!document.querySelector('.pq-main[aria-busy="false"]');`), 30000);
  await until('the new menu bar', async () => (await zoomInKeys()) === zoomIn, 10000);
  // The pointer over the page: with no window manager, the key focus follows it.
  xdotool('mousemove', '--window', window, '700', '500');
}

/** Opens a menu of the bar by its title (x from the window's left edge), then the item `downs` rows down. */
function chooseFromMenu(titleX: number, downs: number): void {
  xdotool('mousemove', '--window', window, String(titleX), '12', 'click', '1');
  execFileSync('sleep', ['0.4']);
  keys(...Array<string>(downs).fill('Down'), 'Return');
  xdotool('mousemove', '--window', window, '700', '500');
}

beforeAll(async () => {
  work = mkdtempSync(join(tmpdir(), 'quillmar-shortcuts-'));
  app = await startDesktopApp();
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  await sql("INSERT INTO tracks (id, title, list_id, stage) VALUES ('t1', 'Rain', 'stocks', 'catalog')");
  window = xdotool('search', '--onlyvisible', '--name', '^Quillmar$').split('\n')[0];
  await reloadWith({}, 'CmdOrCtrl+=');
}, 120_000);

afterAll(async () => {
  await app?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

describe('keys and the native menu in the desktop shell', () => {
  it('shows the six menus in the window’s bar, with the keys of the bindings', async () => {
    const bar = await menuBar();
    expect(bar.map((menu) => menu.text)).toEqual(['quillmar', 'File', 'Edit', 'View', 'Window', 'Help']);
    const edit = bar[2].items!;
    expect(edit.filter((item) => item.id).map((item) => [item.id, item.accelerator])).toEqual([
      ['undo', 'CmdOrCtrl+Z'],
      ['redo', 'Shift+CmdOrCtrl+Z'],
      ['duplicate', 'CmdOrCtrl+D'],
      ['delete', 'CmdOrCtrl+Backspace'],
      ['stage-next', 'Shift+CmdOrCtrl+Right'],
      ['stage-prev', 'Shift+CmdOrCtrl+Left'],
      ['card-up', 'Shift+CmdOrCtrl+Up'],
      ['card-down', 'Shift+CmdOrCtrl+Down'],
      ['find', 'CmdOrCtrl+F'],
    ]);
    // The board moves wait for the board.
    expect(edit.filter((item) => item.id.startsWith('stage-')).map((item) => item.enabled)).toEqual([false, false]);
    xdotool('mousemove', '--window', window, '129', '12', 'click', '1');
    await settle();
    screenshot('menu-edit');
    keys('Escape');
  });

  it('runs a key once, and a menu click once', async () => {
    await listen(app.main, 'menu-click');
    const clicks = async () => (await events(app.main)).filter((event) => event.event === 'menu-click').map((event) => event.payload);
    expect(await zoom()).toBeNull();
    keys('ctrl+equal', 'ctrl+z');
    await until('the bigger interface', async () => (await zoom()) === '110', 5000);
    await settle();
    // The page handled both keys: the menu ran neither.
    expect(await clicks()).toEqual([]);
    // Edit, then Undo: the first item.
    chooseFromMenu(129, 1);
    await until('the click', async () => (await clicks()).length > 0, 5000);
    await settle();
    expect(await clicks()).toEqual([{ id: 'undo' }]);
    // View, then Bigger: the eleventh item.
    chooseFromMenu(173, 11);
    await until('the interface bigger again', async () => (await zoom()) === '120', 5000);
    await settle();
    expect(await clicks()).toEqual([{ id: 'undo' }, { id: 'zoom-in' }]);
    keys('ctrl+0');
    await until('the actual size', async () => (await zoom()) === '100', 5000);
  });

  it('takes back one step for one Ctrl+Z and one for one Edit → Undo', async () => {
    const tracks = async () => {
      const answer = await call(app.main, 'plugin:sql|select', { db: 'sqlite:pemdro-tracks.db', query: 'SELECT COUNT(*) AS n FROM tracks', values: [] });
      if (!('ok' in answer)) throw new Error(answer.err);
      return (answer.ok as Array<{ n: number }>)[0].n;
    };
    await app.main.execute(`document.querySelector('.track-row[data-track-id="t1"]').click();`);
    keys('ctrl+d');
    await until('the first copy', async () => (await tracks()) === 2, 5000);
    // The one copy's title opens for renaming; Escape leaves it as it is.
    await settle();
    keys('Escape');
    await app.main.execute(`document.querySelector('.track-row[data-track-id="t1"]').click();`);
    keys('ctrl+d');
    await until('the second copy', async () => (await tracks()) === 3, 5000);
    await app.main.execute(`document.querySelector('.pq-view-title').click();`);
    keys('ctrl+z');
    await until('one copy taken back', async () => (await tracks()) === 2, 5000);
    await settle();
    expect(await tracks()).toBe(2);
    chooseFromMenu(129, 1);
    await until('the other copy taken back', async () => (await tracks()) === 1, 5000);
    await settle();
    expect(await tracks()).toBe(1);
  });

  it('leaves Ctrl+C, Ctrl+V and Ctrl+Z to a field, and typed spaces to it too', async () => {
    await app.main.execute(`const field = document.querySelector('input[type="search"]'); field.value = ''; field.focus();`);
    const field = () => app.main.execute<string>(`return document.activeElement.value;`);
    // Keys are taken in order but answered on the page's own time: each step waits for what it should leave.
    xdotool('type', '--delay', '40', 'a b');
    await until('the typed text', async () => (await field()) === 'a b', 5000);
    keys('ctrl+a', 'ctrl+c', 'End', 'ctrl+v');
    await until('the pasted copy', async () => (await field()) === 'a ba b', 5000);
    expect(clipboardText(app.driver.display, work)).toBe('a b');
    keys('ctrl+z');
    await until('the paste taken back', async () => (await field()) === 'a b', 5000);
    await app.main.execute(`document.activeElement.blur();`);
  });

  it('after a rebinding runs the new keys only, and the menu shows them', async () => {
    await reloadWith({ 'zoom-in': '⌥⌘K', 'in-progress': 'F10' }, 'Alt+CmdOrCtrl+K');
    const view = (await menuBar())[3].items!;
    expect(view.find((item) => item.id === 'zoom-in')?.accelerator).toBe('Alt+CmdOrCtrl+K');
    // F10 is a key without Ctrl or Alt: the menu shows it, and the page, which runs it, leaves the menu nothing to run.
    expect(view.find((item) => item.id === 'in-progress')?.accelerator).toBe('F10');
    keys('ctrl+equal');
    await settle();
    expect(await zoom()).toBe('100');
    keys('ctrl+alt+k');
    await until('the new keys zooming', async () => (await zoom()) === '110', 5000);
    keys('F10');
    await until('the board', async () => (await heading()) === 'In progress', 5000);
    screenshot('menu-after-rebinding');
  });

  it('takes back one board move for one Ctrl+Z and one for one Edit → Undo', async () => {
    const stageIds = async () => ((await sql('SELECT id FROM wip_stages ORDER BY sort_order')) as Array<{ id: string }>).map((stage) => stage.id);
    // The first window seeds the board's stages on its own time.
    await until('the seeded stages', async () => (await stageIds()).length >= 3, 15000);
    const stages = await stageIds();
    await sql(`INSERT INTO tracks (id, title, list_id, stage, wip_stage_id, wip_sort) VALUES ('w1', 'Sketch', 'stocks', 'in_progress', '${stages[0]}', 1)`);
    const stageOfCard = async () => ((await sql("SELECT wip_stage_id AS stage FROM tracks WHERE id = 'w1'")) as Array<{ stage: string }>)[0].stage;
    await reloadWith({ 'zoom-in': '⌥⌘K', 'in-progress': 'F10' }, 'Alt+CmdOrCtrl+K');
    keys('F10');
    await until('the card on the board', () => app.main.execute<boolean>(`return document.querySelector('.board-card[data-card-id="w1"]') !== null;`), 10000);
    await app.main.execute(`document.querySelector('.board-card[data-card-id="w1"]').click();`);
    for (const stage of [stages[1], stages[2]]) {
      keys('shift+ctrl+Right');
      await until(`the card in ${stage}`, async () => (await stageOfCard()) === stage, 5000);
    }
    await app.main.execute(`document.activeElement.blur();`);
    keys('ctrl+z');
    await until('one move taken back', async () => (await stageOfCard()) === stages[1], 5000);
    await settle();
    expect(await stageOfCard()).toBe(stages[1]);
    chooseFromMenu(129, 1);
    await until('the other move taken back', async () => (await stageOfCard()) === stages[0], 5000);
    await settle();
    expect(await stageOfCard()).toBe(stages[0]);
  });
});
