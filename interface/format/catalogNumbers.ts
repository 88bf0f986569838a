// Natural order of catalogue numbers: "A9" before "A10", blanks last.
import { uiLocale } from '../i18n/language';

const RUNS = /\d+|\D+/g;
const isDigits = (run: string) => /^\d/.test(run);

/** Compares two catalogue numbers; direction 1 ascending, −1 descending; blanks always sort last. */
export function compareCatalogNumbers(
  a: string | null | undefined,
  b: string | null | undefined,
  direction: 1 | -1 = 1,
): number {
  const left = a ?? '';
  const right = b ?? '';
  const leftBlank = left.trim() === '';
  const rightBlank = right.trim() === '';
  if (leftBlank || rightBlank) return leftBlank === rightBlank ? 0 : leftBlank ? 1 : -1;
  const leftRuns = left.match(RUNS) ?? [];
  const rightRuns = right.match(RUNS) ?? [];
  for (let at = 0; at < Math.min(leftRuns.length, rightRuns.length); at += 1) {
    const [x, y] = [leftRuns[at], rightRuns[at]];
    const order =
      isDigits(x) && isDigits(y)
        ? Math.sign(Number(x) - Number(y))
        : x.toLowerCase().localeCompare(y.toLowerCase(), uiLocale);
    if (order !== 0) return order * direction;
  }
  if (leftRuns.length !== rightRuns.length) return Math.sign(leftRuns.length - rightRuns.length) * direction;
  return (left < right ? -1 : left > right ? 1 : 0) * direction;
}
