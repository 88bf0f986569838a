// The In progress board in the desktop shell: two selected cards dragged to
// another column with the real pointer land there in order and one undo puts
// them back; a card is marked ready from its menu, and one from the track card.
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
beforeAll(async () => {
  app = await startDesktopApp();
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  // The first start seeds the default stages; they are replaced only once it is done.
  await until('the first load', () => app.main.execute<boolean>(`return document.querySelector('.pq-main[aria-busy="false"]') !== null;`), 30000);
  await sql('DELETE FROM wip_stages');
  await sql("INSERT INTO wip_stages (id, name, color, sort_order) VALUES ('s1', 'Sketch', 7, 1), ('s2', 'Build', 9, 2)");
  await sql(
    "INSERT INTO tracks (id, title, list_id, stage, wip_stage_id, wip_sort) VALUES ('a', 'Alpha', 'stocks', 'in_progress', 's1', 1), ('b', 'Bravo', 'stocks', 'in_progress', 's1', 2), ('c', 'Charlie', NULL, 'in_progress', 's1', 3), ('d', 'Delta', 'stocks', 'in_progress', 's2', 1)",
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
  it('drags two selected cards onto another column’s head, where they land on top in board order; one undo puts them back', async () => {
    const moved = async () => (await cardsOf('s2')).join() === 'Alpha,Charlie,Delta';
    const selectAndDrag = async () => {
      for (const id of ['c', 'a']) {
        await app.main.execute(`document.querySelector('.board-card[data-card-id="${id}"]').dispatchEvent(new MouseEvent('click', { bubbles: true, ctrlKey: true }));`);
      }
      await until('two selected', () => app.main.execute<boolean>(`return document.querySelectorAll('.board-card.is-selected').length === 2;`), 5000);
      const from = await app.main.middleOf('.board-card[data-card-id="c"]');
      const onto = await app.main.middleOf('.board-column[data-stage-id="s2"] .board-column-head');
      await app.main.dragMouse(from, onto, 16);
    };
    await selectAndDrag();
    // A busy machine can let go before the page has followed the moves; such a drag is a click, which
    // opens the card and clears the selection, so the cards are chosen again and dragged once more.
    if (!(await until('the cards in Build', moved, 5000).then(() => true, () => false))) {
      await app.main.execute(`document.querySelectorAll('.board-card.is-selected').forEach((card) => card.dispatchEvent(new MouseEvent('click', { bubbles: true, ctrlKey: true })));`);
      await selectAndDrag();
      await until('the cards in Build', moved, 10000);
    }
    expect(await cardsOf('s1')).toEqual(['Bravo']);
    await saveScreenshot(app.main, 'board-dragged');

    await app.main.pressKeys(['\uE009', 'z']);
    await until('the cards back in Sketch', async () => (await cardsOf('s1')).join() === 'Alpha,Bravo,Charlie', 10000);
    expect(await cardsOf('s2')).toEqual(['Delta']);
    expect(await sql("SELECT id, wip_stage_id, wip_sort FROM tracks WHERE id IN ('a', 'c') ORDER BY id")).toEqual([
      { id: 'a', wip_stage_id: 's1', wip_sort: 1 },
      { id: 'c', wip_stage_id: 's1', wip_sort: 3 },
    ]);
  });

  it('marks a card ready from its menu and opens the next one', async () => {
    await app.main.execute(`document.querySelector('.board-card[data-card-id="d"]').dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, clientX: 400, clientY: 200 }));`);
    await until('the menu', () => app.main.execute<boolean>(`return [...document.querySelectorAll('[role^="menuitem"]')].some((item) => item.textContent.startsWith('Mark ready'));`), 5000);
    await app.main.execute(`[...document.querySelectorAll('[role^="menuitem"]')].find((item) => item.textContent.startsWith('Mark ready')).click();`);
    await until('the track in the catalogue', async () => JSON.stringify(await sql("SELECT stage FROM tracks WHERE id = 'd'")) === '[{"stage":"catalog"}]', 10000);
    await until('the message', () => app.main.execute<boolean>(`return document.body.textContent.includes('Marked ready — moved to the catalog. Next: Charlie');`), 5000);
    expect(await cardsOf('s2')).toEqual([]);
  });

  it('marks the open track ready from the track card: an unfiled one asked for a list stays unfiled with a number', async () => {
    // Marking Delta ready opened Charlie, the card that followed it.
    await until('Charlie’s card', () => app.main.execute<boolean>(`return document.querySelector('.card-ready') !== null && document.body.textContent.includes('Charlie');`), 5000);
    await app.main.clickMouse(await app.main.middleOf('.card-ready'));
    await until('the list question', () => app.main.execute<boolean>(`return document.querySelector('[role="alertdialog"] .file-into-list') !== null;`), 5000);
    await app.main.execute(`[...document.querySelectorAll('.file-into-list-chip')].find((chip) => chip.textContent === 'Unfiled').click();`);
    await until('the Unfiled note', () => app.main.execute<boolean>(`return document.querySelector('[role="alertdialog"] .kit-dialog-note').textContent === 'Stays in Unfiled.';`), 5000);
    await saveScreenshot(app.main, 'board-file-into-list');
    await app.main.clickMouse(await app.main.middleOf('[role="alertdialog"] .kit-dialog-buttons .is-accent'));
    await until('Charlie in the catalogue', async () => {
      const [row] = (await sql("SELECT stage, list_id, catalog_no FROM tracks WHERE id = 'c'")) as Array<{ stage: string; list_id: unknown; catalog_no: unknown }>;
      return row!.stage === 'catalog' && row!.list_id === null && row!.catalog_no !== null;
    }, 10000);
    await until('the message', () => app.main.execute<boolean>(`return document.body.textContent.includes('Marked ready — moved to the catalog. Next: Bravo');`), 5000);
    expect(await cardsOf('s1')).toEqual(['Alpha', 'Bravo']);
  });
});
