// Desktop suites: the real program in its desktop shell, driven through
// WebKit's WebDriver (WebKitWebDriver) on a display of its own (Xvfb), with a
// throwaway home.
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { dirname, join } from 'node:path';
import { hostBinary, hostHome, type HostHome } from '../../../interface/testing/spawnHost';
import { startDisplay } from '../../../interface/testing/xvfb';
import { driverStatus, Session } from './webdriver';

/** The program's arguments that let WebKit's WebDriver drive it. */
export const AUTOMATION_ARGUMENTS = ['--automation'];

/** Where desktop suites leave what a person looks at afterwards (screenshots): beside the program. */
export function outputFolder(): string {
  const folder = join(dirname(hostBinary()), 'desktop-suite');
  mkdirSync(folder, { recursive: true });
  return folder;
}

/** Waits for the fonts and two frames, so that a picture shows what the page now holds. */
export async function painted(session: Session): Promise<void> {
  await session.executeAsync(`const done = arguments[arguments.length - 1];
    document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(() => done(true))));`);
}

/** Saves the current window's page as NAME.png in the output folder, once painted; answers the picture's path. */
export async function saveScreenshot(session: Session, name: string): Promise<string> {
  const path = join(outputFolder(), `${name}.png`);
  await painted(session);
  writeFileSync(path, await session.screenshot());
  return path;
}

async function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address() as { port: number };
      server.close(() => resolve(port));
    });
  });
}

export async function until(what: string, test: () => Promise<boolean> | boolean, milliseconds: number): Promise<void> {
  const deadline = Date.now() + milliseconds;
  while (!(await test())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/** Ends a process we started: SIGTERM, then SIGKILL after `grace` ms. */
async function end(child: ChildProcess, grace = 5000): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return;
  await new Promise<void>((done) => {
    const kill = setTimeout(() => child.kill('SIGKILL'), grace);
    child.once('exit', () => {
      clearTimeout(kill);
      done();
    });
    child.kill('SIGTERM');
  });
}

/** The ids of the processes `pid` started that are still running. */
function childrenOf(pid: number): number[] {
  try {
    return readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/).filter(Boolean).map(Number);
  } catch {
    return [];
  }
}

/** The processes below `pid`: its children, theirs, and so on. */
function descendantsOf(pid: number): number[] {
  return childrenOf(pid).flatMap((child) => [child, ...descendantsOf(child)]);
}

/** Sends `name` to `pid` unless it has gone already. */
function signal(pid: number, name: NodeJS.Signals): void {
  try {
    process.kill(pid, name);
  } catch {
    // Gone before the signal: nothing left to end.
  }
}

function running(pid: number): boolean {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

export interface Driver {
  /** The driver's address, http://127.0.0.1:PORT. */
  base: string;
  home: HostHome;
  display: string;
  /** A new session starting the program with these arguments; `signal` gives up waiting for it. */
  session(args: string[], signal?: AbortSignal): Promise<Session>;
  /** The driver's Status. */
  status(): Promise<{ ready: boolean; message: string }>;
  /** The program's process id while the driver runs it. */
  programPid(): number | undefined;
  /** The program and the processes it started (its web processes), while they run under the driver. */
  programProcesses(): number[];
  /**
   * Ends the program (when still running) and the processes it started, `known` among them (gathered
   * before the program ended: its web processes outlive it for a moment and write into the home),
   * then the driver and the display; removes the home.
   */
  stop(known?: number[]): Promise<void>;
}

/**
 * Xvfb, then WebKitWebDriver on a free loopback port, both with the throwaway
 * home's environment; `extraEnv` reaches the program the driver starts.
 */
export async function startDriver(extraEnv: Record<string, string> = {}): Promise<Driver> {
  const home = hostHome();
  const removeHome = () => rmSync(home.home, { recursive: true, force: true });
  const { display, process: xvfb } = await startDisplay();
  const port = await freePort();
  const env: Record<string, string> = { ...home.env, ...extraEnv, DISPLAY: display, GDK_BACKEND: 'x11', NO_AT_BRIDGE: '1' };
  delete env.WAYLAND_DISPLAY;
  delete env.DBUS_SESSION_BUS_ADDRESS;
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let said = '';
  driver.stdout!.on('data', (chunk: Buffer) => (said += chunk.toString()));
  driver.stderr!.on('data', (chunk: Buffer) => (said += chunk.toString()));
  const base = `http://127.0.0.1:${port}`;
  const programPid = () => (driver.pid ? childrenOf(driver.pid)[0] : undefined);
  try {
    await until('WebKitWebDriver', async () => {
      if (driver.exitCode !== null) throw new Error(`WebKitWebDriver exited with ${driver.exitCode}: ${said}`);
      return driverStatus(base).then((status) => status.ready, () => false);
    }, 15000);
  } catch (error) {
    await end(driver);
    await end(xvfb);
    removeHome();
    throw error;
  }
  return {
    base,
    home,
    display,
    session: (args, signal) =>
      Session.create(base, { 'webkitgtk:browserOptions': { binary: hostBinary(), args } }, signal),
    status: () => driverStatus(base),
    programPid,
    programProcesses: () => (driver.pid ? descendantsOf(driver.pid) : []),
    async stop(known = []) {
      const started = [...new Set([...known, ...(driver.pid ? descendantsOf(driver.pid) : [])])];
      try {
        const pid = programPid();
        if (pid) signal(pid, 'SIGTERM');
        await until('the program and its web processes to end', () => !started.some(running), 5000).catch(() => {
          for (const left of started) signal(left, 'SIGKILL');
        });
      } finally {
        await end(driver);
        await end(xvfb);
        removeHome();
      }
    },
  };
}

export interface DesktopApp {
  driver: Driver;
  /** The session driving the program's windows; the main window is current at first. */
  main: Session;
  /** Ends the session (the program closes its windows and exits), then the driver and the display. */
  stop(): Promise<void>;
}

/**
 * Counts the first-run setup as skipped and hints as off in the session's
 * window, as a returning user's storage has them, and reloads it so that
 * neither covers what a suite clicks; answers once the interface has booted again.
 */
export async function skipFirstRun(session: Session): Promise<void> {
  await until('the interface to boot', () => session.execute<boolean>(BOOTED), 30000);
  // Written over what the booted window stored: its first start has already switched hints on.
  await session.execute(`localStorage.setItem('pq.hints', 'off'); localStorage.setItem('pq.setupSkipped', '1');`);
  await session.refresh();
  await until('the interface to boot', () => session.execute<boolean>(BOOTED), 30000);
}

/** Ends `main` (the program closes its windows and exits), then the driver and its display. */
export function stopSession(driver: Driver, main: Session): () => Promise<void> {
  return async () => {
    const started = driver.programProcesses();
    await main.delete().catch(() => {});
    await driver.stop(started);
  };
}

/**
 * The program under automation, its interface booted in the main window.
 * `firstRun` leaves the window's storage as a new user's; otherwise the
 * first-run setup counts as skipped and hints as off. `env` reaches the program
 * (QUILLMAR_TEST_DIALOG_PATH answers its open and save dialogs).
 */
export async function startDesktopApp(options: { firstRun?: boolean; env?: Record<string, string> } = {}): Promise<DesktopApp> {
  const driver = await startDriver(options.env);
  try {
    const main = await driver.session(AUTOMATION_ARGUMENTS);
    await main.setScriptTimeout(30000);
    if (options.firstRun) await until('the interface to boot', () => main.execute<boolean>(BOOTED), 30000);
    else await skipFirstRun(main);
    return { driver, main, stop: stopSession(driver, main) };
  } catch (error) {
    await driver.stop();
    throw error;
  }
}

/** The interface has drawn its first screen and is talking to the host. */
export const BOOTED = `return document.readyState === 'complete' && document.getElementById('root').innerText.includes('quillmar');`;
