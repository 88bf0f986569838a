// The feedback form: its address with the version, the system and a short
// summary of the diagnostics report filled in.
import services from '../../configuration/services.json';

const LOG_MARKER = '--- last 200 lines ---';

/** The report before its log section, trimmed, at most `maximum` characters and then "(cut)". */
export function diagnosticsSummary(report: string, maximum = 1200): string {
  const marker = report.indexOf(LOG_MARKER);
  const head = (marker > 0 ? report.slice(0, marker) : report).trim();
  const characters = Array.from(head);
  return characters.length > maximum ? `${characters.slice(0, maximum).join('')}\n(cut)` : head;
}

/** The system as the form names it, from the web view's platform text. */
export function systemName(platform: string): string {
  if (platform.startsWith('Mac')) return 'macOS';
  if (platform.startsWith('Win')) return 'Windows';
  return 'Linux';
}

export function hasFeedbackForm(formAddress: string = services.feedbackForm): boolean {
  return formAddress !== '';
}

/** The form's address with `version`, `system` and `summary`, each only when present. */
export function feedbackFormUrl(
  version?: string,
  summary?: string,
  formAddress: string = services.feedbackForm,
  platform: string = typeof navigator === 'undefined' ? '' : navigator.platform,
): string {
  const query = new URLSearchParams();
  if (version) query.set('version', version);
  query.set('system', systemName(platform));
  if (summary) query.set('summary', summary);
  return `${formAddress}${formAddress.includes('?') ? '&' : '?'}${query.toString()}`;
}

