// The consent of the last usage view this page read: null until one is read.

let cachedConsent: boolean | null = null;

/** Takes the consent of a usage view just read. */
export function setUsageConsentCache(view: { consent: boolean | null }): void {
  cachedConsent = view.consent;
}

export function cachedUsageConsent(): boolean | null {
  return cachedConsent;
}
