// The import window against the real host: a spreadsheet the test writes is
// picked through the open dialog, mapped, imported into the catalogue, and
// the one undo step takes it out again.
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { select } from './support/catalogSql';
import { importSuite, openImport, seedForImport as seed, SHOTS as shots, writeSheet as writeSheetAt } from './support/importing';

const sheetRows = [
  ['Title', 'BPM', 'Pond5', 'Genre'],
  ['Rain', '90', 'live', 'Ambient'],
  ['Morning Fog', '100', 'review', 'Ambient'],
  ['Night Drive', '120', 'live', 'Synthwave'],
  ['Glass', '80', '', 'Piano'],
];

describe.each(['xlsx', 'xls', 'ods', 'csv'] as const)('the import window with a %s file', (kind) => {
  // A host whose open dialog answers a file of this kind.
  const { mainWindow, picked } = importSuite('quillmar-import-', `tracks.${kind}`);
  const writeSheet = (rows: string[][]) => writeSheetAt(picked, rows);

  it('imports the sheet into the list, skipping the track it already has, and one undo removes it', async () => {
    const page = await mainWindow();
    await seed(page);
    writeSheet(sheetRows);
    await openImport(page);
    expect(await page.locator('.ic-bar-main').textContent()).toContain('3 new tracks go');
    expect(await page.locator('.ic-bar-line', { hasText: 'already in your catalog' }).textContent()).toContain('1 track already in your catalog is skipped.');
    expect(await page.locator('.ic-head-name').allTextContents()).toEqual(['Title', 'BPM', 'Pond5', 'Genre']);
    expect(await page.locator('.ic-table tbody tr').count()).toBe(4);
    expect(await page.locator('.ic-import').textContent()).toBe('Import 3 tracks');
    await page.screenshot({ path: join(shots, `import-${kind}-1440.png`) });

    // Escape closes the open popover first, and the window stays.
    await page.setViewportSize({ width: 1040, height: 640 });
    await page.locator('.ic-head-button').nth(1).click();
    expect(await page.locator('.ic-popover .ic-pop-title').textContent()).toBe('Where BPM goes');
    await page.screenshot({ path: join(shots, `import-${kind}-1040-popover.png`) });
    await page.keyboard.press('Escape');
    expect(await page.locator('.ic-popover').count()).toBe(0);
    expect(await page.locator('.ic-window').count()).toBe(1);

    await page.locator('.ic-import').click();
    await page.locator('.ic-window').waitFor({ state: 'detached' });
    await page.locator('.undo-card').waitFor();
    expect(await page.locator('.undo-card-message').textContent()).toBe('3 imported, 1 skipped');

    const tracks = await select(page, "SELECT title, bpm, list_id FROM tracks ORDER BY title");
    expect(tracks.map((track) => [track.title, track.list_id])).toEqual([
      ['Glass', 'stocks'],
      ['Morning Fog', 'stocks'],
      ['Night Drive', 'stocks'],
      ['Rain', 'stocks'],
    ]);
    const statuses = await select(page, "SELECT t.title, s.status FROM track_platform_status s JOIN tracks t ON t.id = s.track_id WHERE s.platform_id = 'p5' ORDER BY t.title");
    expect(statuses.map((row) => [row.title, row.status])).toEqual([
      ['Glass', 'not_marked'],
      ['Morning Fog', 'pending'],
      ['Night Drive', 'uploaded'],
    ]);

    await page.locator('.undo-card-button').click();
    await expect.poll(async () => (await select(page, 'SELECT title FROM tracks')).map((row) => row.title)).toEqual(['Rain']);
  });
  it('lets a second column take Title and gives it back, both columns restored', async () => {
    const page = await mainWindow();
    await seed(page);
    writeSheet([
      ['Title', 'Working name', 'Pond5'],
      ['Dawn', 'dawn v2', 'live'],
      ['Dusk', 'dusk v1', 'live'],
    ]);
    await openImport(page);
    const phrases = () => page.locator('.ic-phrase').allTextContents();
    const before = await phrases();

    await page.locator('.ic-head-button').nth(1).click();
    await page.locator('.ic-popover .ic-search').fill('Title');
    await page.locator('.ic-popover .ic-option', { hasText: 'taken by Title' }).click();
    expect(await page.locator('.ic-take p').textContent()).toContain('Title goes to Title now. Take it?');
    await page.locator('.ic-take .kit-button.is-accent').click();

    // The first column is skipped, needs a look and says who took its field.
    expect((await phrases())[0].trim()).toBe('Skipped');
    expect(await page.locator('.ic-col-head').nth(0).getAttribute('class')).toContain('is-look');
    await page.locator('.ic-head-button').nth(0).click();
    expect(await page.locator('.ic-pop-reason').textContent()).toBe('Was Title. Working name took it.');
    await page.screenshot({ path: join(shots, `import-${kind}-1440-displaced.png`) });
    await page.locator('.ic-popover .ic-option', { hasText: 'Give Title back' }).click();
    expect(await phrases()).toEqual(before);
  });
  it.runIf(kind === 'xlsx')('offers the row choice when a title merged across the first row is taken for the column names', async () => {
    const page = await mainWindow();
    await seed(page);
    writeSheetAt(
      picked,
      [
        ['Catalogue 2024', '', ''],
        ['Title', 'BPM', 'Genre'],
        ['Dawn', '90', 'Ambient'],
        ['Dusk', '100', 'Piano'],
      ],
      [{ s: { r: 0, c: 0 }, e: { r: 0, c: 2 } }],
    );
    await openImport(page);
    const status = page.locator('.ic-status');
    expect(await status.locator('.ic-blocker').textContent()).toBe('No column goes to Title. Every track needs a title.');
    await status.getByRole('button', { name: 'Change the row' }).click();
    await page.getByRole('group', { name: 'Row with the column names' }).getByRole('button', { name: 'Row 2' }).click();
    await expect.poll(() => page.locator('.ic-head-name').allTextContents()).toEqual(['Title', 'BPM', 'Genre']);
    expect(await status.locator('.ic-blocker').count()).toBe(0);
    expect(await page.locator('.ic-import').textContent()).toBe('Import 2 tracks');
  });
  it.runIf(kind === 'csv')('brings guarded cells back without their apostrophes', async () => {
    const page = await mainWindow();
    await seed(page);
    writeSheet([
      ['Title', 'Notes'],
      ["'=Equals", "'+1 take"],
      ["'-Minus", "'@home"],
    ]);
    await openImport(page);
    await page.locator('.ic-import').click();
    await page.locator('.ic-window').waitFor({ state: 'detached' });
    await page.locator('.undo-card').waitFor();
    const tracks = await select(page, "SELECT title, notes FROM tracks WHERE id <> 't1' ORDER BY title");
    expect(tracks.map((track) => [track.title, track.notes])).toEqual([
      ['-Minus', '@home'],
      ['=Equals', '+1 take'],
    ]);
  });
});
