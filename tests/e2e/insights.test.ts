// The Insights view against the real host: its figures and columns agree
// with the catalogue's own counts, a year opens its months, and unfiled
// tracks still count once the default list is gone.
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { select, sql } from './support/catalogSql';
import { hostSuite } from './support/hostSuite';
import { screenshotsAtBothSizes } from './support/viewsPage';

const suite = hostSuite('.pq-main[aria-busy="false"]', { usageDeclined: true });
let page: Page;
const thisYear = new Date().getFullYear();

beforeAll(async () => {
  page = await suite.seededWindow([]);
});

/** Tracks from 2019 to this year in two lists and none, some undated, some in progress. */
async function seed(): Promise<void> {
  const rows: string[] = [];
  const dates = ['2019-02-11', '2019-07-01', '2021-01-15', '2021-01-30', '2021-06-02', '2021-12-24', '2022-03-03', `${thisYear}-05-05`, `${thisYear - 1}-09-09`, null, null];
  const lists = ['stocks', 'beats', null];
  dates.forEach((date, at) => {
    const list = lists[at % 3];
    rows.push(`('t${at}', 'Track ${at}', ${list ? `'${list}'` : 'NULL'}, 'catalog', ${date ? `'${date}'` : 'NULL'})`);
  });
  rows.push("('w1', 'Sketch', 'stocks', 'in_progress', '2021-03-01')", "('w2', 'Sketch 2', NULL, 'in_progress', NULL)");
  await sql(
    page,
    'DELETE FROM tracks',
    "DELETE FROM lists WHERE id NOT IN ('stocks')",
    "INSERT INTO lists (id, name, sort_order, color) VALUES ('beats', 'Beats', 2, '#e66767')",
    'DELETE FROM platforms',
    "INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('p1', 'AudioJungle', 'AJ', 0, 'default-group'), ('p2', 'Artlist', 'AL', 1, 'default-group')",
    "INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p1', 0), ('beats', 'p2', 0)",
    `INSERT INTO tracks (id, title, list_id, stage, catalog_date) VALUES ${rows.join(', ')}`,
    "INSERT INTO track_platform_status (track_id, platform_id, status) VALUES ('t0', 'p1', 'uploaded'), ('t3', 'p1', 'uploaded'), ('t2', 'p1', 'uploaded'), ('t1', 'p2', 'pending')",
  );
}

async function openInsights(): Promise<void> {
  await page.reload();
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
  await page.locator('.pq-sidebar').getByRole('button', { name: 'Insights' }).click();
  await page.locator('.insights').waitFor();
}

const totals = () =>
  page.locator('.insights-chart .insights-column').evaluateAll((columns) => columns.map((column) => [column.getAttribute('data-key'), Number(column.querySelector('.insights-total')?.textContent || 0)]));

describe('the Insights view', () => {
  it('shows figures and columns equal to the catalogue’s counts, and a year opens its months', async () => {
    await seed();
    await openInsights();
    const figures = await page.locator('.insights-figure').evaluateAll((cards) => cards.map((card) => [card.querySelector('.insights-figure-label')?.textContent, Number(card.querySelector('.insights-figure-value')?.textContent)]));
    const count = async (where: string) => Number((await select<{ n: number }>(page, `SELECT COUNT(*) AS n FROM tracks WHERE ${where}`))[0].n);
    expect(figures).toEqual([
      ['In catalog', await count("stage = 'catalog'")],
      ['In progress', await count("stage = 'in_progress'")],
      [`Written in ${thisYear}`, await count(`stage = 'catalog' AND substr(catalog_date, 1, 4) = '${thisYear}'`)],
      [`Written in ${thisYear - 1}`, await count(`stage = 'catalog' AND substr(catalog_date, 1, 4) = '${thisYear - 1}'`)],
    ]);

    const byYear = await select<{ written: string; n: number }>(page, "SELECT substr(catalog_date, 1, 4) AS written, COUNT(*) AS n FROM tracks WHERE stage = 'catalog' AND catalog_date IS NOT NULL GROUP BY written");
    const expected = Array.from({ length: thisYear - 2019 + 1 }, (_, at) => {
      const year = String(2019 + at);
      return [year, Number(byYear.find((row) => row.written === year)?.n ?? 0)];
    });
    expect(await totals()).toEqual(expected);
    expect(await page.locator('.insights-axis').first().textContent()).toBe("'19");
    // The columns share the card's width: each capped, they had left a third of it empty.
    const spread = await page.locator('.insights-chart').evaluate((chart) => {
      const columns = [...chart.querySelectorAll('.insights-column')];
      return (columns.at(-1)!.getBoundingClientRect().right - columns[0].getBoundingClientRect().left) / chart.clientWidth;
    });
    expect(spread).toBeGreaterThan(0.95);
    await page.getByRole('button', { name: 'Undated · 2' }).waitFor();
    await screenshotsAtBothSizes(page, 'insights-years');
    await page.setViewportSize({ width: 1440, height: 900 });

    await page.locator('.insights-column[data-key="2021"]').click();
    expect(await page.locator('.insights-stepper-year').textContent()).toBe('2021');
    const byMonth = await select<{ month: string; n: number }>(page, "SELECT substr(catalog_date, 6, 2) AS month, COUNT(*) AS n FROM tracks WHERE stage = 'catalog' AND catalog_date LIKE '2021-%' GROUP BY month");
    expect(await totals()).toEqual(
      Array.from({ length: 12 }, (_, at) => [`2021-${String(at + 1).padStart(2, '0')}`, Number(byMonth.find((row) => Number(row.month) === at + 1)?.n ?? 0)]),
    );
    await page.getByRole('button', { name: 'Previous year' }).click();
    expect(await page.locator('.insights-stepper-year').textContent()).toBe('2020');
    await page.getByText('Nothing added in 2020.').waitFor();

    const coverage = await page.locator('.insights-coverage-row').evaluateAll((rows) => rows.map((row) => [row.getAttribute('data-platform'), row.querySelector('.insights-coverage-value')?.textContent]));
    // Stocks and the unfiled tracks count for AudioJungle; Beats and the unfiled ones for Artlist.
    expect(coverage).toEqual([
      ['p1', `3 / ${(await count("stage = 'catalog' AND (list_id = 'stocks' OR list_id IS NULL)"))}`],
      ['p2', `0 / ${(await count("stage = 'catalog' AND (list_id = 'beats' OR list_id IS NULL)"))}`],
    ]);
  });

  it('counts unfiled tracks under “Unfiled” once the list “stocks” is deleted', async () => {
    await seed();
    await sql(page, "UPDATE tracks SET list_id = 'beats' WHERE list_id = 'stocks'", "DELETE FROM list_platforms WHERE list_id = 'stocks'", "DELETE FROM lists WHERE id = 'stocks'");
    await openInsights();
    const legend = await page.locator('.insights-legend-item').allTextContents();
    expect(legend).toEqual(['Beats', 'Unfiled']);
    const unfiled = await select<{ n: number }>(page, "SELECT COUNT(*) AS n FROM tracks WHERE stage = 'catalog' AND list_id IS NULL AND catalog_date IS NOT NULL");
    const segments = await page.locator('.insights-segment[data-list="unfiled"]').evaluateAll((found) => found.map((segment) => Number(segment.style.flexGrow)));
    expect(segments.reduce((sum, n) => sum + n, 0)).toBe(Number(unfiled[0].n));
    expect(await page.locator('.insights-segment:not([data-list="beats"]):not([data-list="unfiled"])').count()).toBe(0);

    // Switched off in the legend, its tracks leave the totals and the undated count stays.
    const before = (await totals()).reduce((sum, [, n]) => sum + Number(n), 0);
    await page.locator('.insights-legend').getByRole('button', { name: 'Unfiled' }).click();
    const after = (await totals()).reduce((sum, [, n]) => sum + Number(n), 0);
    expect(before - after).toBe(Number(unfiled[0].n));
    await page.getByRole('button', { name: 'Undated · 2' }).waitFor();
  });
});
