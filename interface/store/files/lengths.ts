// The lengths text of a track ("3:10, 0:30"): normalising, comparing, and
// computing it from the track's version files.
import { parseDuration, splitDurations } from './durationText';
import { formatLength } from '../../scan/versionLabel';
import { orderVersionFiles, type FileKind } from './trackFilesLabels';

export { splitDurations };

/** Entries joined by ", ". */
export function joinDurations(entries: readonly string[]): string {
  return entries.join(', ');
}

/** The text split and joined again; null when it has no entry. */
export function normalizedDurations(text: string | null | undefined): string | null {
  const entries = splitDurations(text);
  return entries.length === 0 ? null : joinDurations(entries);
}

const SLACK_SECONDS = 1;

interface LengthEntry {
  text: string;
  seconds: number | null;
}

/** One of several durations within a second of each other, and each other text once. */
function distinctEntries(text: string | null | undefined): LengthEntry[] {
  const kept: LengthEntry[] = [];
  for (const entry of splitDurations(text)) {
    const seconds = parseDuration(entry);
    const repeated = kept.some((other) =>
      seconds !== null && other.seconds !== null ? Math.abs(other.seconds - seconds) <= SLACK_SECONDS : other.text === entry,
    );
    if (!repeated) kept.push({ text: entry, seconds });
  }
  return kept;
}

function partners(a: LengthEntry, b: LengthEntry): boolean {
  if (a.seconds !== null && b.seconds !== null) return Math.abs(a.seconds - b.seconds) <= SLACK_SECONDS;
  return a.seconds === null && b.seconds === null && a.text === b.text;
}

/** Every entry of each text has a partner in the other: durations within 1 s, other entries equal. */
export function lengthsAgree(a: string | null | undefined, b: string | null | undefined): boolean {
  const left = distinctEntries(a);
  const right = distinctEntries(b);
  return left.every((x) => right.some((y) => partners(x, y))) && right.every((y) => left.some((x) => partners(x, y)));
}

/** The new text has entries, disagrees with the old one and has at least as many distinct entries. */
export function lengthsGrow(oldText: string | null | undefined, newText: string | null | undefined): boolean {
  const added = distinctEntries(newText);
  return added.length > 0 && !lengthsAgree(oldText, newText) && added.length >= distinctEntries(oldText).length;
}

/** How many entries replacing `oldText` with `newText` would drop: 0 when there is nothing new or they agree. */
export function replacedLengthCount(oldText: string | null | undefined, newText: string | null | undefined): number {
  if (splitDurations(newText).length === 0 || lengthsAgree(oldText, newText)) return 0;
  return splitDurations(oldText).length;
}

export interface LengthSource {
  path: string;
  kind: FileKind;
  durationSecs?: number | null;
  cloud?: boolean;
}

/**
 * The lengths of the version files in version order; empty while any version
 * file is still in the cloud, since its length is not known yet.
 */
export function durationsFromVersions(files: readonly LengthSource[], names: readonly string[]): string {
  const versions = files.filter((file) => file.kind === 'version');
  if (versions.some((file) => file.cloud)) return '';
  return joinDurations(
    orderVersionFiles(versions, names)
      .map((file) => formatLength(file.durationSecs))
      .filter((text): text is string => text !== null),
  );
}
