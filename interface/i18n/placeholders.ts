// "{word}" placeholders of interface texts.

export type PlaceholderValue = string | number;
export type Placeholders = Readonly<Record<string, PlaceholderValue>>;

/** One placeholder: a word of letters, digits or underscores in braces. */
export const PLACEHOLDER = /\{(\w+)\}/g;

const numberFormats = new Map<string, Intl.NumberFormat>();

/** A number with the locale's digit grouping (en-US "1,234", ru-RU "1 234" with a no-break space). */
export function formatCount(value: number, locale: string): string {
  let format = numberFormats.get(locale);
  if (!format) {
    format = new Intl.NumberFormat(locale);
    numberFormats.set(locale, format);
  }
  return format.format(value);
}

/**
 * Replaces every placeholder whose word is among the values; numbers get the
 * locale's grouping, other values stand as they are. Placeholders without a
 * value stay visible, braces included.
 */
export function fillPlaceholders(text: string, values: Placeholders | undefined, locale: string): string {
  if (!values) return text;
  return text.replace(PLACEHOLDER, (whole, word: string) => {
    if (!Object.hasOwn(values, word)) return whole;
    const value = values[word];
    return typeof value === 'number' ? formatCount(value, locale) : String(value);
  });
}
