// The shared kit in the desktop shell: its gallery drawn inside the real
// program's web view, a screenshot to look at, a copy that other programs
// read back from the X clipboard, and search marks painted by WebKitGTK.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { painted, saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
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

interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** The RGB bytes of a box of a PNG picture, in device pixels. */
function pixelsOf(png: Buffer, box: Box): Buffer {
  const width = png.readUInt32BE(16);
  const raw = execFileSync('ffmpeg', ['-loglevel', 'error', '-i', 'pipe:0', '-f', 'rawvideo', '-pix_fmt', 'rgb24', 'pipe:1'], {
    input: png,
    maxBuffer: 64 * 1024 * 1024,
  });
  const rows: Buffer[] = [];
  for (let y = Math.ceil(box.top); y < Math.floor(box.top + box.height); y += 1) {
    rows.push(raw.subarray((y * width + Math.ceil(box.left)) * 3, (y * width + Math.floor(box.left + box.width)) * 3));
  }
  return Buffer.concat(rows);
}

/** Types into the gallery's search box as a user would, through the field's own input event. */
async function search(text: string): Promise<void> {
  await app.main.execute(
    `const field = document.querySelector('[data-testid="search"]');
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, arguments[0]);
    field.dispatchEvent(new Event('input', { bubbles: true }));`,
    text,
  );
}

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

  it('paints the search marks of the highlight registry over the text they mark, and takes them away', async () => {
    await app.main.execute(`document.querySelector('[data-testid="search-card"]').scrollIntoView({ block: 'center' });`);
    const searched = async (text: string) => {
      await search(text);
      await until(
        `the marks of "${text}"`,
        () =>
          app.main.execute<boolean>(
            `const marked = [...(CSS.highlights.get('search-match') ?? [])].map((range) => range.toString());
            return arguments[0] === '' ? marked.length === 0 : marked.includes(arguments[0]);`,
            text,
          ),
        5000,
      );
      // The picture is taken once the marks are painted.
      await painted(app.main);
      return app.main.screenshot();
    };
    const unmarked = await searched('');
    const boxOf = (word: string) =>
      app.main.execute<Box>(
        `const range = [...CSS.highlights.get('search-match')].find((range) => range.toString() === arguments[0]);
        const box = range.getBoundingClientRect();
        const ratio = devicePixelRatio;
        return { left: box.left * ratio, top: box.top * ratio, width: box.width * ratio, height: box.height * ratio };`,
        word,
      );
    const slow = await searched('slow');
    const slowBox = await boxOf('slow');
    const city = await searched('city');
    const cityBox = await boxOf('city');
    const cleared = await searched('');
    // The share of a word's box whose pixels differ from the picture taken before any search.
    const marks = (picture: Buffer, box: Box) => {
      const now = pixelsOf(picture, box);
      const before = pixelsOf(unmarked, box);
      let count = 0;
      for (let at = 0; at < now.length; at += 3) {
        if (Math.abs(now[at] - before[at]) + Math.abs(now[at + 1] - before[at + 1]) + Math.abs(now[at + 2] - before[at + 2]) > 24) count += 1;
      }
      return count / (now.length / 3);
    };
    expect(slowBox.width * slowBox.height).toBeGreaterThan(0);
    expect(marks(slow, slowBox)).toBeGreaterThan(0.5);
    expect(marks(city, slowBox)).toBe(0);
    expect(marks(city, cityBox)).toBeGreaterThan(0.5);
    expect([marks(cleared, slowBox), marks(cleared, cityBox)]).toEqual([0, 0]);
    // Four searches, each with a whole-window picture.
  }, 120_000);
});
