// The consent of the last usage view this page read: null until one is read.
import type { UsageView } from '../usage/usageCommands';

let cachedConsent: boolean | null = null;

export function setUsageConsentCache(view: UsageView): void {
  cachedConsent = view.consent;
}

export function cachedUsageConsent(): boolean | null {
  return cachedConsent;
}
