import type { UsageView } from './usageCommands';

/** True when a usage view was read and its consent was never answered. */
export function shouldAskUsageConsent(view: UsageView | null | undefined): boolean {
  return view != null && view.consent === null;
}
