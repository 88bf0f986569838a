// Updates end to end against a stand-in update service on 127.0.0.1: the
// dialog the first check opens, "Later", a failed download, the install that
// restarts the program from its new bundle, and the move prompt of a copy
// outside the install folder; and the whole path of a packaged release, from
// the archive unpacked in Downloads to the update of the moved copy.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, readlinkSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { caseHosts } from './support/hostSuite';
import { machine, makeBundle, UpdateService } from './support/updateService';

const SIZES = [
  [1440, 900],
  [1040, 640],
] as const;
const shots = join(import.meta.dirname, '../../build/screenshots');
let work = '';
let service: UpdateService;
const hosts = caseHosts();

/** A home whose usage question is answered, so that only our dialogs show. */
function makeHome(): string {
  const home = mkdtempSync(join(work, 'home-'));
  const config = join(home, '.config', 'app.quillmar.desktop');
  mkdirSync(config, { recursive: true });
  writeFileSync(join(config, 'usage.json'), '{"consent":false}');
  return home;
}

/** The program of a bundle, started in the home against the stand-in service. */
const launch = (program: string, home: string) => hosts.launch({ program, home, env: service.env() });

async function screenshots(page: Page, name: string) {
  for (const [width, height] of SIZES) {
    await page.setViewportSize({ width, height });
    await page.waitForTimeout(150);
    await page.screenshot({ path: join(shots, `${name}-${width}x${height}.png`) });
  }
  await page.setViewportSize({ width: SIZES[0][0], height: SIZES[0][1] });
}

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  work = mkdtempSync(join(tmpdir(), 'quillmar-updates-'));
  service = new UpdateService(work);
  await service.start();
});

afterAll(async () => {
  service?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

const updateDialog = (page: Page) => page.getByRole('dialog', { name: 'Version 1.4.0 is out' });

describe('the update dialog', () => {
  it('waits while the usage question is open and shows once it is answered', async () => {
    const home = makeHome();
    rmSync(join(home, '.config', 'app.quillmar.desktop', 'usage.json'));
    const checksBefore = service.checks.length;
    const app = await launch(makeBundle(join(home, '.local/opt/quillmar'), '1.3.3'), home);
    const page = await app.page();
    const question = page.getByRole('dialog', { name: 'Help improve quillmar' });
    await question.waitFor({ timeout: 15000 });
    await expect.poll(() => service.checks.length, { timeout: 15000 }).toBeGreaterThan(checksBefore);
    await page.waitForTimeout(500);
    expect(await updateDialog(page).count()).toBe(0);
    await question.getByRole('button', { name: 'Don’t send' }).click();
    await updateDialog(page).waitFor({ timeout: 5000 });
    expect(await question.count()).toBe(0);
  });

  it('stores “Later” for the version offered', async () => {
    const home = makeHome();
    const app = await launch(makeBundle(join(home, '.local/opt/quillmar'), '1.3.3'), home);
    const page = await app.page();
    await updateDialog(page).waitFor({ timeout: 15000 });
    expect(service.checks.at(-1)).toBe(`/update/linux/${machine}/1.3.3?first=1`);
    await page.keyboard.press('Escape');
    await updateDialog(page).waitFor({ state: 'detached' });
    await expect.poll(() => JSON.parse(readFileSync(join(app.configDir, 'updates.json'), 'utf8')).later).toBe('1.4.0');
  });

  it('shows the notes, explains a cut download and installs from the new bundle', async () => {
    const home = makeHome();
    const bundle = join(home, '.local/opt/quillmar');
    const program = makeBundle(bundle, '1.3.3');
    const app = await launch(program, home);
    const page = await app.page();
    const dialog = updateDialog(page);
    await dialog.waitFor({ timeout: 15000 });
    await expect.poll(() => dialog.textContent()).toContain('Released 2 March 2026. You have 1.3.3.');
    expect(await dialog.getByRole('listitem').count()).toBe(5);
    await screenshots(page, 'update-dialog');
    await dialog.getByRole('button', { name: 'Show all 7 changes' }).click();
    expect(await dialog.getByRole('listitem').count()).toBe(7);

    service.download = 'cut';
    await dialog.getByRole('button', { name: 'Update' }).click();
    await dialog.getByRole('heading', { name: 'The update didn’t download' }).waitFor();
    expect(await dialog.textContent()).toContain('Your catalog and quillmar 1.3.3 are as they were.');
    expect(readFileSync(join(bundle, 'VERSION'), 'utf8')).toBe('1.3.3\n');
    await screenshots(page, 'update-dialog-failed');

    // The restarted program prints its new address on the same output.
    const restarted = new Promise<string>((resolve) => {
      let seen = '';
      app.process.stdout?.on('data', (chunk: Buffer) => {
        seen += chunk.toString();
        const match = /quillmar serving at (\S+)/.exec(seen);
        if (match) resolve(match[1]);
      });
    });
    service.download = 'slow';
    await dialog.getByRole('button', { name: 'Try again' }).click();
    await dialog.getByRole('progressbar').waitFor();
    expect(await dialog.getByRole('button', { name: 'Updating…' }).isDisabled()).toBe(true);
    await screenshots(page, 'update-dialog-downloading');

    await restarted;
    expect(readlinkSync(`/proc/${app.process.pid}/exe`)).toBe(program);
    expect(readFileSync(join(bundle, 'VERSION'), 'utf8')).toBe('1.4.0\n');
    // The old bundle went once the new program had started.
    await expect.poll(() => existsSync(join(home, '.local/opt/.quillmar-old'))).toBe(false);
    expect(readdirBackups(app.configDir).some((name) => name.includes('before-update'))).toBe(true);
  }, 240000);
});

function readdirBackups(configDir: string): string[] {
  const folder = join(configDir, 'backups');
  return existsSync(folder) ? readdirSync(folder) : [];
}

describe('the move prompt', () => {
  it('offers the move from outside the install folder, or the newer copy there, and “Not now” goes on', async () => {
    const home = makeHome();
    const app = await launch(makeBundle(join(home, 'Downloads/quillmar-1.3.3'), '1.3.3'), home);
    let page = await app.page();
    const prompt = page.getByRole('alertdialog', { name: 'Move quillmar to your install folder' });
    await prompt.waitFor();
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Move to install folder');
    await screenshots(page, 'move-prompt');
    await prompt.getByRole('button', { name: 'Not now' }).click();
    await prompt.waitFor({ state: 'detached' });
    await page.locator('#root h1').waitFor();

    makeBundle(join(home, '.local/opt/quillmar'), '1.4.0');
    page = await app.page();
    const newer = page.getByRole('alertdialog', { name: 'A newer quillmar is in your install folder' });
    await newer.waitFor();
    expect(await newer.getByRole('button', { name: 'Open it' }).isVisible()).toBe(true);
    await screenshots(page, 'move-prompt-newer');
  });
});

const root = join(import.meta.dirname, '../..');
const ARCHIVE_FILES = [
  'LICENSES.txt',
  'VERSION',
  'app.quillmar.desktop.in',
  'quillmar',
  'quillmar-128.png',
  'quillmar-256.png',
  'quillmar-48.png',
  'quillmar.svg',
];

/** Packages the built program as the version, signed with the key when one is given; answers the archive. */
function packageRelease(version: string, how: 'make' | 'script', env: Record<string, string> = {}): string {
  const settings = { ...process.env, QUILLMAR_PACKAGE_VERSION: version, SOURCE_DATE_EPOCH: '1767225600', ...env };
  if (how === 'make') execFileSync('make', ['--no-print-directory', '-C', root, 'package', 'JOBS=4'], { env: settings, stdio: 'ignore' });
  else execFileSync('bash', [join(root, 'tools/package.sh'), join(root, 'build')], { env: settings, stdio: 'ignore' });
  return join(root, 'build/package', `quillmar-${version}-linux-${machine}.tar.gz`);
}

/** The processes running `program`, found through the system, as a moved copy has no parent here. */
function processesOf(program: string): number[] {
  return readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .filter((name) => {
      try {
        return readlinkSync(`/proc/${name}/exe`) === program;
      } catch {
        return false;
      }
    })
    .map(Number);
}

describe('a release archive, end to end', () => {
  let moved: number[] = [];
  afterAll(() => {
    for (const pid of moved) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {
        // Gone already.
      }
    }
  });

  it('unpacked beside other files, moves only its own, shows in the application list and updates itself', async () => {
    // The archive: the same bytes from the same inputs, exactly the install folder's files.
    const first = packageRelease('1.3.3', 'make');
    const firstBytes = readFileSync(first);
    expect(readFileSync(packageRelease('1.3.3', 'script')).equals(firstBytes)).toBe(true);
    const listed = execFileSync('tar', ['-tzf', first], { encoding: 'utf8' }).trim().split('\n');
    expect(listed).toEqual(ARCHIVE_FILES);

    // The newer release, signed with a throwaway key, as the update service gives it.
    const keys = mkdtempSync(join(work, 'keys-'));
    execFileSync('minisign', ['-G', '-W', '-f', '-p', join(keys, 'release.pub'), '-s', join(keys, 'release.key')], { stdio: 'ignore' });
    const url = `${service.address}/files/quillmar-1.4.0-linux-${machine}.tar.gz`;
    const newer = packageRelease('1.4.0', 'make', { QUILLMAR_SIGNING_KEY: join(keys, 'release.key'), QUILLMAR_RELEASE_URL: url });
    const answer = JSON.parse(readFileSync(`${newer}.json`, 'utf8'));
    expect(answer).toMatchObject({ version: '1.4.0', url, notes: '', signature: readFileSync(`${newer}.sig`, 'utf8') });
    service.offerRelease(answer, newer, readFileSync(join(keys, 'release.pub'), 'utf8'));

    // Unpacked into Downloads, which holds the user's own files.
    const home = makeHome();
    const downloads = join(home, 'Downloads');
    mkdirSync(join(downloads, 'album'), { recursive: true });
    writeFileSync(join(downloads, 'holiday.jpg'), 'photo');
    writeFileSync(join(downloads, 'album', 'track.wav'), 'audio');
    execFileSync('tar', ['-xzf', first, '-C', downloads]);
    const app = await launch(join(downloads, 'quillmar'), home);
    const page = await app.page();
    const origin = new URL(page.url()).origin;
    const prompt = page.getByRole('alertdialog', { name: 'Move quillmar to your install folder' });
    await prompt.getByRole('button', { name: 'Move to install folder' }).click();

    // The moved copy starts at the same address; the page finds it by itself.
    const installed = join(home, '.local/opt/quillmar');
    const program = join(installed, 'quillmar');
    const dialog = updateDialog(page);
    await dialog.getByRole('button', { name: 'Update', exact: true }).waitFor({ timeout: 60000 });
    expect(new URL(page.url()).origin).toBe(origin);
    moved = processesOf(program);
    expect(moved).toHaveLength(1);
    expect(readdirSync(installed).sort()).toEqual(ARCHIVE_FILES);
    expect(readdirSync(downloads).sort()).toEqual([...ARCHIVE_FILES, 'album', 'holiday.jpg'].sort());
    expect(readFileSync(join(downloads, 'album', 'track.wav'), 'utf8')).toBe('audio');

    // In the application list with its icon, as the desktop reads them.
    const share = join(home, '.local/share');
    const entry = join(share, 'applications/app.quillmar.desktop');
    execFileSync('desktop-file-validate', [entry]);
    const entryText = readFileSync(entry, 'utf8');
    expect(entryText).toContain(`\nExec="${program}"\n`);
    expect(entryText).toContain('\nIcon=app.quillmar\n');
    expect(readFileSync(join(share, 'icons/hicolor/scalable/apps/app.quillmar.svg'))).toEqual(readFileSync(join(installed, 'quillmar.svg')));
    for (const size of [48, 128, 256]) {
      const icon = readFileSync(join(share, `icons/hicolor/${size}x${size}/apps/app.quillmar.png`));
      expect(icon.subarray(1, 4).toString()).toBe('PNG');
      // The PNG's own width, from its header.
      expect(icon.readUInt32BE(16)).toBe(size);
    }

    // An entry gone stale meanwhile; the update brings the right one back.
    writeFileSync(entry, '[Desktop Entry]\nType=Application\nName=old\nExec=/nowhere\n');
    await dialog.getByRole('button', { name: 'Update', exact: true }).click();
    await expect.poll(() => app.logText(), { timeout: 60000 }).toContain('update: 1.4.0 installed, restarting');
    // The same process, now the new program, and the page back on it.
    await dialog.getByRole('button', { name: 'Update', exact: true }).waitFor({ timeout: 60000 });
    expect(processesOf(program)).toEqual(moved);
    expect(readFileSync(join(installed, 'VERSION'), 'utf8')).toBe('1.4.0\n');
    await expect.poll(() => readFileSync(entry, 'utf8')).toBe(entryText);
    await expect.poll(() => existsSync(join(home, '.local/opt/.quillmar-old'))).toBe(false);
    expect(readdirBackups(app.configDir).some((name) => name.includes('before-update'))).toBe(true);
  }, 360000);
});
