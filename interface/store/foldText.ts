// The search's folding: lower case, and accents removed only when that keeps
// the length, so that positions in the folded text are positions in the shown text.
export function foldText(text: string): string {
  const lower = text.toLowerCase();
  const bare = lower.normalize('NFD').replace(/\p{M}/gu, '');
  return bare.length === text.length ? bare : lower;
}
