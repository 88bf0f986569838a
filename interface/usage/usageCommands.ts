// The host's usage commands as the interface calls them.
import { callCommand } from '../shell/host';

/** The stored answer and what a report is tagged with. */
export interface UsageView {
  consent: boolean | null;
  asked_at: string | null;
  install_id: string | null;
  last_sent: number | null;
  queued: number;
  os: string;
  arch: string;
}

/** One counted event of the send queue. */
export interface QueuedEvent {
  day: string;
  name: string;
  props: Record<string, unknown>;
  n: number;
}

export interface OpenedSummary {
  days_used_7: number;
  updated_from: string | null;
}

/** A random id of this installation: a UUID without its dashes, 32 lower-case hex digits. */
export function newInstallId(): string {
  return crypto.randomUUID().replaceAll('-', '');
}

export function getUsagePrefs(): Promise<UsageView> {
  return callCommand<UsageView>('usage_prefs');
}

/** Stores the answer; turning it on brings a new install id, which the host keeps only when it has none. */
export function setUsageConsent(on: boolean): Promise<UsageView> {
  return callCommand<UsageView>('usage_set_consent', { on, installId: on ? newInstallId() : null });
}

/** With consent given, a new install id and an empty queue. */
export function newUsageInstallId(): Promise<UsageView> {
  return callCommand<UsageView>('usage_new_id', { installId: newInstallId() });
}

/** Notes this start: the day of use and, after an update, the version updated from. */
export function openedUsage(version: string): Promise<OpenedSummary> {
  return callCommand<OpenedSummary>('usage_opened', { version });
}

export function loadUsageBatch(): Promise<QueuedEvent[]> {
  return callCommand<QueuedEvent[]>('usage_batch');
}

/** Posts a report; the host drops the `count` events it carried once the service accepts it. */
export function sendUsage(body: string, count: number): Promise<void> {
  return callCommand<void>('usage_send', { body, count });
}
