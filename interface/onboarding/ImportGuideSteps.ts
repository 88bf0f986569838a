// The steps of the guide over the import window: which apply to the sheet
// at hand, what each says, and which parts of the window each points at.
import { translate, translatePlural, joinList } from '../i18n';
import { statusWordOf } from '../import/statusWords';
import type { DuplicatePolicy } from '../import/importTypes';
import type { TrackStatus } from '../import/targets';

export type GuideStepId = 'result' | 'already' | 'rows' | 'head' | 'platform' | 'list' | 'yellow' | 'pick' | 'import';

export interface StatusPair {
  word: string;
  status: string;
}

/** What the guide says about the sheet, read from the window as it stands. */
export interface GuideFacts {
  newTracks: number;
  /** The list's name as shown, quoted. */
  listName: string;
  inCatalogue: number;
  policy: DuplicatePolicy;
  /** The header of the column the names come from, or null. */
  titleColumn: string | null;
  platform: { index: number; column: string; name: string; pairs: readonly StatusPair[] } | null;
  list: { index: number; column: string; name: string; kind: 'list' | 'field' } | null;
  /** Yellow columns not looked at yet. */
  yellow: number;
}

export interface GuideStep {
  id: GuideStepId;
  title: string;
  text: string;
  /** The parts of the window the step highlights. */
  selector: string;
  /** Whether the highlight is cut to the visible part of the sheet. */
  inSheet: boolean;
}

/** The steps that apply, in order: the optional ones only when their subject exists. */
export function guideStepIds(facts: GuideFacts): GuideStepId[] {
  const ids: GuideStepId[] = ['result'];
  if (facts.inCatalogue > 0) ids.push('already');
  ids.push('rows', 'head');
  if (facts.platform) ids.push('platform');
  if (facts.list) ids.push('list');
  if (facts.yellow > 0) ids.push('yellow', 'pick');
  ids.push('import');
  return ids;
}

const policySentence = (policy: DuplicatePolicy, n: number): string => {
  switch (policy) {
    case 'skip':
      return translatePlural(
        n,
        'Right now it is skipped, and its row is grey. Click Change to fill in its empty fields or to add it again.',
        'Right now they are skipped, and their rows are grey. Click Change to fill in their empty fields or to add them again.',
      );
    case 'fill':
      return translatePlural(
        n,
        'Right now its empty fields are filled in from the file. Click Change to skip it or to add it again.',
        'Right now their empty fields are filled in from the file. Click Change to skip them or to add them again.',
      );
    case 'add':
      return translatePlural(
        n,
        'Right now it is added again as a new track. Click Change to skip it or to fill in its empty fields.',
        'Right now they are added again as new tracks. Click Change to skip them or to fill in their empty fields.',
      );
  }
};

const columnCells = (index: number) => `.ic-table [data-col="${index}"]`;

/** One step's title, text and highlighted parts, for the facts as they are now. */
export function guideStep(id: GuideStepId, facts: GuideFacts): GuideStep {
  const step = (title: string, parts: readonly string[], selector: string, inSheet = false): GuideStep => ({
    id,
    title,
    text: parts.join(' '),
    selector,
    inSheet,
  });
  switch (id) {
    case 'result':
      return step(
        translate('How many tracks, and where.'),
        [
          facts.newTracks === 0
            ? translate('The file has no new tracks. The list for them is {list}.', { list: facts.listName })
            : translatePlural(facts.newTracks, 'The file has {n} new track. It goes to the list {list}.', 'The file has {n} new tracks. They go to the list {list}.', { list: facts.listName }),
          translate('Click Change list to pick another list or make a new one.'),
        ],
        '.ic-bar-main',
      );
    case 'already':
      return step(
        translatePlural(facts.inCatalogue, 'This track is already there.', 'These tracks are already there.'),
        [
          translatePlural(facts.inCatalogue, '{n} track from the file is already in your catalog.', '{n} tracks from the file are already in your catalog.'),
          policySentence(facts.policy, facts.inCatalogue),
        ],
        '.ic-already',
      );
    case 'rows':
      return step(
        translate('This is your sheet.'),
        [
          translate('These are the first rows of the file, as they are. Each row becomes a track.'),
          facts.titleColumn !== null ? translate('The name comes from the {col} column.', { col: facts.titleColumn }) : translate('No column gives the name yet.'),
        ],
        '.ic-table tbody',
        true,
      );
    case 'head':
      return step(
        translate('Here your sheet meets quillmar.'),
        [translate('On top is the column name from your sheet. Under it is what it becomes in quillmar. quillmar worked out almost all of it by itself.')],
        '.ic-table thead',
        true,
      );
    case 'platform': {
      const platform = facts.platform!;
      const pairs = platform.pairs.map((pair) => translate('{word} is {status}', { word: pair.word, status: pair.status }));
      return step(
        translate('For example, a platform.'),
        [
          translate('The {col} column became the platform {name}.', { col: platform.column, name: platform.name }),
          pairs.length > 0 ? translate('Your marks became its dots: {pairs}.', { pairs: joinList(pairs) }) : translate('Your marks became its dots.'),
          translate('The same goes for every platform in the file.'),
        ],
        columnCells(platform.index),
        true,
      );
    }
    case 'list': {
      const list = facts.list!;
      return list.kind === 'list'
        ? step(
            translate('Or a list.'),
            [translate('The {col} column became the {name} list. Each word is a separate tag on the track card. Later you can search and pick tracks by them.', { col: list.column, name: list.name })],
            columnCells(list.index),
            true,
          )
        : step(translate('Or a field.'), [translate('The {col} column became the {name} field on the track card.', { col: list.column, name: list.name })], columnCells(list.index), true);
    }
    case 'yellow':
      return step(
        translate('Yellow means your decision is needed.'),
        [
          translatePlural(
            facts.yellow,
            'In this {n} column quillmar is not sure. Look at it yourself. The Look at {n} column button takes you through it.',
            'In these {n} columns quillmar is not sure. Look at them yourself. The Look at {n} columns button takes you through them one by one.',
          ),
        ],
        '.ic-col-head.is-look',
        true,
      );
    case 'pick':
      return step(
        translate('Choose what the column becomes.'),
        [
          translate('quillmar suggests an option and says why.'),
          facts.yellow <= 1 ? translate('Pick the right one, then click Finish.') : translate('Pick the right one, and Next column opens the next yellow column.'),
          translate('Any other column changes the same way: click its name.'),
        ],
        '.ic-popover',
      );
    case 'import':
      return step(
        translate('Import.'),
        [
          facts.yellow > 0
            ? translate('When no yellow columns are left, the button turns yellow. Click it, and the tracks appear in your catalog.')
            : translate('All columns are worked out. Click Import, and the tracks appear in your catalog.'),
          translate('You can open this guide again with the “?” button.'),
        ],
        '.ic-import',
      );
  }
}

/**
 * The two most frequent status words of a platform column's cells (those of
 * titled rows), as written first, with their statuses' labels.
 */
export function frequentStatusWords(cells: readonly string[], labelOf: (status: TrackStatus) => string): StatusPair[] {
  const seen = new Map<string, { word: string; status: TrackStatus; count: number; first: number }>();
  cells.forEach((cell, at) => {
    const word = cell.trim();
    const known = word === '' ? null : statusWordOf(word);
    if (!known) return;
    const key = word.toLowerCase();
    const entry = seen.get(key);
    if (entry) entry.count += 1;
    else seen.set(key, { word, status: known.status, count: 1, first: at });
  });
  return [...seen.values()]
    .sort((a, b) => b.count - a.count || a.first - b.first)
    .slice(0, 2)
    .map((entry) => ({ word: entry.word, status: labelOf(entry.status) }));
}
