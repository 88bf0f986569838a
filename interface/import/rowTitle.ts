// A track's title in a row: the first title column with a name, and names
// read out of store links when a sheet keeps only links.

const collapse = (text: string) => text.replace(/\s+/g, ' ').trim();

export function looksLikeLink(text: string): boolean {
  return /^(?:https?:\/\/|www\.)/i.test(text);
}

export interface RowTitleSource {
  title: string;
  /** The column the title came from, -1 for none. */
  column: number;
  /** The title was made from a store link. */
  fromLink: boolean;
}

/** Where the row's title comes from: a plain name wins over a link in an earlier column. */
export function readRowTitle(row: readonly string[], columns: readonly number[]): RowTitleSource {
  let link: { text: string; column: number } | null = null;
  for (const column of columns) {
    const cell = collapse(row[column] ?? '');
    if (cell === '') continue;
    if (!looksLikeLink(cell)) return { title: cell, column, fromLink: false };
    link ??= { text: cell, column };
  }
  if (!link) return { title: '', column: -1, fromLink: false };
  const fromLink = titleFromUrl(link.text);
  return { title: fromLink ?? link.text, column: link.column, fromLink: fromLink !== null };
}

/** The title of a row over its title column and fallbacks; empty when none has text. */
export function rowTitle(row: readonly string[], columns: readonly number[]): string {
  return readRowTitle(row, columns).title;
}

const SKIPPED_SEGMENTS = new Set([
  'item',
  'items',
  'track',
  'tracks',
  'music',
  'audio',
  'song',
  'songs',
  'p',
  'en',
  'stock-music',
  'royalty-free-music',
  'details',
]);

function decoded(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    return segment;
  }
}

function titleOfSegment(segment: string): string | null {
  const bare = segment.replace(/\.(?:html?|php)$/i, '').trim();
  if (bare === '' || /^\d+$/.test(bare) || SKIPPED_SEGMENTS.has(bare.toLowerCase())) return null;
  const parts = bare.split(/[-_+\s]+/).filter((part) => part !== '' && !/^\d{5,}$/.test(part));
  if (parts.length === 0 || !parts.some((part) => /\p{L}/u.test(part)) || parts.every((part) => /\d/.test(part))) {
    return null;
  }
  return parts.map((part) => part.charAt(0).toUpperCase() + part.slice(1)).join(' ');
}

/** A title made from a store link's path (/item/dark-cinematic-trailer/123456 gives Dark Cinematic Trailer), or null. */
export function titleFromUrl(text: string): string | null {
  const trimmed = text.trim();
  let url: URL;
  try {
    url = new URL(/^www\./i.test(trimmed) ? `https://${trimmed}` : trimmed);
  } catch {
    return null;
  }
  const segments = url.pathname.split('/').map(decoded);
  for (let at = segments.length - 1; at >= 0; at -= 1) {
    const title = titleOfSegment(segments[at]);
    if (title !== null) return title;
  }
  return null;
}
