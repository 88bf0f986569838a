// The one status card at the top of the Files tab: the first rule that
// applies gives its tone, title, lines and the action that matters most.
import { translate, translatePlural } from '../../i18n';
import { cantOpenLine, foundFoldersLine, movedFoldersLine } from '../moved/movedFoldersText';
import type { CoverageCounts } from './coverageCounts';

export type CardTone = 'ring' | 'gone' | 'off' | 'ok';
export type CardAction = 'add' | 'locate' | 'review' | 'find' | 'link' | 'quietLink';

export interface GoneGroup {
  /** The highest missing folder above the group's music folders, or the one folder itself. */
  root: string;
  rootName: string;
  /** Display names of the group's music folders other than the root itself. */
  otherNames: string[];
  placeIds: string[];
  tracks: number;
}

export interface StatusInput {
  folders: number;
  checking: boolean;
  /** The rows are shown while findable and fresh are still being computed. */
  counting: boolean;
  reading: string | null;
  counts: CoverageCounts;
  /** Null while not known. */
  findable: number | null;
  goneGroups: readonly GoneGroup[];
  /** Lost tracks whose new folders were found or are to check. */
  found: number;
  /** Names of the drives not connected that hold a folder that is not a copy. */
  offDrives: readonly string[];
}

export interface StatusCardContent {
  tone: CardTone;
  title: string;
  lines: string[];
  quiet?: string;
  action?: { kind: CardAction; label: string };
  /** The ok card's first line ends with "Show them". */
  showMissing?: boolean;
}

export const tracksText = (n: number) => translatePlural(n, '{n} track', '{n} tracks');

/** The line telling where a gone group's tracks can't be opened. */
export function goneTracksLine(group: GoneGroup): string {
  if (group.tracks === 0) return translate('No track of your catalog is linked to it.');
  const tracks = tracksText(group.tracks);
  const names = group.otherNames;
  if (names.length > 2) {
    return translatePlural(
      names.length - 2,
      '{tracks} in {first}, {second} and {n} other folder can’t be opened.',
      '{tracks} in {first}, {second} and {n} other folders can’t be opened.',
      { tracks, first: names[0], second: names[1] },
    );
  }
  if (names.length > 0) {
    const where = names.length === 1 ? names[0] : translate('{a} and {b}', { a: names[0], b: names[1] });
    return translate('{tracks} in {where} can’t be opened.', { tracks, where });
  }
  return translate('{tracks} in it can’t be opened.', { tracks });
}

/** What the sure linking offers: c findable of n tracks, w of them in progress. */
export function sureLinkLine(findable: number, counts: Pick<CoverageCounts, 'total' | 'inWork' | 'loose'>): string {
  const { total, inWork } = counts;
  if (counts.loose < total) return translatePlural(findable, 'quillmar found files for {n} more track.', 'quillmar found files for {n} more tracks.');
  if (inWork > 0) {
    const n = total - inWork;
    return findable === total
      ? translatePlural(n, 'quillmar found files for all {n} track and {w} in progress.', 'quillmar found files for all {n} tracks and {w} in progress.', { w: inWork })
      : translatePlural(n, 'quillmar found files for {c} of your {n} track and {w} in progress.', 'quillmar found files for {c} of your {n} tracks and {w} in progress.', { c: findable, w: inWork });
  }
  return findable === total
    ? translatePlural(total, 'quillmar found files for all {n} track.', 'quillmar found files for all {n} tracks.')
    : translatePlural(total, 'quillmar found files for {c} of your {n} track.', 'quillmar found files for {c} of your {n} tracks.', { c: findable });
}

function offCard(drives: readonly string[], offline: number): StatusCardContent {
  const one = drives.length === 1;
  const title = one ? translate('“{name}” is not connected.', { name: drives[0] }) : translatePlural(drives.length, '{n} drive is not connected.', '{n} drives are not connected.');
  const lines =
    offline > 0
      ? [one ? translate('quillmar can’t check the {tracks} on it.', { tracks: tracksText(offline) }) : translate('quillmar can’t check the {tracks} on them.', { tracks: tracksText(offline) })]
      : [];
  const them = offline > 0;
  const quiet = one
    ? them
      ? translate('Nothing is lost. Connect the drive and quillmar checks them again.')
      : translate('Nothing is lost. Connect the drive and quillmar checks it again.')
    : them
      ? translate('Nothing is lost. Connect the drives and quillmar checks them again.')
      : translate('Nothing is lost. Connect the drives and quillmar checks it again.');
  return { tone: 'off', title, lines, quiet };
}

function okCard(counts: CoverageCounts, findable: number | null): StatusCardContent {
  const { total, loose, missing } = counts;
  const have = total - loose;
  const title =
    loose === 0
      ? translatePlural(total, 'All {n} track has its files.', 'All {n} tracks have their files.')
      : have === 1
        ? translatePlural(total, '{h} of your {n} track has its files.', '{h} of your {n} tracks has its files.', { h: have })
        : translatePlural(total, '{h} of your {n} track have their files.', '{h} of your {n} tracks have their files.', { h: have });
  const lines = [
    missing > 0
      ? translatePlural(missing, '{n} track has no files in these folders.', '{n} tracks have no files in these folders.')
      : translate('Everything in your music folders is in place.'),
  ];
  const card: StatusCardContent = { tone: 'ok', title, lines, showMissing: missing > 0 };
  if (loose > 0 && findable === null && missing > 0) card.action = { kind: 'quietLink', label: translate('Link files…') };
  return card;
}

/** The card for the tab's state; the first rule that applies wins. */
export function statusCard(input: StatusInput): StatusCardContent {
  const { counts, findable } = input;
  if (input.folders === 0) {
    return {
      tone: 'ring',
      title: translate('quillmar doesn’t know where your music is yet.'),
      lines: [translate('Add the folder where you keep your tracks. A folder high up is best: everything inside it is read.')],
      action: { kind: 'add', label: translate('Add folder…') },
    };
  }
  if (input.checking || (input.counting && counts.loose > 0 && findable === null)) {
    return { tone: 'ring', title: translate('Checking your music folders…'), lines: input.reading ? [input.reading] : [] };
  }
  const gone = input.goneGroups[0];
  if (gone) {
    return {
      tone: 'gone',
      title: translate('“{name}” was moved or renamed.', { name: gone.rootName }),
      lines: [goneTracksLine(gone)],
      quiet: translate('Your files and catalog are not changed.'),
      action: { kind: 'locate', label: translate('Locate “{name}”…', { name: gone.rootName }) },
    };
  }
  if (counts.lost > 0 && input.found > 0) {
    return {
      tone: 'gone',
      title: foundFoldersLine(Math.min(input.found, counts.lost)),
      lines: [translate('Nothing is relinked until you review them.')],
      action: { kind: 'review', label: translate('Review…') },
    };
  }
  if (counts.lost > 0) {
    return { tone: 'gone', title: movedFoldersLine(counts.lost), lines: [cantOpenLine(counts.lost)], action: { kind: 'find', label: translate('Find them…') } };
  }
  if (counts.loose > 0 && findable !== null && findable > 0) {
    return {
      tone: 'ring',
      title: sureLinkLine(findable, counts),
      lines: [translate('Nothing is linked yet. You check the list first.')],
      action: { kind: 'link', label: translatePlural(findable, 'Link files for {n} track…', 'Link files for {n} tracks…') },
    };
  }
  if (input.offDrives.length > 0) return offCard(input.offDrives, counts.offline);
  return okCard(counts, findable);
}
