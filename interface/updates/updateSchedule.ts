// When the main window checks for updates by itself, and which updates it offers.
import { checkForUpdate, getUpdatePrefs, type UpdateInfo, type UpdatePrefs } from './updateCommands';

export const FIRST_CHECK_DELAY_MS = 5_000;
export const TICK_MS = 3_600_000;
export const CHECK_AGE_SECONDS = 86_400;

/** Automatic checks are on and the last one is a day old, or there was none. */
export function isCheckDue(prefs: UpdatePrefs, nowSeconds: number): boolean {
  return prefs.auto && (prefs.last_check === null || nowSeconds - prefs.last_check >= CHECK_AGE_SECONDS);
}

/** An update exists and it is not the version the user put off. */
export function shouldOffer(update: UpdateInfo | null | undefined, prefs: UpdatePrefs): update is UpdateInfo {
  return !!update && update.version !== prefs.later;
}

type UpdateHandler = (update: UpdateInfo) => void;
let handler: UpdateHandler | null = null;

/** Registers the window's one handler of found updates; the answer unregisters it while it is still the one. */
export function onUpdateAvailable(next: UpdateHandler): () => void {
  handler = next;
  return () => {
    if (handler === next) handler = null;
  };
}

export function announceUpdate(update: UpdateInfo): void {
  handler?.(update);
}

export interface ScheduleHost {
  getUpdatePrefs(): Promise<UpdatePrefs>;
  checkForUpdate(): Promise<UpdateInfo | null>;
  nowSeconds(): number;
}

const realHost: ScheduleHost = {
  getUpdatePrefs,
  checkForUpdate,
  nowSeconds: () => Math.floor(Date.now() / 1000),
};

/**
 * Checks 5 seconds after the start and then every hour once the last check is
 * a day old, never with automatic checks off; failures are silent. The stop
 * function cancels both timers and drops the answer of a check still running.
 */
export function startUpdateChecks(host: ScheduleHost = realHost): () => void {
  let stopped = false;
  const run = async (first: boolean) => {
    try {
      const prefs = await host.getUpdatePrefs();
      if (stopped || !prefs.auto) return;
      if (!first && !isCheckDue(prefs, host.nowSeconds())) return;
      const update = await host.checkForUpdate();
      if (!stopped && shouldOffer(update, prefs)) announceUpdate(update);
    } catch {
      // The next tick tries again.
    }
  };
  const firstCheck = setTimeout(() => void run(true), FIRST_CHECK_DELAY_MS);
  const ticks = setInterval(() => void run(false), TICK_MS);
  return () => {
    stopped = true;
    clearTimeout(firstCheck);
    clearInterval(ticks);
  };
}
