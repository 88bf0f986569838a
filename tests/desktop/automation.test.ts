// Only a program started for a test may be driven: without "--automation"
// its web context refuses automation, so WebKit's WebDriver never gets the
// session it asks for (it keeps waiting), while the program runs as usual.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { AUTOMATION_ARGUMENTS, startDriver, until, type Driver } from './support/desktop';

const version = JSON.parse(readFileSync(new URL('../../configuration/app.json', import.meta.url), 'utf8')).version;

let driver: Driver | undefined;

afterEach(async () => {
  await driver?.stop();
  driver = undefined;
});

// Once the interface has reached the host, an allowed session would long
// have been created: the driver connects while the window opens.
const SETTLE_MS = 5000;

/** The page booted and reached the host: it forwarded a log line or opened the catalogue. */
function booted(running: Driver): boolean {
  return running.home.logText().includes('] ui: ') || existsSync(join(running.home.configDir, 'pemdro-tracks.db'));
}

describe('automation', () => {
  it.each([
    ['no arguments', []],
    ['other arguments', ['--automation-please', '--port', '0']],
  ])('is refused to a program started with %s', async (_, args) => {
    const running = (driver = await startDriver());
    const giveUp = new AbortController();
    const attempt = running.session(args, giveUp.signal).then(
      () => 'created',
      (error: Error) => (error.name === 'AbortError' ? 'still waiting' : error.message),
    );
    await until('the program to boot its interface', () => booted(running), 30000);
    await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
    expect(await running.status()).toEqual({ ready: true, message: 'No sessions' });
    giveUp.abort();
    expect(await attempt).toBe('still waiting');
    expect(running.programPid()).toBeDefined();
  });

  it('is allowed to a program started with the automation argument, which ends with the session', async () => {
    const running = (driver = await startDriver());
    const session = await running.session(AUTOMATION_ARGUMENTS);
    expect(session.capabilities).toMatchObject({ browserName: 'Quillmar', browserVersion: version });
    expect(await running.status()).toMatchObject({ ready: false });
    const pid = running.programPid();
    expect(pid).toBeDefined();

    // The driver closes the window it drove: the program closes it as its close button would, and exits.
    await session.delete();
    await until('the program to exit', () => running.programPid() !== pid, 15000);
    const lines = running.home.logText().trim().split('\n').slice(-4);
    expect(lines.map((line) => line.replace(/^(\[[^\]]*\]){4} /, ''))).toEqual([
      'window main: close requested',
      'window main: closed',
      'exit requested (code None)',
      'exit',
    ]);
  });
});
