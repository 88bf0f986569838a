// A test page built as one script and one style sheet, to put into a page
// that is already running (the program's own, in either shell).
import react from '@vitejs/plugin-react';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { build } from 'vite';

const repository = join(import.meta.dirname, '../../..');

export interface PageBundle {
  script: string;
  styles: string;
}

/** A production build of `entry` in the repository's `folder`, whatever the test runner set: the development JSX runtime is not bundled. */
export async function pageBundle(folder: string, entry: string): Promise<PageBundle> {
  const out = mkdtempSync(join(tmpdir(), 'quillmar-page-bundle-'));
  const mode = process.env.NODE_ENV;
  process.env.NODE_ENV = 'production';
  try {
    await build({
      mode: 'production',
      configFile: false,
      root: join(repository, folder),
      plugins: [react()],
      logLevel: 'warn',
      define: { 'process.env.NODE_ENV': '"production"' },
      build: { outDir: out, emptyOutDir: true, lib: { entry: join(repository, folder, entry), formats: ['iife'], name: 'testPage', fileName: () => 'page.js' } },
    });
    const styles = readdirSync(out)
      .filter((name) => name.endsWith('.css'))
      .map((name) => readFileSync(join(out, name), 'utf8'))
      .join('\n');
    return { script: readFileSync(join(out, 'page.js'), 'utf8'), styles };
  } finally {
    if (mode === undefined) delete process.env.NODE_ENV;
    else process.env.NODE_ENV = mode;
    rmSync(out, { recursive: true, force: true });
  }
}
