// A test page (the kit gallery, the player page) as one script and one style
// sheet, to put into the program's page that is already running.
import react from '@vitejs/plugin-react';
import { readdirSync, readFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { build } from 'vite';
import { expect } from 'vitest';
import { until } from './desktop';
import { call } from './pageBridge';
import type { Session } from './webdriver';

/** Builds `entry` (a .tsx beside its page) into `out` and answers its script and styles. */
export async function pageBundle(entry: string, out: string): Promise<{ script: string; styles: string }> {
  // A production build, whatever the test runner set: the development JSX runtime is not bundled.
  const mode = process.env.NODE_ENV;
  process.env.NODE_ENV = 'production';
  const name = basename(entry).replace(/\.tsx?$/, '');
  await build({
    mode: 'production',
    configFile: false,
    root: join(entry, '..'),
    plugins: [react()],
    logLevel: 'warn',
    define: { 'process.env.NODE_ENV': '"production"' },
    build: {
      outDir: out,
      emptyOutDir: true,
      lib: { entry, formats: ['iife'], name, fileName: () => `${name}.js` },
    },
  }).finally(() => {
    if (mode === undefined) delete process.env.NODE_ENV;
    else process.env.NODE_ENV = mode;
  });
  const styles = readdirSync(out)
    .filter((file) => file.endsWith('.css'))
    .map((file) => readFileSync(join(out, file), 'utf8'))
    .join('\n');
  return { script: readFileSync(join(out, `${name}.js`), 'utf8'), styles };
}

/** Puts the bundle in place of the program's screen, in the same page and web view. */
export async function showBundle(session: Session, bundle: { script: string; styles: string }): Promise<void> {
  // Answered once, the usage question stays away after a reload and cannot cover the page.
  expect(await call(session, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  // The web driver's own reload, which waits for the new page: a script's reload let
  // the next question reach the page while it unloaded.
  await session.refresh();
  await until(
    'the program to boot again',
    () => session.execute<boolean>(`return document.readyState === 'complete' && document.getElementById('root').innerText.toLowerCase().includes('quillmar');`),
    30000,
  );
  await session.execute(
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
  await session.execute(bundle.script);
}
