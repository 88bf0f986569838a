// A page that reads selects the interface's two ways (the select wrapper and
// the bare command's rows) and answers a fingerprint of the rows, so a test
// compares tens of megabytes without carrying them back over WebDriver.
import { callCommand } from '../../../interface/shell/host';
import { CATALOG_DB, select } from '../../../interface/store/db/db';
import type { Row } from '../../../interface/store/db/sqlValues';
import { rowsFingerprint, type RowsFingerprint } from '../support/rowsFingerprint';

declare global {
  interface Window {
    answersPage: {
      viaSelect(query: string): Promise<RowsFingerprint>;
      viaRows(query: string): Promise<RowsFingerprint>;
      /** One row of the select's answer, for the texts a fingerprint cannot show. */
      rowOf(query: string, at: number): Promise<Row>;
    };
  }
}

window.answersPage = {
  viaSelect: async (query) => rowsFingerprint(await select(query)),
  viaRows: async (query) => rowsFingerprint(await callCommand<Row[]>('plugin:sql|select', { db: CATALOG_DB, query, values: [] })),
  rowOf: async (query, at) => (await select(query))[at],
};
