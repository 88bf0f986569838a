// Descriptions and notes may hold HTML; the search reads them as plain words.

const NAMED: Record<string, string> = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: ' ' };
const LAST_CODE_POINT = 0x10ffff;

function decodeEntity(entity: string, body: string): string {
  const lower = body.toLowerCase();
  if (lower in NAMED) return NAMED[lower];
  if (!lower.startsWith('#')) return entity;
  const code = lower.startsWith('#x') ? parseInt(lower.slice(2), 16) : parseInt(lower.slice(1), 10);
  // A value past the last code point cannot be a character: kept as written
  // rather than letting it throw and stop the whole catalogue load.
  return code > 0 && code <= LAST_CODE_POINT ? String.fromCodePoint(code) : entity;
}

/**
 * The plain text of a stored text: null for none; unchanged without "<" and
 * "&"; otherwise tags become spaces, the common named and numeric entities
 * are decoded, whitespace runs collapse to one space and the ends are trimmed.
 */
export function plainTextOf(text: string | null | undefined): string | null {
  if (text === null || text === undefined || text === '') return null;
  if (!text.includes('<') && !text.includes('&')) return text;
  return text
    .replace(/<[^>]*>/g, ' ')
    .replace(/&(#x[0-9a-f]+|#[0-9]+|[a-z]+);/gi, decodeEntity)
    .replace(/\s+/g, ' ')
    .trim();
}
