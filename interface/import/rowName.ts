// The name a row gets in the preview, with a note when it did not come plainly from the title column.
import { translate } from '../i18n/translate';
import { readRowTitle } from './rowTitle';

export interface RowName {
  name: string;
  note: string | null;
}

/** `headerOf` names a column in texts. */
export function rowName(row: readonly string[], titleCols: readonly number[], headerOf: (column: number) => string): RowName {
  const source = readRowTitle(row, titleCols);
  const fromTitle = source.column === titleCols[0];
  let note: string | null = null;
  if (source.fromLink) {
    note = fromTitle
      ? translate('Read from the store link in this cell.')
      : translate('Read from the store link in {col}.', { col: headerOf(source.column) });
  } else if (source.column >= 0 && !fromTitle) note = translate('From {col}.', { col: headerOf(source.column) });
  return { name: source.title, note };
}
