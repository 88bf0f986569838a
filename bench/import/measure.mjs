// Drives the import benchmark: a host in browser mode whose open dialog
// answers the workbook, the import window in headless Chromium, the time
// from pressing Import to the undo card, and from pressing Undo to an empty
// catalogue.
//   usage: node measure.mjs QUILLMAR_BINARY WORKBOOK WORK_DIR
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { launchChromium } from '../common/chromium.mjs';
import { freshHome, startHost } from '../common/host.mjs';

const [binary, workbook, work] = process.argv.slice(2);
if (!binary || !workbook || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORKBOOK WORK_DIR');
const { PLATFORMS } = createRequire(import.meta.url)('./platforms.cjs');
const DB = 'sqlite:pemdro-tracks.db';

const home = freshHome(join(work, 'home'));
const host = await startHost(binary, { home, env: { QUILLMAR_TEST_DIALOG_PATH: workbook } });
const browser = await launchChromium();
try {
  await host.call('usage_set_consent', { on: false, installId: null });
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.addInitScript(() => {
    localStorage.setItem('pq.setupSkipped', '1');
    localStorage.setItem('pq.hints', 'off');
    localStorage.setItem('pq.importIntro', 'seen');
  });
  await page.goto(host.pageAddress());
  await page.locator('.pq-main[aria-busy="false"]').waitFor({ timeout: 60_000 });
  for (const [at, name] of PLATFORMS.entries()) {
    await host.call('plugin:sql|execute', {
      db: DB,
      query: 'INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES (?, ?, ?, ?, ?)',
      values: [`site${at}`, name, `S${at}`, at + 1, 'default-group'],
    });
  }
  await page.reload();
  await page.locator('.pq-main[aria-busy="false"]').waitFor({ timeout: 60_000 });

  const opening = performance.now();
  await page.locator('.pq-add').click();
  await page.locator('.kit-menu [role="menuitem"]', { hasText: 'Import a table…' }).click();
  await page.locator('.ic-import:not([disabled])').waitFor({ timeout: 120_000 });
  const readMs = performance.now() - opening;
  const label = await page.locator('.ic-import').textContent();

  const importing = performance.now();
  await page.locator('.ic-import').click();
  const telling = setInterval(async () => {
    const said = await page.locator('.ic-foot').textContent().catch(() => null);
    if (said) console.error(`  ${((performance.now() - importing) / 1000).toFixed(0)} s: ${said}`);
  }, 5000);
  await page.locator('.undo-card').waitFor({ timeout: 300_000 }).finally(() => clearInterval(telling));
  const importMs = performance.now() - importing;
  const count = async () => (await host.call('plugin:sql|select', { db: DB, query: 'SELECT COUNT(*) AS n FROM tracks', values: [] })).ok[0].n;
  const tracks = await count();

  const undoing = performance.now();
  await page.locator('.undo-card-button').click();
  while ((await count()) > 0) await new Promise((resolve) => setTimeout(resolve, 50));
  const undoMs = performance.now() - undoing;

  console.log(`workbook: ${workbook}`);
  console.log(`window open to Import ready (picker, reading, analysis): ${readMs.toFixed(0)} ms; button "${label}"`);
  console.log(`import to the undo card: ${importMs.toFixed(0)} ms, ${tracks} tracks written`);
  console.log(`undo to an empty catalogue: ${undoMs.toFixed(0)} ms`);
  console.log(`goal: import under 10 s (${importMs < 10_000 ? 'met' : 'missed'}), undo under 5 s (${undoMs < 5_000 ? 'met' : 'missed'})`);
} finally {
  await browser.close();
  await host.stop();
}
