// Recording a usage event from the data layer. The host keeps events and
// decides by the user's consent; a failure is only a console note.
import { callCommand } from '../shell/host';

export function recordUsageEvent(name: string, props: Record<string, unknown> = {}): void {
  callCommand('usage_record', { name, props }).catch((error: unknown) => console.warn('usage:', error));
}
