// Keys and the native menu in the desktop shell. Keys go in through XTest
// (xdotool), so each takes a real key's way: GTK, the web view, the page,
// and back to GTK's menu bar only when the page left it; one undo, by key or
// by menu, takes back one catalogue change.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { shortcutIds } from '../../interface/shortcuts/shortcutTable';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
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
  // Every file or folder picker answers this empty folder.
  mkdirSync(join(work, 'empty'));
  writeFileSync(join(work, 'picked.txt'), join(work, 'empty'));
  app = await startDesktopApp({ env: { QUILLMAR_TEST_DIALOG_FILE: join(work, 'picked.txt') } });
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  await sql("INSERT INTO tracks (id, title, list_id, stage, added_at) VALUES ('t1', 'Rain', 'stocks', 'catalog', '2020-01-03 00:00:00')");
  // Two playable tracks, the first with two versions, for the player's keys.
  // Media is served only from the user's own folders: the music sits in the program's home.
  const music = mkdtempSync(join(app.driver.home.home, 'music-'));
  const tone = (name: string, hertz: number) => {
    const path = join(music, name);
    writeTone(path, sineSource(hertz, 20));
    return `'${path.replaceAll("'", "''")}'`;
  };
  await sql("INSERT INTO tracks (id, title, list_id, stage, durations, added_at) VALUES ('t2', 'Night Drive', 'stocks', 'catalog', '0:20', '2020-01-02 00:00:00'), ('t3', 'Dawn', 'stocks', 'catalog', '0:20', '2020-01-01 00:00:00')");
  await sql(
    'INSERT INTO track_versions (id, track_id, label, duration, sort_order, file, kind, path) VALUES ' +
      `('v1', 't2', 'Main', '0:20', 0, 'Night Drive.wav', 'version', ${tone('Night Drive.wav', 440)}), ` +
      `('v2', 't2', 'Short', '0:20', 1, 'Night Drive Short.wav', 'version', ${tone('Night Drive Short.wav', 550)}), ` +
      `('v3', 't3', 'Main', '0:20', 0, 'Dawn.wav', 'version', ${tone('Dawn.wav', 660)})`,
  );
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
    const base = await tracks();
    await app.main.execute(`document.querySelector('.track-row[data-track-id="t1"]').click();`);
    keys('ctrl+d');
    await until('the first copy', async () => (await tracks()) === base + 1, 5000);
    // The one copy's title opens for renaming; Escape leaves it as it is.
    await settle();
    keys('Escape');
    await app.main.execute(`document.querySelector('.track-row[data-track-id="t1"]').click();`);
    keys('ctrl+d');
    await until('the second copy', async () => (await tracks()) === base + 2, 5000);
    await app.main.execute(`document.querySelector('.pq-view-title').click();`);
    keys('ctrl+z');
    await until('one copy taken back', async () => (await tracks()) === base + 1, 5000);
    await settle();
    expect(await tracks()).toBe(base + 1);
    chooseFromMenu(129, 1);
    await until('the other copy taken back', async () => (await tracks()) === base, 5000);
    await settle();
    expect(await tracks()).toBe(base);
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

/** Where the focus is when a key is pressed: the page itself, a Library row, or a field. */
type Focus = 'page' | 'row' | 'field';

interface DeskKeyCase {
  id: string;
  /** The keys as xdotool names them. */
  keys: string;
  focus: Focus;
  row?: string;
  /** A script run before the key; its answer is `arguments[0]` of `effect`. */
  arrange?: string;
  /** A script answering true once the key's effect shows. */
  effect: string;
  /** A script or keys that put back what the key changed. */
  after?: string | { keys: string };
}

const FOCUS: Record<Focus, string> = {
  field: `document.querySelector('input[type="search"]').focus();`,
  row: `document.querySelector('.track-row[data-track-id="' + arguments[0] + '"]').focus();`,
  page: `document.activeElement && document.activeElement.blur();`,
};
const count = (query: string) => sql(query).then((rows) => (rows as Array<{ n: number }>)[0].n);
const view = (title: string) => `return document.querySelector('.pq-view-title').textContent === ${JSON.stringify(title)};`;
const toggled = (name: string) => ({
  arrange: `return document.body.classList.contains('${name}');`,
  effect: `return document.body.classList.contains('${name}') !== arguments[0];`,
});
const dialog = (text: string) => `return [...document.querySelectorAll('[role="dialog"], [role="alertdialog"]')].some((d) => (d.getAttribute('aria-label') || d.textContent).includes(${JSON.stringify(text)}));`;
const noModal = { keys: 'Escape' };
const flash = (text: string) => `return (document.querySelector('.pq-flash')?.textContent || '').startsWith(${JSON.stringify(text)});`;
const position = `Number(document.querySelector('[role="slider"][aria-label="Position"]')?.getAttribute('aria-valuenow') ?? -1)`;

// Keys without a default get these for the run, so every command of the table is pressed.
const DESK_EXTRA: Record<string, [string, string]> = {
  duplicates: ['⌥⌘U', 'ctrl+alt+u'],
  columns: ['⌥⌘C', 'ctrl+alt+c'],
  'focus-window': ['⌥⌘O', 'ctrl+alt+o'],
  'fill-window': ['⌥⌘L', 'ctrl+alt+l'],
  'new-list': ['⌥⌘N', 'ctrl+alt+n'],
  import: ['⌥⌘I', 'ctrl+alt+i'],
  'add-folder': ['⌥⌘A', 'ctrl+alt+a'],
  export: ['⌥⌘E', 'ctrl+alt+e'],
  backup: ['⌥⌘B', 'ctrl+alt+b'],
};
const x = (id: string) => DESK_EXTRA[id][1];

// The board cases read the card's place from the catalogue into the page first (see `refreshCard`).
const DESK_CASES: DeskKeyCase[] = [
  { id: 'insights', keys: 'ctrl+3', focus: 'field', effect: view('Insights') },
  { id: 'full-catalog', keys: 'ctrl+2', focus: 'page', effect: view('All tracks') },
  { id: 'find', keys: 'ctrl+f', focus: 'row', effect: `return document.activeElement.type === 'search';` },
  { id: 'select-all', keys: 'ctrl+a', focus: 'row', effect: `return document.querySelectorAll('.track-row[data-selected]').length === document.querySelectorAll('.track-row').length;`, after: { keys: 'Escape' } },
  { id: 'delete', keys: 'ctrl+BackSpace', focus: 'page', effect: flash('Pick a track first — tick it or open it.') },
  { id: 'duplicate', keys: 'ctrl+d', focus: 'row', effect: `return window.__count === window.__countBefore + 1;`, after: { keys: 'Escape' } },
  {
    id: 'delete',
    keys: 'ctrl+BackSpace',
    focus: 'row',
    row: 'copy',
    // The question first: its Delete answers it.
    effect: `const yes = [...document.querySelectorAll('[role="alertdialog"] button')].find((b) => b.textContent === 'Delete'); if (yes) yes.click(); return window.__count === window.__countBefore - 1;`,
  },
  { id: 'in-progress', keys: 'ctrl+1', focus: 'field', effect: view('In progress') },
  { id: 'stage-next', keys: 'shift+ctrl+Right', focus: 'page', arrange: `document.querySelector('.board-card[data-card-id="w1"]').click(); return null;`, effect: `return window.__w1stage !== window.__w1stageBefore;` },
  { id: 'stage-prev', keys: 'shift+ctrl+Left', focus: 'page', effect: `return window.__w1stage !== window.__w1stageBefore;` },
  // Back in its first stage the card stands last: up, then down.
  { id: 'card-up', keys: 'shift+ctrl+Up', focus: 'page', effect: `return window.__w1 < window.__w1Before;` },
  { id: 'card-down', keys: 'shift+ctrl+Down', focus: 'page', effect: `return window.__w1 > window.__w1Before;` },
  { id: 'undo', keys: 'ctrl+z', focus: 'page', effect: `return window.__w1 < window.__w1Before;` },
  { id: 'redo', keys: 'shift+ctrl+z', focus: 'page', effect: `return window.__w1 > window.__w1Before;` },
  { id: 'full-catalog', keys: 'ctrl+2', focus: 'page', effect: view('All tracks') },
  { id: 'sidebar-tab', keys: 'Tab', focus: 'page', ...toggled('sb-rail') },
  { id: 'sidebar-tab', keys: 'Tab', focus: 'page', ...toggled('sb-rail') },
  { id: 'panel-tab', keys: 'shift+Tab', focus: 'page', ...toggled('panel-open') },
  { id: 'panel-tab', keys: 'shift+Tab', focus: 'page', ...toggled('panel-open') },
  { id: 'sidebar', keys: 'ctrl+backslash', focus: 'field', ...toggled('sb-rail') },
  { id: 'sidebar', keys: 'ctrl+backslash', focus: 'row', ...toggled('sb-rail') },
  { id: 'panel', keys: 'ctrl+period', focus: 'field', ...toggled('panel-open') },
  { id: 'panel', keys: 'ctrl+period', focus: 'row', ...toggled('panel-open') },
  { id: 'zoom-in', keys: 'ctrl+equal', focus: 'field', arrange: `localStorage.setItem('pq.zoom', '100'); return null;`, effect: `return localStorage.getItem('pq.zoom') === '110';` },
  { id: 'zoom-out', keys: 'ctrl+minus', focus: 'row', effect: `return localStorage.getItem('pq.zoom') === '100';` },
  { id: 'zoom-reset', keys: 'ctrl+0', focus: 'page', arrange: `localStorage.setItem('pq.zoom', '130'); return null;`, effect: `return localStorage.getItem('pq.zoom') === '100';` },
  { id: 'settings', keys: 'ctrl+comma', focus: 'field', effect: dialog('Settings'), after: noModal },
  { id: 'new-track', keys: 'ctrl+n', focus: 'field', effect: `return !!document.querySelector('[aria-modal="true"]');`, after: noModal },
  { id: 'duplicates', keys: x('duplicates'), focus: 'page', effect: `return !!document.querySelector('.dupes-popover');`, after: noModal },
  { id: 'columns', keys: x('columns'), focus: 'field', effect: `return !!document.querySelector('.columns-pop');`, after: noModal },
  { id: 'new-list', keys: x('new-list'), focus: 'row', effect: `return !!document.querySelector('[aria-modal="true"]');`, after: noModal },
  { id: 'export', keys: x('export'), focus: 'page', effect: dialog('Export'), after: noModal },
  { id: 'import', keys: x('import'), focus: 'field', effect: dialog('Import tracks from a spreadsheet'), after: noModal },
  // The folder picker answers an empty folder (see beforeAll): the folder window opens on it.
  { id: 'add-folder', keys: x('add-folder'), focus: 'page', effect: `return !!document.querySelector('[aria-modal="true"]');`, after: noModal },
  { id: 'backup', keys: x('backup'), focus: 'row', effect: flash('Backup saved') },
  { id: 'play-pause', keys: 'space', focus: 'row', row: 't2', effect: `return ${position} >= 1;` },
  { id: 'seek-forward', keys: 'Right', focus: 'page', arrange: `return ${position};`, effect: `return ${position} >= arguments[0] + 4;` },
  { id: 'seek-back', keys: 'Left', focus: 'page', arrange: `return ${position};`, effect: `return ${position} <= arguments[0] - 3;` },
  { id: 'next-version', keys: 'alt+Down', focus: 'page', effect: `return (document.querySelector('.ply-version-label, .ply-version.is-single')?.textContent) === 'Short';` },
  { id: 'prev-version', keys: 'alt+Up', focus: 'page', effect: `return (document.querySelector('.ply-version-label, .ply-version.is-single')?.textContent) === 'Main';` },
  { id: 'next-track', keys: 'ctrl+Down', focus: 'page', effect: `return document.querySelector('.ply-title')?.textContent === 'Dawn';` },
  { id: 'prev-track', keys: 'ctrl+Up', focus: 'page', effect: `return document.querySelector('.ply-title')?.textContent === 'Night Drive';` },
  { id: 'hide-player', keys: 'ctrl+alt+p', focus: 'field', ...toggled('is-player-hidden') },
  { id: 'hide-player', keys: 'ctrl+alt+p', focus: 'row', ...toggled('is-player-hidden') },
  // Last: a side window that opens may take the keys from here on.
  { id: 'focus-window', keys: x('focus-window'), focus: 'page', effect: `return !!document.querySelector('button[aria-label="Close the focus window"]');` },
  { id: 'fill-window', keys: x('fill-window'), focus: 'field', effect: `return !!document.querySelector('button[aria-label="Close the fill window"]');` },
];

describe('every key of the table from the keyboard in the desktop shell', () => {
  it('runs each command once, with the focus on the page, on a row and in a field, and the menu runs none of them again', async () => {
    const bindings = Object.fromEntries(Object.entries(DESK_EXTRA).map(([id, [combo]]) => [id, combo]));
    await reloadWith(bindings, 'CmdOrCtrl+=');
    keys('ctrl+1');
    await until('the seeded stages', async () => (await count('SELECT COUNT(*) AS n FROM wip_stages')) >= 3, 15000);
    const [first] = (await sql('SELECT id FROM wip_stages ORDER BY sort_order LIMIT 1')) as Array<{ id: string }>;
    await sql('DELETE FROM tracks WHERE stage = \'in_progress\'');
    await sql(`INSERT INTO tracks (id, title, list_id, stage, wip_stage_id, wip_sort) VALUES ('w1', 'Sketch', 'stocks', 'in_progress', '${first.id}', 1), ('w2', 'Idea', 'stocks', 'in_progress', '${first.id}', 2)`);
    await reloadWith(bindings, 'CmdOrCtrl+=');
    keys('ctrl+2');
    await until('the Library', () => app.main.execute<boolean>(view('All tracks')), 10000);
    // The field case before left its typing in the search box, which the reload kept: Escape there clears it.
    await app.main.execute(`document.querySelector('input[type="search"]').focus();`);
    keys('Escape');
    await until('every row', () => app.main.execute<boolean>(`return document.querySelector('input[type="search"]').value === '' && !!document.querySelector('.track-row[data-track-id="t1"]');`), 10000);
    await listen(app.main, 'menu-click');

    // What the catalogue holds, read into the page, so each effect is one script.
    const readCatalogue = async (suffix: string) => {
      const catalogued = await count("SELECT COUNT(*) AS n FROM tracks WHERE stage = 'catalog'");
      const [card] = (await sql("SELECT wip_stage_id AS stage, wip_sort AS sort FROM tracks WHERE id = 'w1'")) as Array<{ stage: string; sort: number }>;
      await app.main.execute(`window.__count${suffix} = arguments[0]; window.__w1${suffix} = arguments[1]; window.__w1stage${suffix} = arguments[2];`, catalogued, card?.sort, card?.stage);
    };

    const pressed = new Set<string>();
    for (const key of DESK_CASES) {
      const before = key.arrange ? await app.main.execute<unknown>(key.arrange) : null;
      await readCatalogue('Before');
      const row = key.row === 'copy' ? ((await sql("SELECT id FROM tracks WHERE title LIKE 'Rain%' AND id <> 't1'")) as Array<{ id: string }>)[0].id : (key.row ?? 't1');
      // A row the step before made (a copy) is drawn a moment after it is written.
      if (key.focus === 'row') {
        await until(`the row ${row}`, () => app.main.execute<boolean>(`return !!document.querySelector('.track-row[data-track-id="' + arguments[0] + '"]');`, row), 10000);
      }
      await app.main.execute(FOCUS[key.focus], row);
      keys(key.keys);
      pressed.add(key.id);
      await until(`${key.id} (${key.keys}, focus on the ${key.focus})`, async () => {
        await readCatalogue('');
        return app.main.execute<boolean>(key.effect, before);
      }, 10000);
      if (typeof key.after === 'string') await app.main.execute(key.after);
      else if (key.after) keys(key.after.keys);
      await settle();
    }
    expect([...pressed].sort()).toEqual([...shortcutIds].sort());
    // The page took every key: the menu ran none of them a second time.
    expect((await events(app.main)).filter((event) => event.event === 'menu-click')).toEqual([]);
  }, 300_000);
});
