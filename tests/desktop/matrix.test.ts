// The status matrix in the desktop shell, by WebDriver pointer actions: a
// click toggles a dot, a hold opens its picker and writes nothing, a drag
// onto Reject picks it, a brush stroke paints the dots it crosses, and a
// drag in the Columns menu reorders the columns.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { call } from './support/pageBridge';

const DB = 'sqlite:pemdro-tracks.db';
const TRACKS = 12;
let app: DesktopApp;

async function sql(query: string): Promise<Array<Record<string, unknown>>> {
  const answer = (await call(app.main, query.startsWith('SELECT') ? 'plugin:sql|select' : 'plugin:sql|execute', { db: DB, query, values: [] })) as {
    ok?: Array<Record<string, unknown>>;
  };
  expect(answer).toMatchObject({ ok: expect.anything() });
  return answer.ok ?? [];
}

const trackId = (n: number) => `t${String(n).padStart(2, '0')}`;

async function statusOf(track: number, platform: string): Promise<string> {
  const rows = await sql(`SELECT status FROM track_platform_status WHERE track_id = '${trackId(track)}' AND platform_id = '${platform}'`);
  return rows.length === 0 ? 'not_marked' : String(rows[0].status);
}

const dot = (track: number, platform: string) => `.track-row[data-track-id="${trackId(track)}"] .plat-cell[data-platform="${platform}"]`;
const pickerOpen = () => app.main.execute<boolean>(`return document.querySelector('.dot-pop') !== null;`);

beforeAll(async () => {
  app = await startDesktopApp();
  await app.main.setWindowRect({ width: 1440, height: 900 });
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  for (const [n, id] of ['p1', 'p2', 'p3'].entries()) {
    await sql(`INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('${id}', 'Platform ${n + 1}', 'P${n + 1}', ${n}, 'default-group')`);
    await sql(`INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', '${id}', ${n})`);
  }
  for (let n = 0; n < TRACKS; n += 1) {
    const added = new Date(Date.UTC(2024, 0, 1) - n * 60_000).toISOString().slice(0, 19).replace('T', ' ');
    await sql(`INSERT INTO tracks (id, title, list_id, stage, added_at) VALUES ('${trackId(n)}', 'Track ${n}', 'stocks', 'catalog', '${added}')`);
  }
  await app.main.refresh();
  await until('the matrix', () => app.main.execute<boolean>(`return document.querySelector(arguments[0]) !== null;`, dot(TRACKS - 1, 'p3')), 30000);
}, 180_000);

afterAll(async () => {
  await app?.stop();
});

describe('the status matrix in the desktop shell', () => {
  it('a click makes a dot Live and plays the Live sound in a running audio context', async () => {
    // Watch the page's audio contexts and the sounds they start; the sound's own code runs unchanged.
    await app.main.execute(`
      const Real = window.AudioContext;
      window.soundsSeen = { contexts: [], started: [] };
      window.AudioContext = class extends Real {
        constructor(...args) { super(...args); window.soundsSeen.contexts.push(this); }
      };
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) {
        window.soundsSeen.started.push(this.buffer ? this.buffer.duration : 0);
        return start.apply(this, args);
      };`);
    // A press the loaded display stretches past the hold opens the picker instead of clicking: that one is made again.
    const clicked = async () => (await statusOf(0, 'p1')) === 'uploaded' || (await pickerOpen());
    for (let attempt = 0; attempt < 3; attempt += 1) {
      await app.main.clickMouse(await app.main.middleOf(dot(0, 'p1')));
      await until('the click to be read', clicked, 10000);
      if (!(await pickerOpen())) break;
      await app.main.pressKeys('\uE00C');
      await until('the picker to close', async () => !(await pickerOpen()), 5000);
    }
    await until('Live stored', async () => (await statusOf(0, 'p1')) === 'uploaded', 10000);
    await until(
      'the Live sound',
      () => app.main.execute<boolean>(`return window.soundsSeen.started.length === 1 && window.soundsSeen.started[0] > 0;`),
      10000,
    );
    const seen = await app.main.execute<{ contexts: number; state: string }>(
      `return { contexts: window.soundsSeen.contexts.length, state: window.soundsSeen.contexts[0]?.state ?? 'none' };`,
    );
    expect(seen).toEqual({ contexts: 1, state: 'running' });
  });

  it('a hold opens the picker and writes nothing; a drag onto Reject picks it', async () => {
    const at = await app.main.middleOf(dot(1, 'p2'));
    await app.main.holdMouse(at, 400);
    await until('the picker', pickerOpen, 5000);
    const reject = await app.main.middleOf('.dot-pop [data-status="rejected"]');
    await saveScreenshot(app.main, 'matrix-picker');
    expect(await statusOf(1, 'p2')).toBe('not_marked');
    await app.main.pressKeys('\uE00C');
    await until('the picker to close', async () => !(await pickerOpen()), 5000);

    await app.main.dragMouse(at, reject, 10);
    await until('Reject stored', async () => (await statusOf(1, 'p2')) === 'rejected', 10000);
    await until('the picker to close', async () => !(await pickerOpen()), 5000);
  });

  it('a brush stroke paints every dot it crosses, and one undo takes the stroke back', async () => {
    await app.main.execute(`document.querySelector('[aria-label="Choose paint brush status"]').click();`);
    await until('the brush menu', () => app.main.execute<boolean>(`return document.querySelector('.paint-brush-pop') !== null;`), 5000);
    await app.main.execute(`[...document.querySelectorAll('.paint-brush-pop [role="menuitemradio"]')].find((item) => item.textContent.includes('Review')).click();`);
    await until('the brush armed', () => app.main.execute<boolean>(`return document.body.classList.contains('status-painting');`), 5000);
    await app.main.dragMouse(await app.main.middleOf(dot(3, 'p3')), await app.main.middleOf(dot(8, 'p3')), 20);
    await until('six Review cells', async () => Number((await sql(`SELECT COUNT(*) AS n FROM track_platform_status WHERE platform_id = 'p3' AND status = 'pending'`))[0].n) === 6, 10000);
    await saveScreenshot(app.main, 'matrix-brush');
    await app.main.pressKeys('\uE00C');
    await until('the brush down', () => app.main.execute<boolean>(`return !document.body.classList.contains('status-painting');`), 5000);
    await app.main.pressKeys(['\uE009', 'z']);
    await until('the stroke undone', async () => Number((await sql(`SELECT COUNT(*) AS n FROM track_platform_status WHERE platform_id = 'p3' AND status = 'pending'`))[0].n) === 0, 10000);
  });

  it('a drag in the Columns menu reorders the columns', async () => {
    const headings = () => app.main.execute<string[]>(`return [...document.querySelectorAll('.library-head [data-col]')].map((cell) => cell.getAttribute('data-col'));`);
    expect(await headings()).toEqual(['platforms', 'codes']);
    await app.main.execute(`[...document.querySelectorAll('button')].find((button) => button.textContent.startsWith('Columns')).click();`);
    await until('the Columns menu', () => app.main.execute<boolean>(`return document.querySelector('[aria-label="Drag Codes"]') !== null;`), 5000);
    // The list is taller than the menu, so Platforms is scrolled out of it while Codes is in view: the
    // drag goes to the menu's top edge and stays until the list has scrolled to its top, then onto Platforms.
    await app.main.execute(`document.querySelector('[aria-label="Drag Codes"]').scrollIntoView({ block: 'nearest' });`);
    const from = await app.main.middleOf('[aria-label="Drag Codes"]');
    await app.main.startDrag(from);
    await until('Codes picked up', () => app.main.execute<boolean>(`return document.querySelector('.columns-row.is-dragging [aria-label="Drag Codes"]') !== null;`), 5000);
    const edge = await app.main.execute<{ x: number; y: number }>(`const box = document.querySelector('.columns-pop').getBoundingClientRect(); return { x: arguments[0], y: box.top + 8 };`, from.x);
    await app.main.moveMouseInSteps({ x: from.x + 6, y: from.y + 6 }, edge, 12);
    await until('the list at its top', () => app.main.execute<boolean>(`return document.querySelector('.columns-pop').scrollTop === 0;`), 5000);
    // Rows slide aside while Codes passes them, so Platforms is aimed at where it sits in the list.
    const onto = await app.main.execute<{ x: number; y: number }>(
      `const row = document.querySelector('[aria-label="Drag Platforms"]').closest('li'); const box = row.getBoundingClientRect(); return { x: arguments[0], y: box.top - new DOMMatrix(getComputedStyle(row).transform).m42 + box.height / 2 };`,
      from.x,
    );
    await app.main.moveMouseInSteps(edge, onto, 4);
    // Platforms makes way once Codes is over it.
    await until('Platforms moved down', () => app.main.execute<boolean>(`return /translate3d\\(0px, [1-9]/.test(document.querySelector('[aria-label="Drag Platforms"]').closest('li').style.transform);`), 5000);
    await app.main.releaseMouse();
    await until('Codes before Platforms', async () => (await headings()).join(',') === 'codes,platforms', 5000);
    await saveScreenshot(app.main, 'matrix-columns-menu');
    await app.main.pressKeys('\uE00C');
  });
});
