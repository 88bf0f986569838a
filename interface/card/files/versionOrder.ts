// The order and labels of a track's versions as the card lists them.
import { translate } from '../../i18n';
import { parseDuration, splitDurations } from '../../store/files/durationText';
import { fileStem } from '../../scan/paths';
import { versionLabelOf } from '../../scan/versionLabel';
import { isVersionWord } from '../../scan/versionWords';
import { nameKey } from '../../scan/words';

export interface VersionRowText {
  id: string;
  label: string | null;
  file: string | null;
  duration: string | null;
}

function matchesEntry(entry: string, duration: string | null): boolean {
  if (duration === null) return false;
  const a = parseDuration(entry);
  const b = parseDuration(duration);
  return (a !== null && b !== null && Math.abs(a - b) <= 1) || duration.trim() === entry;
}

/** Rows matched to the lengths text's entries first, in entry order; the rest after, as given. */
export function orderVersionsByLengths<T extends VersionRowText>(text: string | null, rows: readonly T[]): T[] {
  const taken = new Set<T>();
  const ordered: T[] = [];
  for (const entry of splitDurations(text)) {
    const row = rows.find((candidate) => !taken.has(candidate) && matchesEntry(entry, candidate.duration));
    if (row === undefined) continue;
    taken.add(row);
    ordered.push(row);
  }
  return [...ordered, ...rows.filter((row) => !taken.has(row))];
}

/** The ordered rows' lengths joined by ", ", else the stored text. */
export function versionLengthsText(text: string | null, rows: readonly VersionRowText[]): string {
  const lengths = orderVersionsByLengths(text, rows)
    .map((row) => row.duration?.trim() ?? '')
    .filter((duration) => duration !== '');
  return lengths.length > 0 ? lengths.join(', ') : (text ?? '');
}

const escapeRegExp = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/** The title's words as a run in the text, apostrophes allowed inside words, not touching other letters or digits. */
function titleRun(text: string, title: string): { start: number; end: number } | null {
  const words = nameKey(title).split(' ').filter((word) => word !== '');
  if (words.length === 0) return null;
  const word = (w: string) => [...w].map(escapeRegExp).join("['’]?");
  const pattern = new RegExp(`(?<![\\p{L}\\p{N}])${words.map(word).join('[^\\p{L}]+')}(?![\\p{L}\\p{N}])`, 'u');
  // Lower case and "ё" as "е" keep the text's length, so the match's place is the text's.
  const match = pattern.exec(text.toLowerCase().replace(/ё/g, 'е'));
  return match ? { start: match.index, end: match.index + match[0].length } : null;
}

const EDGE = /^[\s\-–—_.,:;]+|[\s\-–—_.,:;]+$/g;
const ONE_PAIR = /^[([{]([^()[\]{}]*)[)\]}]$/;

/** What a version is called, from its stored label, file name and the track's title. */
export function versionLabel(label: string | null, file: string | null, title: string): string {
  const start = label?.trim() || (file ? fileStem(file) : '') || file || '';
  const run = titleRun(start, title);
  if (run === null) return start;
  const before = start.slice(0, run.start);
  if (/[^\d\p{P}\p{S}\s]/u.test(before)) {
    const words = nameKey(before).split(' ').filter((word) => word !== '');
    return words.every(isVersionWord) ? versionLabelOf(start, [title]) : start;
  }
  let after = start.slice(run.end).replace(EDGE, '');
  after = ONE_PAIR.exec(after)?.[1].trim() ?? after;
  if (after !== '') return after;
  const withoutNumber = start.replace(/^\d+\.?\s*/, '');
  if (nameKey(withoutNumber) === nameKey(title) && !/[()[\]{}]/.test(withoutNumber)) return 'Main';
  return file || start;
}

/** Each row's label; a label already given gets the row's file name in parentheses. */
export function versionDisplayLabels(rows: readonly VersionRowText[], title: string): Map<string, string> {
  const labels = new Map<string, string>();
  const given = new Set<string>();
  for (const row of rows) {
    const label = versionLabel(row.label, row.file, title) || row.file || translate('File');
    labels.set(row.id, given.has(label) && row.file && row.file !== label ? `${label} (${row.file})` : label);
    given.add(label);
  }
  return labels;
}
