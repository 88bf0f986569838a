// Why a column needs the user's look before the import, and what the window says about it.
import { translate, translatePlural } from '../i18n/translate';
import type { ColumnInfo } from './analyseSheet';
import { countUnreadable } from './columnChecks';
import { classifyPlatformWord } from './platformMatch';
import { statusWordOf } from './statusWords';
import type { ImportTarget, MapContext } from './targets';

export type LookReason =
  | { code: 'promoted' }
  | { code: 'taken' }
  | { code: 'unnamed'; values: number }
  | { code: 'listWords'; words: string[] }
  | { code: 'platformOrCheck' }
  | { code: 'looksLike'; name: string }
  | { code: 'unknownMarks' }
  | { code: 'checkOrPlatform' }
  | { code: 'marksAsText'; marks: string[] }
  | { code: 'unreadable'; kind: 'date' | 'year' | 'bpm' }
  | { code: 'displaced' };

const MARKS_AS_TEXT_SHARE = 0.6;

/**
 * The reason a column needs a look, from its analysis and current target, or null. `unknownWords` are the
 * column's platform words that match no platform and no preset; `isTitled` tells the rows that have a title.
 */
export function lookReasonOf(
  column: ColumnInfo,
  target: ImportTarget,
  context: MapContext,
  dataRows: readonly (readonly string[])[],
  unknownWords: readonly string[],
  isTitled: (row: readonly string[]) => boolean,
): LookReason | null {
  if (column.why === 'promoted') return { code: 'promoted' };
  if (column.why === 'taken') return { code: 'taken' };
  if (column.why === 'unnamed') return { code: 'unnamed', values: column.filled };
  if (target.kind === 'platformList' && unknownWords.length > 0) return { code: 'listWords', words: [...unknownWords] };
  const titledCells = () =>
    dataRows.filter(isTitled).map((row) => (row[column.index] ?? '').trim()).filter((cell) => cell !== '');
  if (target.kind === 'platform') {
    if (column.why === 'values') {
      const match = classifyPlatformWord(column.header, context);
      if (match.kind === 'unknown') return { code: 'platformOrCheck' };
      if (match.kind === 'similar') return { code: 'looksLike', name: match.name };
    }
    if (titledCells().some((cell) => !statusWordOf(cell))) return { code: 'unknownMarks' };
  }
  if (target.kind === 'newCheck' && column.why === 'values') return { code: 'checkOrPlatform' };
  if (target.kind === 'newField' || target.kind === 'field') {
    const cells = titledCells();
    if (cells.length >= 3 && cells.filter((cell) => statusWordOf(cell)).length >= MARKS_AS_TEXT_SHARE * cells.length) {
      return { code: 'marksAsText', marks: [...new Set(cells)].slice(0, 3) };
    }
  }
  if (target.kind === 'track' && (target.key === 'date' || target.key === 'year' || target.key === 'bpm')) {
    if (countUnreadable(dataRows, column.index, target) > 0) return { code: 'unreadable', kind: target.key };
  }
  return null;
}

const WORDS_SHOWN = 3;

/** The reason as the column's popover says it; `col` and `field` name the column and field involved in a take. */
export function lookReasonText(reason: LookReason, involved: { col?: string; field?: string } = {}): string {
  switch (reason.code) {
    case 'promoted':
      return translate('No column is called Title. This one looks most like names.');
    case 'taken':
      return involved.col && involved.field
        ? translate('{col} fills {field} too, and has more values.', { col: involved.col, field: involved.field })
        : translate('Another column fills the same field and has more values.');
    case 'unnamed':
      return translatePlural(reason.values, 'This column has no name but holds {n} value.', 'This column has no name but holds {n} values.');
    case 'listWords': {
      const shown = reason.words.slice(0, WORDS_SHOWN).join(', ');
      const more = reason.words.length - WORDS_SHOWN;
      return more > 0
        ? translatePlural(reason.words.length, '{n} word isn’t a platform you have: {words} and {m} more.', '{n} words aren’t platforms you have: {words} and {m} more.', { words: shown, m: more })
        : translatePlural(reason.words.length, '{n} word isn’t a platform you have: {words}.', '{n} words aren’t platforms you have: {words}.', { words: shown });
    }
    case 'platformOrCheck':
      return translate('Marks like TRUE and FALSE, under a name that isn’t a platform you have.');
    case 'looksLike':
      return translate('The name looks like your platform {name}.', { name: reason.name });
    case 'unknownMarks':
      return translate('Some words here aren’t marks quillmar knows.');
    case 'checkOrPlatform':
      return translate('Only yes and no, under a name that isn’t a platform.');
    case 'marksAsText':
      return translate('Most cells here are marks: {marks}.', { marks: reason.marks.join(', ') });
    case 'unreadable':
      return reason.kind === 'date'
        ? translate('Some cells here aren’t dates.')
        : reason.kind === 'year'
          ? translate('Some cells here aren’t years.')
          : translate('Some cells here aren’t BPM numbers.');
    case 'displaced':
      return translate('Was {field}. {col} took it.', { col: involved.col ?? '', field: involved.field ?? '' });
  }
}
