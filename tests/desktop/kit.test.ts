// The shared kit in the desktop shell: its gallery drawn inside the real
// program's web view, a screenshot to look at, and a copy that other
// programs read back from the X clipboard.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { pageBundle, showBundle } from './support/pageBundle';
import { clipboardText } from './support/x11Clipboard';

const repository = join(import.meta.dirname, '../..');
let app: DesktopApp;
let work = '';

beforeAll(async () => {
  work = mkdtempSync(join(tmpdir(), 'quillmar-kit-'));
  const [bundle, started] = await Promise.all([
    pageBundle(join(repository, 'tests/e2e/kitGallery/gallery.tsx'), join(work, 'gallery')),
    startDesktopApp(),
  ]);
  app = started;
  // The program's screen makes way for the gallery, in the same page and web view.
  await showBundle(app.main, bundle);
  await until('the gallery', () => app.main.execute<boolean>(`return !!document.querySelector('[data-testid="menu-target"]');`), 10000);
}, 180_000);

afterAll(async () => {
  await app?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

describe('the kit in the desktop shell', () => {
  it('draws the gallery', async () => {
    await saveScreenshot(app.main, 'kit-gallery');
    const look = await app.main.execute<{ font: string; background: string }>(
      `const button = document.querySelector('.kit-button');
      return { font: getComputedStyle(button).fontFamily, background: getComputedStyle(document.body).backgroundColor };`,
    );
    expect(look).toEqual({ font: expect.stringContaining('Montserrat'), background: 'rgb(10, 10, 9)' });
  });

  it('copies a value that other programs read from the X clipboard', async () => {
    await app.main.execute(`document.querySelector('[aria-label="Copy Catalog number"]').click();`);
    await until(
      'the copy',
      () => app.main.execute<boolean>(`return window.galleryLog.includes('message Catalog number copied');`),
      5000,
    );
    expect(clipboardText(app.driver.display, work)).toBe('PQ-0123');
  });
});
