// WebKitGTK belongs to the desktop shell: the browser shell serves its pages
// without loading it, and so starts without its libraries.
import { readFileSync } from 'node:fs';
import { expect, it } from 'vitest';
import { spawnHost } from '../../interface/testing/spawnHost';

it('serves the pages without WebKitGTK loaded', async () => {
  const host = await spawnHost();
  try {
    const maps = readFileSync(`/proc/${host.process.pid}/maps`, 'utf8');
    expect(maps).toContain('libsoup-3.0.so');
    expect(maps).not.toContain('libwebkit2gtk');
    expect(maps).not.toContain('libjavascriptcoregtk');
  } finally {
    await host.stop();
  }
});
