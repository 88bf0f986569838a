// An update installed from the dialog in the desktop shell: the program,
// started from its install folder, restarts from the new bundle there.
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readlinkSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { makeBundle, UpdateService } from '../e2e/support/updateService';
import { AUTOMATION_ARGUMENTS, saveScreenshot, skipFirstRun, startDriver, until, type Driver } from './support/desktop';
import type { Session } from './support/webdriver';

let work = '';
let service: UpdateService;
let driver: Driver | undefined;
let main: Session | undefined;
const savedEnv = { ...process.env };

beforeAll(async () => {
  work = mkdtempSync(join(tmpdir(), 'quillmar-desktop-updates-'));
  service = new UpdateService(work);
  await service.start();
  // The driver starts the program with the environment it was given.
  Object.assign(process.env, service.env());
  driver = await startDriver();
});

afterAll(async () => {
  const started = driver?.programProcesses() ?? [];
  await main?.delete().catch(() => {});
  await driver?.stop(started);
  process.env = savedEnv;
  service?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

const DIALOG_SHOWN = `return !!document.querySelector('[data-update-dialog]');`;
const CLICK_UPDATE = `
const button = [...document.querySelectorAll('[data-update-dialog] button')].find((b) => b.textContent === 'Update');
if (button) button.click();
return !!button;`;

describe('an update from the dialog', () => {
  it('restarts the desktop shell from the new bundle', async () => {
    const home = driver!.home;
    const config = home.configDir;
    mkdirSync(config, { recursive: true });
    writeFileSync(join(config, 'usage.json'), '{"consent":false}');
    const bundle = join(home.home, '.local/opt/quillmar');
    const program = makeBundle(bundle, '1.3.3');
    process.env.QUILLMAR_BINARY = program;
    main = await driver!.session(AUTOMATION_ARGUMENTS);
    // Screenshots go beside the built program, not into the throwaway bundle.
    if (savedEnv.QUILLMAR_BINARY === undefined) delete process.env.QUILLMAR_BINARY;
    else process.env.QUILLMAR_BINARY = savedEnv.QUILLMAR_BINARY;
    await main.setScriptTimeout(30000);
    // The empty catalogue's first-run setup would hold the turn the update dialog waits for.
    await skipFirstRun(main);
    await until('the update dialog', () => main!.execute<boolean>(DIALOG_SHOWN), 30000);
    await saveScreenshot(main, 'update-dialog');
    const pid = driver!.programPid();
    expect(pid).toBeDefined();
    expect(await main.execute<boolean>(CLICK_UPDATE)).toBe(true);

    const starts = () => (home.logText().match(/quillmar 1\.3\.3 starting/g) ?? []).length;
    await until('the program to start again', () => starts() === 2, 60000);
    expect(readlinkSync(`/proc/${pid}/exe`)).toBe(program);
    expect(readFileSync(join(bundle, 'VERSION'), 'utf8')).toBe('1.4.0\n');
    expect(home.logText()).toContain('update: 1.4.0 installed, restarting');
    await until('the old bundle to go', () => !existsSync(join(home.home, '.local/opt/.quillmar-old')), 20000);
  });
});
