// The short code of a platform, made from its name.

/** First letters of up to four words, or the first three characters of a single word; upper case. */
export function platformCodeFromName(name: string): string {
  const trimmed = name.trim();
  const words = trimmed.split(/[^\p{L}\p{N}]+/u).filter((word) => word !== '');
  const code = words.length >= 2 ? words.slice(0, 4).map((word) => [...word][0]).join('') : [...(words[0] ?? trimmed)].slice(0, 3).join('');
  return code.toUpperCase();
}
