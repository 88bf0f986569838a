// Names too wide for their place lose their middle, keeping more of the end.

/** The text cut to keep n characters, the last ⌈0.55 n⌉ of them after "…"; whole when it has no more than n. */
export function middleCut(text: string, keep: number): string {
  const characters = [...text];
  if (characters.length <= keep) return text;
  const n = Math.max(2, keep);
  const tail = Math.ceil(0.55 * n);
  return `${characters.slice(0, n - tail).join('')}…${characters.slice(characters.length - tail).join('')}`;
}

/** The most characters that fit, by binary search over `fits` (at least 2). */
export function longestFittingCut(text: string, fits: (cut: string) => boolean): string {
  if (fits(text)) return text;
  let low = 2;
  let high = [...text].length - 1;
  while (low < high) {
    const mid = Math.ceil((low + high) / 2);
    if (fits(middleCut(text, mid))) low = mid;
    else high = mid - 1;
  }
  return middleCut(text, low);
}
