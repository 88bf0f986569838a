// What a column's values are, whatever its header says.
import { detectDateOrder, parseImportDate } from './importDates';
import { plainMarks, statusOnlyWords, statusWordOf } from './statusWords';
import type { ImportTarget } from './targets';

export type ValueKind = 'status' | 'date' | 'year' | 'ordinal' | 'bpm' | 'numbers';

/** The kind of trimmed, non-empty values, or null. */
export function valueKind(values: readonly string[]): ValueKind | null {
  const n = values.length;
  if (n === 0) return null;
  const order = detectDateOrder(values);
  let statuses = 0;
  let strong = 0;
  const statusWords = new Set<string>();
  let bpm = 0;
  let small = 0;
  let years = 0;
  let dates = 0;
  let comparisons = 0;
  let rises = 0;
  let previous: number | null = null;
  for (const value of values) {
    const lower = value.toLowerCase();
    const word = statusWordOf(lower);
    if (word) {
      statuses += 1;
      if (word.strong) strong += 1;
      statusWords.add(lower);
    }
    const number = Number(lower);
    if (Number.isFinite(number) && !/[.,]/.test(lower)) {
      if (number >= 40 && number <= 300) bpm += 1;
      if (number >= 0 && number <= 9999) small += 1;
      if (previous !== null) {
        comparisons += 1;
        if (number > previous) rises += 1;
      }
      previous = number;
    }
    if (/^(?:19|20)\d{2}$/.test(lower)) years += 1;
    if (!/^\d+$/.test(lower) && (parseImportDate(lower, order)?.precision ?? 'year') !== 'year') dates += 1;
  }
  const [onlyWord] = statusWords;
  const oneOddWord = statusWords.size === 1 && !plainMarks.has(onlyWord) && !statusOnlyWords.has(onlyWord);
  if (statuses >= 0.8 * n && strong > 0 && !oneOddWord) return 'status';
  if (dates >= 0.8 * n) return 'date';
  if (years >= 0.8 * n) return 'year';
  if (small >= 0.9 * n && comparisons >= 4 && rises >= 0.9 * comparisons) return 'ordinal';
  if (bpm >= 0.8 * n) return 'bpm';
  if (small >= 0.9 * n) return 'numbers';
  return null;
}

/** Under status values a header's field is ignored, except skip and the yes/no fields stems and duplicate flag. */
export function refusesStatusValues(kind: ValueKind | null, target: ImportTarget): boolean {
  if (kind !== 'status') return false;
  return !(target.kind === 'skip' || (target.kind === 'track' && (target.key === 'stems' || target.key === 'duplicateFlag')));
}
