// The popover's note under a column's choices: how many of its cells come in
// differently from how they read (odd marks, unreadable values, tracks still
// in progress, titles read from links).
import { translate, translatePlural } from '../i18n/translate';
import type { ColumnInfo } from './analyseSheet';
import { countUnreadable, inProgressCount, urlTitleCount } from './columnChecks';
import type { ImportCounts } from './importCounts';
import { orList } from './importWizardTexts';
import type { LookReason } from './lookReasons';
import type { ImportTarget } from './targets';

export interface ColumnNoteInput {
  column: number;
  info: ColumnInfo;
  target: ImportTarget;
  reason: LookReason | null;
  counts: ImportCounts | null;
  dataRows: readonly (readonly string[])[];
  stageNames: readonly string[];
  titleIndex: number;
}

/** The note for one column, or null when its cells come in as they read. */
export function columnNote({ column, info, target, reason, counts, dataRows, stageNames, titleIndex }: ColumnNoteInput): string | null {
  if (target.kind === 'platform') {
    const odd = counts?.unknownMarks.find((entry) => entry.column === column);
    if (!odd) return null;
    const shown = odd.words.slice(0, 3).map((word) => `“${word}”`);
    const say = odd.words.length > 3 ? translate('{list} and {n} more', { list: shown.join(', '), n: odd.words.length - 3 }) : orList(shown);
    return `${translatePlural(odd.count, '{n} cell says {say}.', '{n} cells say {say}.', { say })} ${translatePlural(odd.count, 'It comes in as Not marked.', 'They come in as Not marked.')} ${translatePlural(odd.count, 'Change it after the import with the brush.', 'Change them after the import with the brush.')}`;
  }
  if (reason?.code === 'unreadable') {
    const n = countUnreadable(dataRows, column, info.suggestion);
    const first =
      reason.kind === 'date'
        ? translatePlural(n, '{n} cell isn’t a date', '{n} cells aren’t dates')
        : reason.kind === 'year'
          ? translatePlural(n, '{n} cell isn’t a year', '{n} cells aren’t years')
          : translatePlural(n, '{n} cell isn’t a BPM number', '{n} cells aren’t BPM numbers');
    return `${first}. ${translatePlural(n, 'It comes in empty.', 'They come in empty.')}`;
  }
  if (target.kind === 'track' && target.key === 'stage') {
    const stages = inProgressCount(dataRows, column, stageNames);
    if (stages.count === 0) return null;
    const words = stages.words.map((word) => `“${word}”`).join(', ');
    const first = translatePlural(stages.count, '{n} track goes to In progress: {words}.', '{n} tracks go to In progress: {words}.', { words });
    return stages.rest > 0 ? `${first} ${translate('The rest go to the catalog.')}` : first;
  }
  if (column === titleIndex) {
    const links = urlTitleCount(dataRows, counts?.titleCols ?? [column]);
    if (links.count > 0 && links.example) {
      return translatePlural(links.count, '{n} name is read from store links, like “{example}”.', '{n} names are read from store links, like “{example}”.', { example: links.example });
    }
  }
  return null;
}
