// The search's folding: lower case, and accents removed only when that keeps
// the length, so that positions in the folded text are positions in the shown text.

const ASCII = /^[\x00-\x7f]*$/;

/** Plain ASCII: nothing to normalise, no accents to remove. */
export function isAscii(text: string): boolean {
  return ASCII.test(text);
}

export function foldText(text: string): string {
  const lower = text.toLowerCase();
  // Plain ASCII has no accents to remove: the common case of a large load.
  if (isAscii(text)) return lower;
  const bare = lower.normalize('NFD').replace(/\p{M}/gu, '');
  return bare.length === text.length ? bare : lower;
}
