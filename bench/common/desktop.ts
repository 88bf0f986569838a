// The program in its desktop shell for the benchmarks: WebKit's WebDriver and
// an Xvfb of its own (the desktop suites' driver), on a home holding a copy
// of a catalogue made beforehand.
import { cpSync } from 'node:fs';
import { join } from 'node:path';
import { AUTOMATION_ARGUMENTS, startDriver, stopSession, type Driver } from '../../tests/desktop/support/desktop';
import type { Session } from '../../tests/desktop/support/webdriver';

const CONFIG = join('.config', 'app.quillmar.desktop');

export interface BenchDesktop {
  driver: Driver;
  /** When the session was asked for, which starts the program (Unix ms). */
  startedAt: number;
  main: Session;
  stop(): Promise<void>;
}

/**
 * Starts `binary` under WebDriver with a copy of the catalogue folder of
 * `catalogueHome`, its window resized to `size` when given. Rejects when the driver
 * or the program does not start; nothing is left running then.
 */
export async function startBenchDesktop(binary: string, catalogueHome: string, size?: { width: number; height: number }): Promise<BenchDesktop> {
  process.env.QUILLMAR_BINARY = binary;
  const driver = await startDriver();
  try {
    cpSync(join(catalogueHome, CONFIG), driver.home.configDir, { recursive: true });
    const startedAt = Date.now();
    const main = await driver.session(AUTOMATION_ARGUMENTS);
    await main.setScriptTimeout(60_000);
    if (size) await main.setWindowRect(size);
    return { driver, startedAt, main, stop: stopSession(driver, main) };
  } catch (error) {
    await driver.stop();
    throw error;
  }
}
