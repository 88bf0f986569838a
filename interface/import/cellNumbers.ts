// Years and numbers read out of free text cells.

/** The first whole-word number from 1900 to 2099, else null. */
export function findYear(text: string): number | null {
  const match = /\b(?:19|20)\d{2}\b/.exec(text);
  return match ? Number(match[0]) : null;
}

/** The first number (digits, optionally a "." or "," and more digits), with a dot for a comma; null without one. */
export function numberText(text: string): string | null {
  const match = /\d+(?:[.,]\d+)?/.exec(text);
  return match ? match[0].replace(',', '.') : null;
}
