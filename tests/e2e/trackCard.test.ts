// The track card against the real host: every editor saves, survives a
// reload and undoes as one step; what must not save does not.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { hostSuite } from './support/hostSuite';
import { select, sql } from './support/catalogSql';

const suite = hostSuite('.pq-sidebar', { usageDeclined: true });

async function trackRow(page: Page, id = 't1'): Promise<Record<string, unknown>> {
  const [row] = await select(page, `SELECT * FROM tracks WHERE id = '${id}'`);
  return row;
}

/** A list with two platforms, a catalogue track with a past touched time, and a track in progress. */
async function seed(page: Page): Promise<void> {
  await sql(
    page,
    'DELETE FROM tracks',
    'DELETE FROM track_todos',
    'DELETE FROM track_fixes',
    'DELETE FROM tags',
    'DELETE FROM platforms',
    "INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('p1', 'AudioJungle', 'AJ', 1, 'default-group'), ('p2', 'Pond5', 'P5', 2, 'default-group')",
    "DELETE FROM list_platforms WHERE list_id = 'stocks'",
    "INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p1', 1), ('stocks', 'p2', 2)",
    "INSERT INTO tracks (id, title, list_id, stage, catalog_no, bpm, genre, touched_at, updated_at) VALUES ('t1', 'Rain', 'stocks', 'catalog', 'PQ1', '100', 'Jazz', '2020-01-01 00:00:00', '2020-01-01 00:00:00')",
    "INSERT INTO tracks (id, title, list_id, stage) VALUES ('w1', 'Sketch', 'stocks', 'in_progress')",
    "INSERT INTO track_platform_status (id, track_id, platform_id, status) VALUES ('s1', 't1', 'p1', 'pending')",
  );
}

async function openCard(page: Page, id = 't1'): Promise<void> {
  await page.reload();
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
  await page.locator(`.track-row[data-track-id="${id}"]`).click();
  await page.locator(`.track-card[data-track="${id}"]`).waitFor();
}

async function mainWindow(): Promise<Page> {
  const page = await suite.mainWindow();
  await seed(page);
  // Each list keeps its search in the window's storage: a case that searched
  // must not hide the next case's track.
  await page.evaluate(() => localStorage.removeItem('pq.libFilter'));
  await openCard(page);
  return page;
}

const card = (page: Page) => page.locator('.track-card');
const flash = (page: Page) => page.locator('.pq-flash');

/** Leaves the focused field by pressing Tab, as a user does. */
async function leave(page: Page): Promise<void> {
  await page.keyboard.press('Tab');
}

async function undo(page: Page): Promise<string> {
  await page.locator('.pq-view-title').click();
  await page.keyboard.press('Control+z');
  await expect.poll(async () => (await flash(page).textContent()) ?? '').not.toBe('');
  return (await flash(page).textContent()) ?? '';
}

interface EditorCase {
  name: string;
  edit(page: Page): Promise<void>;
  stored(row: Record<string, unknown>, page: Page): Promise<unknown> | unknown;
  after: unknown;
  before: unknown;
  undone: string;
}

const editors: EditorCase[] = [
  {
    name: 'the title',
    edit: async (page) => {
      await card(page).locator('.card-title-button').click();
      await card(page).getByLabel('Track title').fill('Rainfall');
      await page.keyboard.press('Enter');
    },
    stored: (row) => row.title,
    after: 'Rainfall',
    before: 'Rain',
    undone: 'Undone: Renamed “Rain” to “Rainfall”.',
  },
  {
    name: 'the BPM',
    edit: async (page) => {
      await card(page).getByLabel('BPM', { exact: true }).fill('128');
      await leave(page);
    },
    stored: (row) => row.bpm,
    after: '128',
    before: '100',
    undone: 'Undone: Changed BPM on “Rain”.',
  },
  {
    name: 'the key',
    edit: async (page) => {
      await card(page).getByLabel('Key', { exact: true }).fill('  A minor ');
      await leave(page);
    },
    stored: (row) => row.musical_key,
    after: 'A minor',
    before: null,
    undone: 'Undone: Changed Key on “Rain”.',
  },
  {
    name: 'the description',
    edit: async (page) => {
      await card(page).getByLabel('Description', { exact: true }).fill('Soft piano under rain');
      await leave(page);
    },
    stored: (row) => row.description,
    after: 'Soft piano under rain',
    before: null,
    undone: 'Undone: Changed Description on “Rain”.',
  },
  {
    name: 'the catalogue number',
    edit: async (page) => {
      await card(page).locator('.card-number-button').click();
      await card(page).getByLabel('Catalog number').fill('PQ77');
      await page.keyboard.press('Enter');
    },
    stored: (row) => row.catalog_no,
    after: 'PQ77',
    before: 'PQ1',
    undone: 'Undone: Changed the catalog number on “Rain”.',
  },
  {
    name: 'the date, as a month',
    edit: async (page) => {
      await card(page).locator('.kit-date').click();
      await page.getByLabel('Type a date').fill('3/2024');
      await page.keyboard.press('Enter');
    },
    stored: (row) => `${row.catalog_date} ${row.catalog_date_precision}`,
    after: '2024-03-01 month',
    before: 'null null',
    undone: 'Undone: Changed the date on “Rain”.',
  },
  {
    name: 'a genre picked',
    edit: async (page) => {
      await card(page).locator('[data-vocabulary="genre"]').getByRole('button', { name: 'Add genre' }).click();
      await page.getByLabel('Add genre from the library').fill('blues');
      await page.keyboard.press('Enter');
      await leave(page);
    },
    stored: (row) => row.genre,
    after: 'Jazz, Blues',
    before: 'Jazz',
    undone: 'Undone: Changed Genre on “Rain”.',
  },
  {
    name: 'the own tags',
    edit: async (page) => {
      await card(page).getByLabel('Tags — your own, comma separated').fill('Piano, night drive, piano');
      await leave(page);
    },
    stored: async (_row, page) => (await select(page, "SELECT t.name FROM track_tags tt JOIN tags t ON t.id = tt.tag_id WHERE tt.track_id = 't1' ORDER BY t.name")).map((tag) => tag.name).join(', '),
    after: 'night drive, piano',
    before: '',
    undone: 'Undone: Changed Tags on “Rain”.',
  },
];

async function nameOnP1(page: Page): Promise<unknown> {
  const rows = await select(page, "SELECT name_on_platform FROM track_platform_status WHERE track_id = 't1' AND platform_id = 'p1'");
  return rows[0]?.name_on_platform ?? null;
}

/** Presses the keys with no field focused and answers the flash's text once it tells what happened. */
async function history(page: Page, keys: string, told: RegExp): Promise<string> {
  await page.locator('.pq-view-title').click();
  await page.keyboard.press(keys);
  await expect.poll(async () => (await flash(page).textContent()) ?? '').toMatch(told);
  return (await flash(page).textContent()) ?? '';
}

/** Focuses the element and leaves it again by Tab, typing nothing. */
async function passThrough(page: Page, open: () => Promise<void>): Promise<void> {
  await open();
  await page.keyboard.press('Tab');
}

const nameInput = (page: Page) => card(page).locator('[data-platform="p1"] .card-name-input');
const todoText = (page: Page) => card(page).locator('.work-todos .work-todo-text textarea');
const fixRow = (page: Page) => card(page).locator('.work-fixes .work-row');
const fixText = (page: Page) => fixRow(page).locator('.work-todo-text');

/** Opens a zone of the card; a catalogue track's work sections start closed. */
async function openZone(page: Page, zone: string): Promise<void> {
  const toggle = card(page).locator(`.kit-zone[data-zone="${zone}"] .kit-zone-toggle`);
  if ((await toggle.getAttribute('aria-expanded')) !== 'true') await toggle.click();
}

/** A fix note saves its time and text together once the focus leaves the note. */
async function leaveNote(page: Page): Promise<void> {
  await page.locator('.pq-view-title').click();
}

/** Goes into a fix note's text, which opens its time too, and out of the note, typing nothing. */
async function passThroughNote(page: Page): Promise<void> {
  await fixText(page).focus();
  await leaveNote(page);
}

const fixSeed = "INSERT INTO track_fixes (id, track_id, at_sec, text) VALUES ('f1', 't1', 72, 'Click')";
const fixStored = async (page: Page, column: string) => (await select(page, `SELECT ${column} AS value FROM track_fixes WHERE id = 'f1'`))[0]?.value;

interface ShownCase {
  name: string;
  /** Rows the case starts from, beyond the common seed. */
  seed?: string[];
  /** The edit, or the restore, made as a user makes it. */
  change(page: Page): Promise<void>;
  stored(page: Page): Promise<unknown>;
  shown(page: Page): Promise<unknown>;
  /** Goes into the field and out again without typing; absent where the field has no text to type. */
  touch?(page: Page): Promise<void>;
  before: [stored: unknown, shown: unknown];
  after: [stored: unknown, shown: unknown];
}

const editNamesOn = (page: Page) => card(page).getByRole('switch', { name: 'Edit names' }).check();

const shownCases: ShownCase[] = [
  {
    name: 'the title',
    change: editors[0].edit,
    stored: async (page) => (await trackRow(page)).title,
    shown: (page) => card(page).locator('.card-title-button').textContent(),
    touch: (page) => passThrough(page, () => card(page).locator('.card-title-button').click()),
    before: ['Rain', 'Rain'],
    after: ['Rainfall', 'Rainfall'],
  },
  {
    name: 'the catalogue number',
    change: editors[4].edit,
    stored: async (page) => (await trackRow(page)).catalog_no,
    shown: (page) => card(page).locator('.card-number-button').textContent(),
    touch: (page) => passThrough(page, () => card(page).locator('.card-number-button').click()),
    before: ['PQ1', 'PQ1'],
    after: ['PQ77', 'PQ77'],
  },
  {
    name: 'the BPM',
    change: editors[1].edit,
    stored: async (page) => (await trackRow(page)).bpm,
    shown: (page) => card(page).getByLabel('BPM', { exact: true }).inputValue(),
    touch: (page) => passThrough(page, () => card(page).getByLabel('BPM', { exact: true }).focus()),
    before: ['100', '100'],
    after: ['128', '128'],
  },
  {
    name: 'the ISRC',
    change: async (page) => {
      await card(page).getByLabel('ISRC', { exact: true }).fill('USRC17607839');
      await leave(page);
    },
    stored: async (page) => (await trackRow(page)).isrc,
    shown: (page) => card(page).getByLabel('ISRC', { exact: true }).inputValue(),
    touch: (page) => passThrough(page, () => card(page).getByLabel('ISRC', { exact: true }).focus()),
    before: [null, ''],
    after: ['USRC17607839', 'USRC17607839'],
  },
  {
    name: 'the description',
    change: editors[3].edit,
    stored: async (page) => (await trackRow(page)).description,
    shown: (page) => card(page).getByLabel('Description', { exact: true }).inputValue(),
    touch: (page) => passThrough(page, () => card(page).getByLabel('Description', { exact: true }).focus()),
    before: [null, ''],
    after: ['Soft piano under rain', 'Soft piano under rain'],
  },
  {
    name: 'the own tags',
    change: editors[7].edit,
    stored: async (page) => editors[7].stored({}, page),
    shown: (page) => card(page).getByLabel('Tags — your own, comma separated').inputValue(),
    touch: (page) => passThrough(page, () => card(page).getByLabel('Tags — your own, comma separated').focus()),
    before: ['', ''],
    after: ['night drive, piano', 'night drive, piano'],
  },
  {
    name: 'a genre picked',
    change: editors[6].edit,
    stored: async (page) => (await trackRow(page)).genre,
    shown: (page) => card(page).locator('[data-vocabulary="genre"] .card-chip.is-on').allTextContents(),
    before: ['Jazz', ['Jazz']],
    after: ['Jazz, Blues', ['Jazz', 'Blues']],
  },
  {
    name: 'the date',
    change: editors[5].edit,
    stored: async (page) => (await trackRow(page)).catalog_date,
    shown: (page) => card(page).locator('.kit-date').textContent(),
    before: [null, 'Add date'],
    after: ['2024-03-01', 'March 2024'],
  },
  {
    name: 'the name on a platform',
    change: async (page) => {
      await editNamesOn(page);
      await card(page).locator('[data-platform="p1"]').getByRole('button', { name: '+ different name' }).click();
      await nameInput(page).fill('Neon Skyline (AJ cut)');
      await leave(page);
    },
    stored: nameOnP1,
    shown: async (page) => ((await nameInput(page).count()) > 0 ? nameInput(page).inputValue() : ''),
    touch: async (page) => {
      if ((await nameInput(page).count()) > 0) await passThrough(page, () => nameInput(page).focus());
    },
    before: [null, ''],
    after: ['Neon Skyline (AJ cut)', 'Neon Skyline (AJ cut)'],
  },
  {
    name: 'a past title restored',
    seed: ["INSERT INTO track_title_history (id, track_id, platform_id, old_title) VALUES ('h2', 't1', NULL, 'Drizzle')"],
    change: async (page) => {
      await card(page).getByRole('button', { name: '1 past title' }).click();
      await card(page).getByRole('button', { name: 'Restore this title' }).click();
    },
    stored: async (page) => (await trackRow(page)).title,
    shown: (page) => card(page).locator('.card-title-button').textContent(),
    touch: (page) => passThrough(page, () => card(page).locator('.card-title-button').click()),
    before: ['Rain', 'Rain'],
    after: ['Drizzle', 'Drizzle'],
  },
  {
    name: 'a to-do item',
    seed: ["INSERT INTO track_todos (id, track_id, text, sort_order) VALUES ('d1', 't1', 'Bass', 1)"],
    change: async (page) => {
      await openZone(page, 'work-todo');
      await todoText(page).fill('Bass louder');
      await leave(page);
    },
    stored: async (page) => (await select(page, "SELECT text FROM track_todos WHERE id = 'd1'"))[0]?.text,
    shown: (page) => todoText(page).inputValue(),
    touch: (page) => passThrough(page, () => todoText(page).focus()),
    before: ['Bass', 'Bass'],
    after: ['Bass louder', 'Bass louder'],
  },
  {
    name: 'a fix note’s text',
    seed: [fixSeed],
    change: async (page) => {
      await openZone(page, 'work-fix');
      await fixText(page).fill('Click at the drop');
      await leaveNote(page);
    },
    stored: (page) => fixStored(page, 'text'),
    shown: (page) => fixText(page).inputValue(),
    touch: (page) => passThroughNote(page),
    before: ['Click', 'Click'],
    after: ['Click at the drop', 'Click at the drop'],
  },
  {
    name: 'a fix note’s time',
    seed: [fixSeed],
    change: async (page) => {
      await openZone(page, 'work-fix');
      await fixText(page).focus();
      await fixRow(page).locator('.work-fix-time').fill('1.30');
      await leaveNote(page);
    },
    stored: (page) => fixStored(page, 'at_sec'),
    shown: (page) => fixRow(page).locator('.work-fix-play').textContent(),
    touch: (page) => passThroughNote(page),
    before: [72, '1:12'],
    after: [90, '1:30'],
  },
];

describe('the track card', () => {
  it.each(editors.map((editor) => [editor.name, editor] as const))('saves %s, keeps it over a reload and undoes it as one step', async (_name, editor) => {
    const page = await mainWindow();
    await editor.edit(page);
    await expect.poll(async () => editor.stored(await trackRow(page), page)).toEqual(editor.after);
    await expect.poll(async () => (await trackRow(page)).touched_at).not.toBe('2020-01-01 00:00:00');
    expect(await undo(page)).toBe(editor.undone);
    await expect.poll(async () => editor.stored(await trackRow(page), page)).toEqual(editor.before);
    await page.keyboard.press('Control+Shift+z');
    await expect.poll(async () => editor.stored(await trackRow(page), page)).toEqual(editor.after);
    await openCard(page);
    expect(await editor.stored(await trackRow(page), page)).toEqual(editor.after);
  });

  it.each(shownCases.map((field) => [field.name, field] as const))(
    'shows what is stored in %s after undo and redo, and going through it untouched writes nothing',
    async (_name, field) => {
      const page = await mainWindow();
      if (field.seed) {
        await sql(page, ...field.seed);
        await openCard(page);
      }
      const settled = async ([stored, shown]: [unknown, unknown]) => {
        await expect.poll(() => field.stored(page)).toEqual(stored);
        await expect.poll(() => field.shown(page)).toEqual(shown);
      };
      await settled(field.before);
      await field.change(page);
      await settled(field.after);
      await history(page, 'Control+z', /^Undone: /);
      await settled(field.before);
      // Had leaving the field saved what it showed, that save would be a new step and nothing would be left to redo.
      await field.touch?.(page);
      expect(await history(page, 'Control+Shift+z', /^(Redone: |Nothing to redo)/)).toMatch(/^Redone: /);
      await settled(field.after);
      await field.touch?.(page);
      await history(page, 'Control+z', /^Undone: /);
      await settled(field.before);
    },
  );

  it.each([
    ['an emptied title', async (page: Page) => {
      await card(page).locator('.card-title-button').click();
      await card(page).getByLabel('Track title').fill('   ');
      await page.keyboard.press('Enter');
      await expect.poll(() => card(page).locator('.card-title-button').textContent()).toBe('Rain');
    }],
    ['an unchanged BPM', async (page: Page) => {
      await card(page).getByLabel('BPM', { exact: true }).fill('100');
      await leave(page);
    }],
  ])('saves nothing for %s: no step, no touched time', async (_name, edit) => {
    const page = await mainWindow();
    await edit(page);
    await page.waitForTimeout(400);
    const row = await trackRow(page);
    expect([row.title, row.bpm, row.touched_at, row.updated_at]).toEqual(['Rain', '100', '2020-01-01 00:00:00', '2020-01-01 00:00:00']);
    expect(await undo(page)).toBe('Nothing to undo.');
  });

  it('drops letters typed into BPM and refuses a 25th character of the key', async () => {
    const page = await mainWindow();
    const bpm = card(page).getByLabel('BPM', { exact: true });
    await bpm.fill('');
    await bpm.pressSequentially('1a2b-0x99999');
    expect(await bpm.inputValue()).toBe('12-0999');
    const key = card(page).getByLabel('Key', { exact: true });
    await key.pressSequentially('x'.repeat(25));
    expect(await key.inputValue()).toBe('x'.repeat(24));
  });

  it('sets a status with a quiet step whose undo brings back the status and the touched time; the same status pushes none', async () => {
    const page = await mainWindow();
    const row = card(page).locator('[data-platform="p1"]');
    await row.getByRole('button', { name: 'AudioJungle: Review' }).click();
    await expect.poll(async () => (await select(page, "SELECT status FROM track_platform_status WHERE track_id = 't1' AND platform_id = 'p1'"))[0].status).toBe('uploaded');
    expect((await trackRow(page)).touched_at).not.toBe('2020-01-01 00:00:00');
    expect(await page.locator('.undo-card').count()).toBe(0);
    expect(await undo(page)).toMatch(/^Undone: Set Live on AudioJungle for “Rain”/);
    await expect.poll(async () => (await select(page, "SELECT status FROM track_platform_status WHERE track_id = 't1' AND platform_id = 'p1'"))[0].status).toBe('pending');
    expect((await trackRow(page)).touched_at).toBe('2020-01-01 00:00:00');

    // Right-click opens the picker; the status it already has writes the cell and pushes nothing.
    await card(page).locator('[data-platform="p2"]').getByRole('button', { name: 'Pond5: Not marked' }).click({ button: 'right' });
    await page.getByRole('menuitemradio', { name: 'Not marked' }).click();
    await expect.poll(async () => (await select(page, "SELECT status FROM track_platform_status WHERE track_id = 't1' AND platform_id = 'p2'")).length).toBe(1);
    expect((await trackRow(page)).touched_at).toBe('2020-01-01 00:00:00');
    expect(await undo(page)).toBe('Nothing to undo.');
  });

  it('keeps a title changed on another connection when the BPM is edited after it', async () => {
    const page = await mainWindow();
    await sql(page, "UPDATE tracks SET title = 'Renamed elsewhere' WHERE id = 't1'");
    await card(page).getByLabel('BPM', { exact: true }).fill('90');
    await leave(page);
    await expect.poll(async () => (await trackRow(page)).bpm).toBe('90');
    expect((await trackRow(page)).title).toBe('Renamed elsewhere');
  });

  it('reads the track again when the window finds it in progress: no Distribution; of the zones only Files open, with the work sections', async () => {
    const page = await mainWindow();
    await sql(page, "UPDATE tracks SET stage = 'in_progress', catalog_no = NULL WHERE id = 't1'");
    // A save makes the window read the catalogue again, and the card sees the new stage.
    await card(page).getByLabel('BPM', { exact: true }).fill('90');
    await leave(page);
    await card(page).locator('.card-stage').waitFor();
    // The work sections load on their own; in progress they come open.
    await card(page).locator('.kit-zone[data-zone="work-fix"]').waitFor();
    const zones = await card(page).locator('.kit-zone').evaluateAll((sections) => sections.map((section) => [section.getAttribute('data-zone'), section.classList.contains('is-open')]));
    expect(zones.find(([zone]) => zone === 'distribution')).toBeUndefined();
    expect(zones.filter(([, open]) => open).map(([zone]) => zone)).toEqual(['work-todo', 'work-fix', 'files']);
    expect(await card(page).locator('.card-number').count()).toBe(0);
    // Another stage's chip moves the track there on the board.
    const chips = card(page).locator('.card-stage-chip');
    await expect.poll(() => chips.count(), { timeout: 15_000 }).toBeGreaterThan(1);
    const [wanted] = await select(page, 'SELECT id FROM wip_stages ORDER BY sort_order LIMIT 1 OFFSET 1');
    await chips.nth(1).click();
    await expect.poll(async () => (await trackRow(page)).wip_stage_id).toBe(wanted.id);
    await expect.poll(() => chips.nth(1).getAttribute('aria-pressed')).toBe('true');
  });

  it('deletes the track from its card after asking; one undo brings it back', async () => {
    const page = await mainWindow();
    await card(page).getByRole('button', { name: 'Delete track' }).click();
    await page.getByRole('alertdialog', { name: 'Delete “Rain”' }).getByRole('button', { name: 'Delete' }).click();
    await expect.poll(async () => (await select(page, "SELECT id FROM tracks WHERE id = 't1'")).length).toBe(0);
    await page.locator('.track-card[data-track="t1"]').waitFor({ state: 'detached' });
    expect(await undo(page)).toContain('Deleted 1 track');
    await expect.poll(async () => (await trackRow(page))?.title).toBe('Rain');
    expect(await select(page, "SELECT status FROM track_platform_status WHERE track_id = 't1'")).toEqual([{ status: 'pending' }]);
  });

  it('finds the tracks of a genre from its chip, and marks the Library search’s matches in the card', async () => {
    const page = await mainWindow();
    await sql(page, "UPDATE tracks SET bpm = '128', isrc = 'USRC17607839' WHERE id = 't1'", "INSERT INTO tracks (id, title, list_id, stage, genre) VALUES ('t2', 'Storm', 'stocks', 'catalog', 'Rock')");
    await openCard(page);
    await card(page).locator('.card-chip.is-on', { hasText: 'Jazz' }).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Find tracks with this genre' }).click();
    await expect.poll(() => page.locator('.track-row').evaluateAll((rows) => rows.map((row) => row.getAttribute('data-track-id')))).toEqual(['t1']);
    await page.getByRole('button', { name: 'Clear all' }).click();
    await expect.poll(() => page.locator('.track-row').count()).toBe(2);

    const search = page.locator('input[type="search"]');
    const marked = () => card(page).locator('mark.search-match').allTextContents();
    await search.fill('rai');
    await expect.poll(marked).toEqual(['Rai']);
    await search.fill('jazz');
    await expect.poll(marked).toEqual(['Jazz']);
    await search.fill('PQ1');
    await expect.poll(marked).toEqual(['PQ1']);
    // Inside fields the overlay draws the marks while the field is not being typed in.
    await search.fill('7607');
    await expect.poll(marked).toEqual(['7607']);
    expect(await card(page).locator('.card-code-input').first().getAttribute('class')).toContain('is-overlaid');
    await card(page).locator('.card-code-input').first().focus();
    await expect.poll(() => card(page).locator('.card-code-input').first().getAttribute('class')).not.toContain('is-overlaid');
    await search.fill('');
    await expect.poll(marked).toEqual([]);
  });

  it('brings the first match into view only when it is out of view, and plays the reveal either way', async () => {
    const page = await mainWindow();
    await page.setViewportSize({ width: 1040, height: 640 });
    /** The card's scrolling ancestor, as the card finds it: its scroll top, or null without one. */
    const scrollTop = () =>
      card(page).evaluate((element) => {
        for (let at = element.parentElement; at; at = at.parentElement) {
          const overflow = getComputedStyle(at).overflowY;
          if ((overflow === 'auto' || overflow === 'scroll') && at.scrollHeight > at.clientHeight) return at.scrollTop;
        }
        return null;
      });
    const revealing = () => card(page).evaluate((element) => element.classList.contains('is-revealing'));
    const search = page.locator('input[type="search"]');

    // The title is in view at the top: the card stays where it is.
    await search.fill('rai');
    await expect.poll(revealing).toBe(true);
    expect(await scrollTop()).toBe(0);
    await expect.poll(revealing).toBe(false);

    // Scrolled to its end, the title is above the view: the card scrolls back to it.
    await search.fill('');
    await card(page).evaluate((element) => {
      for (let at = element.parentElement; at; at = at.parentElement) if (at.scrollHeight > at.clientHeight) at.scrollTop = at.scrollHeight;
    });
    const scrolledDown = await scrollTop();
    expect(scrolledDown).toBeGreaterThan(0);
    await search.fill('rain');
    await expect.poll(scrollTop).toBeLessThan(scrolledDown!);
    await expect.poll(revealing).toBe(true);

    // Cleared, the search leaves no mark and no highlight anywhere in the card.
    await search.fill('');
    const left = () =>
      card(page).evaluate((element) => [
        element.querySelectorAll('mark').length,
        ...['search-match', 'search-match-on-accent'].map((name) => [...(CSS.highlights.get(name) ?? [])].length),
      ]);
    await expect.poll(left).toEqual([0, 0, 0]);
  });

  it('copies from the row menu the tag line the card shows, without the words left out', async () => {
    const page = await mainWindow();
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    const box = card(page).getByLabel('Tags — your own, comma separated');
    await box.fill('piano, nightfall');
    await leave(page);
    await card(page).locator('.card-tagline-mirror').waitFor();
    await sql(page, "INSERT INTO track_attributes (track_id, list_id, value) VALUES ('t1', 'tags.off', 'jazz')");
    try {
      await page.locator('.track-row[data-track-id="t1"]').click({ button: 'right' });
      await page.getByRole('menuitem', { name: 'Copy' }).click();
      await page.getByRole('menuitem', { name: 'All tags' }).click();
      await flash(page).filter({ hasText: 'All tags copied' }).waitFor();
      expect(await page.evaluate(() => navigator.clipboard.readText())).toBe('nightfall, piano');
    } finally {
      // The next cases seed the same track: the word left out must not stay behind.
      await sql(page, "DELETE FROM track_attributes WHERE list_id = 'tags.off'");
    }
  });

  it('lights the vocab twin of a repeated tag under the pointer', async () => {
    const page = await mainWindow();
    const box = card(page).getByLabel('Tags — your own, comma separated');
    await box.fill('piano, jazz');
    const twinLit = () => card(page).locator('.card-tagword.is-twin').allTextContents();
    await page.mouse.move(5, 5);
    await box.evaluate((area: HTMLTextAreaElement) => area.blur());
    await expect.poll(() => card(page).locator('.card-tagline-mirror mark').allTextContents()).toEqual(['jazz']);
    expect(await twinLit()).toEqual([]);
    // The line is drawn again when the blur's save lands: the mark is measured once it is on screen.
    const marked = card(page).locator('.card-tagline-mirror mark');
    await marked.waitFor({ state: 'visible' });
    const mark = (await marked.boundingBox())!;
    await page.mouse.move(mark.x + mark.width / 2, mark.y + mark.height / 2);
    await expect.poll(twinLit).toEqual(['jazz']);
    await page.mouse.move(5, 5);
    await expect.poll(twinLit).toEqual([]);
  });

  it('lights the vocab twin of the word at the caret, as the caret moves by keys', async () => {
    const page = await mainWindow();
    const box = card(page).getByLabel('Tags — your own, comma separated');
    await box.fill('piano, jazz');
    const twinLit = () => card(page).locator('.card-tagword.is-twin').allTextContents();
    await page.mouse.move(5, 5);
    await box.focus();
    await page.keyboard.press('End');
    await expect.poll(twinLit).toEqual(['jazz']);
    // Into "piano", which is no vocab word: nothing lit.
    for (let step = 0; step < 7; step += 1) await page.keyboard.press('ArrowLeft');
    await expect.poll(twinLit).toEqual([]);
    await page.keyboard.press('End');
    await expect.poll(twinLit).toEqual(['jazz']);
    await box.evaluate((area: HTMLTextAreaElement) => area.blur());
    await expect.poll(twinLit).toEqual([]);
  });

  it('marks the search in the tag line while it is not being typed in', async () => {
    const page = await mainWindow();
    const box = card(page).getByLabel('Tags — your own, comma separated');
    await box.fill('piano, nightfall');
    await box.evaluate((area: HTMLTextAreaElement) => area.blur());
    const search = page.locator('input[type="search"]');
    const inLine = () => card(page).locator('.card-tagline-mirror mark.search-match').allTextContents();
    await search.fill('night');
    await expect.poll(inLine).toEqual(['night']);
    await box.focus();
    await expect.poll(inLine).toEqual([]);
    await box.evaluate((area: HTMLTextAreaElement) => area.blur());
    await expect.poll(inLine).toEqual(['night']);
    await search.fill('');
    await expect.poll(inLine).toEqual([]);
  });

  it('copies a check’s value from its row menu, clears it as one step that undo takes back, and offers neither on an empty row', async () => {
    const page = await mainWindow();
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    const checked = async () => (await select(page, "SELECT value FROM track_attributes WHERE track_id = 't1' AND list_id = 'mastered'")).map((row) => row.value);
    await page.evaluate(() => localStorage.setItem('pq.trackChecks', JSON.stringify([{ id: 'mastered', name: 'Mastered', enabled: true, order: 0 }])));
    await sql(page, "INSERT INTO track_attributes (track_id, list_id, value) VALUES ('t1', 'mastered', '1')");
    try {
      await openCard(page);
      const row = card(page).locator('.kit-field-row', { hasText: 'Mastered' });
      const box = row.getByRole('checkbox');
      // A menu opened while the freshly opened card still settles can close again: open it until it stays.
      const rowMenu = async (item: string) => {
        const entry = page.getByRole('menuitem', { name: item });
        await expect
          .poll(async () => {
            if ((await entry.count()) === 0) await row.click({ button: 'right' });
            return entry.count();
          })
          .toBe(1);
        return entry;
      };
      await expect.poll(() => box.isChecked()).toBe(true);
      await (await rowMenu('Copy value')).click();
      await flash(page).filter({ hasText: 'copied' }).waitFor();
      expect(await page.evaluate(() => navigator.clipboard.readText())).toBe('Done');

      await (await rowMenu('Clear field')).click();
      await flash(page).filter({ hasText: 'Mastered cleared — it’s back under “+ Mastered”' }).waitFor();
      await expect.poll(checked).toEqual([]);
      await expect.poll(() => box.isChecked()).toBe(false);
      expect((await trackRow(page)).touched_at).not.toBe('2020-01-01 00:00:00');
      for (const item of ['Copy value', 'Clear field']) {
        const entry = await rowMenu(item);
        expect([await entry.isDisabled(), await entry.getAttribute('aria-description')]).toEqual([true, 'This field is empty.']);
        await page.keyboard.press('Escape');
      }

      expect(await history(page, 'Control+z', /^Undone: /)).toBe('Undone: Cleared Mastered on “Rain”.');
      await expect.poll(checked).toEqual(['1']);
      await expect.poll(() => box.isChecked()).toBe(true);
      expect((await trackRow(page)).touched_at).toBe('2020-01-01 00:00:00');
    } finally {
      await page.evaluate(() => localStorage.removeItem('pq.trackChecks'));
      await sql(page, "DELETE FROM app_state WHERE key = 'pq.trackChecks'", "DELETE FROM track_attributes WHERE list_id = 'mastered'");
    }
  });

  it('gives the focus back to the value picker’s "+" when Escape closes its search, and to the search when Escape leaves its list', async () => {
    const page = await mainWindow();
    const picker = card(page).locator('[data-vocabulary="genre"]');
    const plus = picker.getByRole('button', { name: 'Add genre' });
    const search = page.getByLabel('Add genre from the library');
    const focused = (locator: typeof plus) => locator.evaluate((element) => element === document.activeElement);
    await plus.click();
    await search.fill('b');
    await page.keyboard.press('ArrowDown');
    await expect.poll(() => picker.locator('.card-picker-option').first().evaluate((element) => element === document.activeElement)).toBe(true);
    await page.keyboard.press('Escape');
    await expect.poll(() => focused(search)).toBe(true);
    await page.keyboard.press('Escape');
    await expect.poll(() => search.count()).toBe(0);
    await expect.poll(() => focused(plus)).toBe(true);
    // Nothing was added, and the card stays open.
    expect((await trackRow(page)).genre).toBe('Jazz');
    expect(await card(page).count()).toBe(1);
  });

  it('gives a catalogue track without work items no work block, and one with a to-do only its closed To-do zone, whose text shows once opened', async () => {
    const page = await mainWindow();
    const shown = () =>
      card(page).evaluate((element) => ({
        zones: [...element.querySelectorAll('.kit-zone')].filter((zone) => zone.getAttribute('data-zone')?.startsWith('work-')).map((zone) => [zone.getAttribute('data-zone'), zone.classList.contains('is-open')]),
        // A block that takes no height still takes the gap between blocks and plays the entry animation.
        emptyBlocks: [...element.querySelectorAll('.card-block')].filter((block) => getComputedStyle(block).display !== 'none' && block.getBoundingClientRect().height === 0).length,
      }));
    await card(page).locator('.kit-zone[data-zone="distribution"]').waitFor();
    await expect.poll(shown).toEqual({ zones: [], emptyBlocks: 0 });
    await sql(page, "INSERT INTO track_todos (id, track_id, text, sort_order) VALUES ('d1', 't1', 'Bass', 1)");
    await openCard(page);
    await expect.poll(shown).toEqual({ zones: [['work-todo', false]], emptyBlocks: 0 });
    // Measured while its zone was closed, the item's box must grow to its text once the zone opens.
    await openZone(page, 'work-todo');
    const box = () => todoText(page).evaluate((area) => [area.clientHeight > 0, area.scrollHeight <= area.clientHeight]);
    await expect.poll(box).toEqual([true, true]);
    expect(await todoText(page).inputValue()).toBe('Bass');
  });

  it('starts the date picker’s weeks on Monday in Russian', async () => {
    const page = await mainWindow();
    await page.evaluate(() => localStorage.setItem('pq.lang', 'ru'));
    try {
      await openCard(page);
      await card(page).locator('.kit-date').click();
      expect(await page.locator('.kit-date-weekday').allTextContents()).toEqual(['пн', 'вт', 'ср', 'чт', 'пт', 'сб', 'вс']);
    } finally {
      await page.evaluate(() => localStorage.removeItem('pq.lang'));
    }
  });
});
