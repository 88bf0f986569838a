// Dates as the catalogue stores them: YYYY-MM-DD dates and UTC database times.

function isoOf(date: Date): string {
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/** Today's local date as YYYY-MM-DD. */
export function todayIso(): string {
  return isoOf(new Date());
}

/** The year a date text starts with, when its first four characters are a positive number. */
export function yearOf(date: string | null | undefined): number | null {
  const head = (date ?? '').slice(0, 4);
  if (!/^\d{4}$/.test(head)) return null;
  const year = Number(head);
  return year > 0 ? year : null;
}

/** The local date of a stored time; a time without "T" is UTC "YYYY-MM-DD HH:MM:SS". */
export function localDateOf(time: string | null | undefined): string | null {
  const text = (time ?? '').trim();
  if (text === '') return null;
  const parsed = new Date(text.includes('T') ? text : `${text.replace(' ', 'T')}Z`);
  return Number.isNaN(parsed.getTime()) ? null : isoOf(parsed);
}
