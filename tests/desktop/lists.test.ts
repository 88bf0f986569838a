// Lists in the desktop shell: the typed confirmation before a list goes,
// typed with real keys and a Cyrillic look-alike letter, and a custom list
// colour as the web view draws it.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { call } from './support/pageBridge';

let app: DesktopApp;
const BACKSPACE = '\uE003';

async function sql(query: string): Promise<void> {
  expect(await call(app.main, 'plugin:sql|execute', { db: 'sqlite:pemdro-tracks.db', query, values: [] })).toMatchObject({ ok: expect.anything() });
}

/** Opens an item of a sidebar list's menu. */
async function listMenu(list: string, item: string): Promise<void> {
  await app.main.execute(
    `const [list] = arguments;
    const row = [...document.querySelectorAll('.pq-sidebar .pq-list')].find((r) => r.textContent.startsWith(list));
    const box = row.getBoundingClientRect();
    row.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, clientX: box.left + 10, clientY: box.top + 5 }));`,
    list,
  );
  await until(`the menu item ${item}`, () => app.main.execute<boolean>(`return [...document.querySelectorAll('[role="menuitem"]')].some((i) => i.textContent.includes(arguments[0]));`, item), 5000);
  await app.main.execute(`[...document.querySelectorAll('[role="menuitem"]')].find((i) => i.textContent.includes(arguments[0])).click();`, item);
}

const confirmState = () =>
  app.main.execute<{ disabled: boolean; note: boolean }>(
    `const dialog = document.querySelector('.lists-delete');
    return { disabled: [...dialog.querySelectorAll('button')].find((b) => b.textContent.startsWith('Delete list and')).disabled, note: !!dialog.querySelector('.lists-look-alike') };`,
  );

beforeAll(async () => {
  app = await startDesktopApp();
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  await sql("INSERT INTO lists (id, name, sort_order) VALUES ('stock', 'Stock', 2)");
  await sql("INSERT INTO tracks (id, title, list_id, stage) VALUES ('t1', 'Rain', 'stock', 'catalog'), ('t2', 'Storm', 'stock', 'catalog')");
  await app.main.refresh();
  await until('the catalogue to load', () => app.main.execute<boolean>(`return document.querySelector('.pq-main[aria-busy="false"]') !== null;`), 30000);
}, 180_000);

afterAll(async () => {
  await app?.stop();
});

describe('lists in the desktop shell', () => {
  it('keeps the delete button off for a name typed with a Cyrillic look-alike, and on for the name with spaces', async () => {
    await listMenu('Stock', 'Delete list and its 2 tracks');
    await until('the delete dialog', () => app.main.execute<boolean>(`return document.activeElement?.classList.contains('lists-confirm-input') ?? false;`), 5000);
    // "Stоck" with a Cyrillic "о".
    await app.main.pressKeys('S', 't', '\u043E', 'c', 'k');
    expect(await confirmState()).toEqual({ disabled: true, note: true });
    await saveScreenshot(app.main, 'lists-delete-look-alike');
    await app.main.pressKeys(BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, ' ', 's', 't', 'o', 'c', 'k', ' ');
    expect(await confirmState()).toEqual({ disabled: false, note: false });
    await app.main.pressKeys('\uE00C');
    await until('the dialog to close', () => app.main.execute<boolean>(`return !document.querySelector('.lists-delete');`), 5000);
  });

  it('stores a custom colour as OKLCH and draws the list in it', async () => {
    await listMenu('Stock', 'Edit list…');
    await until('the editor', () => app.main.execute<boolean>(`return !!document.querySelector('.lists-editor');`), 5000);
    await app.main.execute(`document.querySelector('.lists-swatch-button').click();`);
    await until('the popover', () => app.main.execute<boolean>(`return !!document.querySelector('[aria-label="Custom colour"]');`), 5000);
    await app.main.execute(`document.querySelector('[aria-label="Custom colour"]').click();`);
    await until('the hue slider', () => app.main.execute<boolean>(`return !!document.querySelector('.lists-hue-slider');`), 5000);
    await app.main.execute(`document.querySelector('.lists-hue-slider').focus();`);
    // From 210 down to 200 with the arrow keys.
    await app.main.pressKeys(...Array(10).fill('\uE012'));
    await saveScreenshot(app.main, 'lists-editor-custom-colour');
    const drawn = await app.main.execute<{ swatch: string; probe: string }>(
      `const probe = document.createElement('span');
      probe.style.background = 'oklch(0.65 0.15 200)';
      document.body.append(probe);
      const answer = { swatch: getComputedStyle(document.querySelector('.lists-swatch')).backgroundColor, probe: getComputedStyle(probe).backgroundColor };
      probe.remove();
      return answer;`,
    );
    expect(drawn.swatch).toBe(drawn.probe);
    expect(drawn.swatch).not.toMatch(/^rgba\(0, 0, 0, 0\)$/);
    await app.main.execute(`[...document.querySelectorAll('.lists-editor button')].find((b) => b.textContent === 'Save').click();`);
    await until('the save', () => app.main.execute<boolean>(`return !document.querySelector('.lists-editor');`), 5000);
    const stored = await call(app.main, 'plugin:sql|select', { db: 'sqlite:pemdro-tracks.db', query: "SELECT color FROM lists WHERE id = 'stock'", values: [] });
    expect(stored).toEqual({ ok: [{ color: 'oklch(0.65 0.15 200)' }] });
    const dot = await app.main.execute<string>(
      `const row = [...document.querySelectorAll('.pq-sidebar .pq-list')].find((r) => r.textContent.startsWith('Stock'));
      return getComputedStyle(row.querySelector('.pq-list-dot')).backgroundColor;`,
    );
    expect(dot).toBe(drawn.probe);
  });
});
