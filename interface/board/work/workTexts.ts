// What the work sections read from typed times and say after a template is applied.
import { formatClock } from '../../format/durations';
import { translate, translatePlural } from '../../i18n/translate';
import { parseDuration } from '../../store/files/durationText';

/** Seconds of a typed fix time ("." read as ":"; empty is 0), or null when it cannot be read. */
export function readFixTime(typed: string): number | null {
  const trimmed = typed.trim();
  if (trimmed === '') return 0;
  return parseDuration(trimmed.replace(/\./g, ':'));
}

/** A typed or pasted text as one line: each line break with the spaces around it becomes one space. */
export function oneLine(text: string): string {
  return text.replace(/\s*[\r\n]+\s*/g, ' ');
}

export const badTimeText = (): string => translate('Type a time like 1:12.');

/** A note's time as shown: m:ss, or h:mm:ss from an hour on. */
export const fixTimeText = (seconds: number): string => formatClock(seconds);

/** The toast after applying a template. */
export function templateAppliedText(name: string, added: number, skipped: number): string {
  if (added === 0) {
    return skipped <= 1
      ? translate('The item is already on the list.')
      : translate('All {n} items are already on the list.', { n: skipped });
  }
  const head = translatePlural(added, 'Added {n} item from {name}.', 'Added {n} items from {name}.', { name });
  if (skipped === 0) return head;
  return head + translatePlural(skipped, ' {n} was already on the list.', ' {n} were already on the list.');
}
