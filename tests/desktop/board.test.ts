// The In progress board in the desktop shell: two selected cards dragged to
// another column with the real pointer land there in order, and a card is
// marked ready from its menu.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { call } from './support/pageBridge';

let app: DesktopApp;

async function sql(query: string): Promise<unknown> {
  const answer = await call(app.main, query.startsWith('SELECT') ? 'plugin:sql|select' : 'plugin:sql|execute', { db: 'sqlite:pemdro-tracks.db', query, values: [] });
  expect(answer).toMatchObject({ ok: expect.anything() });
  return (answer as { ok: unknown }).ok;
}

const cardsOf = (stage: string) =>
  app.main.execute<string[]>(
    `return [...document.querySelectorAll('.board-column[data-stage-id="${stage}"] .board-card-title')].map((title) => title.textContent);`,
  );

/** The middle of an element in the window's coordinates. */
const middleOf = (selector: string) =>
  app.main.execute<{ x: number; y: number }>(
    `const box = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect(); return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };`,
  );

beforeAll(async () => {
  app = await startDesktopApp();
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  // The first start seeds the default stages; they are replaced only once it is done.
  await until('the first load', () => app.main.execute<boolean>(`return document.querySelector('.pq-main[aria-busy="false"]') !== null;`), 30000);
  await sql('DELETE FROM wip_stages');
  await sql("INSERT INTO wip_stages (id, name, color, sort_order) VALUES ('s1', 'Sketch', 7, 1), ('s2', 'Build', 9, 2)");
  await sql(
    "INSERT INTO tracks (id, title, list_id, stage, wip_stage_id, wip_sort) VALUES ('a', 'Alpha', 'stocks', 'in_progress', 's1', 1), ('b', 'Bravo', 'stocks', 'in_progress', 's1', 2), ('c', 'Charlie', 'stocks', 'in_progress', 's1', 3), ('d', 'Delta', 'stocks', 'in_progress', 's2', 1)",
  );
  await app.main.refresh();
  await until('the catalogue to load', () => app.main.execute<boolean>(`return document.querySelector('.pq-main[aria-busy="false"]') !== null;`), 30000);
  await app.main.execute(`document.querySelector('.pq-board').click();`);
  await until('the board', async () => (await cardsOf('s1')).length === 3, 10000);
}, 180_000);

afterAll(async () => {
  await app?.stop();
});

describe('the board in the desktop shell', () => {
  it('drags two selected cards onto another column’s head, where they land on top in board order', async () => {
    for (const id of ['c', 'a']) {
      await app.main.execute(`document.querySelector('.board-card[data-card-id="${id}"]').dispatchEvent(new MouseEvent('click', { bubbles: true, ctrlKey: true }));`);
    }
    await until('two selected', () => app.main.execute<boolean>(`return document.querySelectorAll('.board-card.is-selected').length === 2;`), 5000);
    const from = await middleOf('.board-card[data-card-id="c"]');
    const onto = await middleOf('.board-column[data-stage-id="s2"] .board-column-head');
    await app.main.dragMouse(from, onto);
    await until('the cards in Build', async () => (await cardsOf('s2')).join() === 'Alpha,Charlie,Delta', 10000);
    expect(await cardsOf('s1')).toEqual(['Bravo']);
    await saveScreenshot(app.main, 'board-dragged');
  });

  it('marks a card ready from its menu and opens the next one', async () => {
    await app.main.execute(`document.querySelector('.board-card[data-card-id="d"]').dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, clientX: 400, clientY: 200 }));`);
    await until('the menu', () => app.main.execute<boolean>(`return [...document.querySelectorAll('[role^="menuitem"]')].some((item) => item.textContent.startsWith('Mark ready'));`), 5000);
    await app.main.execute(`[...document.querySelectorAll('[role^="menuitem"]')].find((item) => item.textContent.startsWith('Mark ready')).click();`);
    await until('the track in the catalogue', async () => JSON.stringify(await sql("SELECT stage FROM tracks WHERE id = 'd'")) === '[{"stage":"catalog"}]', 10000);
    await until('the message', () => app.main.execute<boolean>(`return document.body.textContent.includes('Marked ready — moved to the catalog. Next: Charlie');`), 5000);
    expect(await cardsOf('s2')).toEqual(['Alpha', 'Charlie']);
  });
});
