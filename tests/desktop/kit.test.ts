// The shared kit in the desktop shell: its gallery drawn inside the real
// program's web view, a screenshot to look at, and a copy that other
// programs read back from the X clipboard.
import react from '@vitejs/plugin-react';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { build } from 'vite';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { call } from './support/pageBridge';
import { clipboardText } from './support/x11Clipboard';

const repository = join(import.meta.dirname, '../..');
let app: DesktopApp;
let work = '';

/** The gallery as one script and one style sheet, to put into a page that is already running. */
async function galleryBundle(): Promise<{ script: string; styles: string }> {
  const out = join(work, 'gallery');
  // A production build, whatever the test runner set: the development JSX runtime is not bundled.
  const mode = process.env.NODE_ENV;
  process.env.NODE_ENV = 'production';
  await build({
    mode: 'production',
    configFile: false,
    root: join(repository, 'tests/e2e/kitGallery'),
    plugins: [react()],
    logLevel: 'warn',
    define: { 'process.env.NODE_ENV': '"production"' },
    build: {
      outDir: out,
      emptyOutDir: true,
      lib: { entry: join(repository, 'tests/e2e/kitGallery/gallery.tsx'), formats: ['iife'], name: 'kitGallery', fileName: () => 'gallery.js' },
    },
  }).finally(() => {
    if (mode === undefined) delete process.env.NODE_ENV;
    else process.env.NODE_ENV = mode;
  });
  const styles = readdirSync(out)
    .filter((name) => name.endsWith('.css'))
    .map((name) => readFileSync(join(out, name), 'utf8'))
    .join('\n');
  return { script: readFileSync(join(out, 'gallery.js'), 'utf8'), styles };
}

beforeAll(async () => {
  work = mkdtempSync(join(tmpdir(), 'quillmar-kit-'));
  const [bundle, started] = await Promise.all([galleryBundle(), startDesktopApp()]);
  app = started;
  // Answered once, the usage question stays away after a reload and cannot cover the gallery.
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  await app.main.execute('location.reload();');
  await until(
    'the program to boot again',
    () => app.main.execute<boolean>(`return document.readyState === 'complete' && document.getElementById('root').innerText.includes('quillmar');`),
    30000,
  );
  // The program's screen makes way for the gallery, in the same page and web view.
  await app.main.execute(
    `const [styles] = arguments;
    const sheet = document.createElement('style');
    sheet.textContent = styles;
    document.head.append(sheet);
    const root = document.createElement('div');
    root.id = 'root';
    // The program's own dialogs live beside its root: they go too.
    document.body.replaceChildren(root);`,
    bundle.styles,
  );
  await app.main.execute(bundle.script);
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
