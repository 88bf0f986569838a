// The Backups tab and the catalogue-open failure screen in the desktop
// shell: drawn inside the real program's web view at the main window's two
// sizes, and the failure screen's details copied to the X clipboard.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { pageBundle, showBundle } from './support/pageBundle';
import { clipboardText } from './support/x11Clipboard';

let app: DesktopApp;
let work = '';

beforeAll(async () => {
  work = mkdtempSync(join(tmpdir(), 'quillmar-backups-desktop-'));
  const [bundle, started] = await Promise.all([
    pageBundle(join(import.meta.dirname, '../e2e/viewsPage/views.tsx'), join(work, 'views')),
    startDesktopApp(),
  ]);
  app = started;
  await showBundle(app.main, bundle);
  await until('the Backups tab', () => app.main.execute<boolean>(`return !!document.querySelector('[data-views-ready] .backups-block');`), 15000);
}, 180_000);

afterAll(async () => {
  await app?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

describe('the backups views in the desktop shell', () => {
  it('draws the Backups tab at the window’s two sizes', async () => {
    await saveScreenshot(app.main, 'backups-tab-1440x900');
    await app.main.setWindowRect({ width: 1040, height: 640 });
    await until('the smaller window', () => app.main.execute<boolean>('return window.innerWidth <= 1040;'), 5000);
    await saveScreenshot(app.main, 'backups-tab-1040x640');
    await app.main.setWindowRect({ width: 1440, height: 900 });
  });

  it('copies the failure screen’s details where other programs read them', async () => {
    await app.main.execute(`window.showOpenFailure('file is not a database');`);
    await until('the failure screen', () => app.main.execute<boolean>(`return !!document.querySelector('.open-failure-card');`), 5000);
    await app.main.execute(`[...document.querySelectorAll('button')].find((button) => button.textContent === 'Details').click();`);
    await saveScreenshot(app.main, 'open-failure-1440x900');
    await app.main.execute(`[...document.querySelectorAll('button')].find((button) => button.textContent === 'Copy details').click();`);
    await until('the copy', () => app.main.execute<boolean>(`return [...document.querySelectorAll('button')].some((button) => button.textContent === 'Copied ✓');`), 20000);
    const copied = clipboardText(app.driver.display, work);
    expect(copied).toMatch(/^quillmar \S+ \(/);
    expect(copied).toContain('problem: the catalog file wouldn’t open\nerror: file is not a database\ndata folder: ');
    expect(copied).toContain('backups available: ');
  });
});
