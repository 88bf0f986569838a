// For suites against a real host: the usage events it queued, read back from
// usage.json through the host once every recording has reached it.
import { getUsagePrefs, loadUsageBatch, newUsageInstallId, setUsageConsent } from '../usageCommands';

export interface QueuedUsage {
  name: string;
  props: Record<string, unknown>;
  n: number;
}

/** Gives consent (so events go to the queue, which the host answers) and empties the queue. */
export async function emptyUsageQueue(): Promise<void> {
  if ((await getUsagePrefs()).consent !== true) await setUsageConsent(true);
  await newUsageInstallId();
}

/** The queue as the host stored it, once the recordings made before this call have reached it. */
export async function queuedUsage(): Promise<QueuedUsage[]> {
  // The host runs commands one at a time in order, so this answer comes after earlier recordings.
  await getUsagePrefs();
  return (await loadUsageBatch()).map(({ name, props, n }) => ({ name, props, n }));
}
