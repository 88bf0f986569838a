// Lengths as typed: "3:12, 0:30" lists and single durations.

const DATE = /^\d{4}-\d{2}-\d{2}$/;

/** The entries of a lengths text: split at , ; / | and whitespace, keeping readable-looking ones. */
export function splitDurations(text: string | null | undefined): string[] {
  return (text ?? '')
    .split(/[,;/|\s]+/)
    .map((entry) => entry.trim())
    .filter((entry) => entry !== '' && entry !== '-' && /\d/.test(entry) && !DATE.test(entry));
}

/** Seconds of "m:ss", "h:mm:ss" or plain seconds; null for anything else. */
export function parseDuration(text: string | null | undefined): number | null {
  const trimmed = (text ?? '').trim();
  if (trimmed === '') return null;
  if (/^\d+$/.test(trimmed)) return Number(trimmed);
  const groups = trimmed.split(':');
  if (groups.length < 2 || groups.length > 3 || !groups.every((group) => /^\d+$/.test(group))) return null;
  return groups.reduce((seconds, group) => seconds * 60 + Number(group), 0);
}
