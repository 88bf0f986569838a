// Recording a usage event from anywhere in the interface. The host keeps
// events and decides by the user's consent; once this page has read a "no" it
// stops calling the host at all. A failure is only a console note.
import { callCommand } from './host';
import { cachedUsageConsent } from './consentCache';

export function recordUsageEvent(name: string, props: Record<string, unknown> = {}): void {
  if (cachedUsageConsent() === false) return;
  callCommand('usage_record', { name, props }).catch((error: unknown) => console.warn('usage:', error));
}
