// The import window while the sheet or the catalogue is read: what is being
// read, how far, or why it could not be; and the file's facts with its sheets to pick.
import type { ReadProgress, SpreadsheetFile } from '../exchange/openSpreadsheet';
import { formatFileSize } from '../exchange/spreadsheetFiles';
import { translate } from '../i18n/translate';

interface SheetReadingProps {
  file: SpreadsheetFile;
  sheetName: string;
  sheetIndex: number;
  reading: ReadProgress | null;
  readError: string | null;
  catalogError: string | null;
  onSheet(index: number): void;
}

export function SheetReading({ file, sheetName, sheetIndex, reading, readError, catalogError, onSheet }: SheetReadingProps) {
  const failed = readError || catalogError;
  const head = failed
    ? translate("Couldn't read this sheet")
    : file.sheetNames.length > 1
      ? translate('Reading “{name}”', { name: sheetName })
      : translate('Reading the file');
  const line =
    reading?.stage === 'converting' && reading.total > 0
      ? translate('Reading rows — {done} of {total}', { done: reading.done, total: reading.total })
      : reading?.stage === 'parsing'
        ? translate('Unpacking the sheet — this is the slow part on a big workbook')
        : reading
          ? translate('Opening the workbook')
          : translate('Reading your catalog to match against');
  return (
    <section className="ic-reading" aria-busy={!readError && !catalogError}>
      <h3 className="ic-reading-head">{head}</h3>
      {failed ? (
        <p className="ic-blocker">{readError ?? catalogError}</p>
      ) : (
        <>
          <p className="ic-note">{line}</p>
          <progress className="ic-progress" max={reading?.total || undefined} value={reading?.stage === 'converting' && reading.total > 0 ? reading.done : undefined} />
        </>
      )}
      <dl className="ic-facts">
        <dt>{translate('File')}</dt>
        <dd>{file.fileName}</dd>
        <dt>{translate('Size')}</dt>
        <dd>{formatFileSize(file.bytes)}</dd>
        <dt>{translate('Sheets')}</dt>
        <dd className="ic-chips">
          {file.sheetNames.map((name, at) => (
            <button key={name} type="button" className={`ic-chip is-button${at === sheetIndex ? ' is-on' : ''}`} onClick={() => onSheet(at)}>
              {name}
            </button>
          ))}
        </dd>
      </dl>
    </section>
  );
}
