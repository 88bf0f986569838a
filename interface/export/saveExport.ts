// Writing a finished export to the file the user chose.
import { callCommand } from '../shell/host';
import { recordUsageEvent } from '../shell/usageEvent';
import type { ExportCatalogue } from './exportCatalogue';
import type { ExportColumn } from './exportColumns';
import { exportDocument } from './exportDocument';
import { storeExportOptions, type ExportOptions } from './exportOptions';
import { buildExportTable, type ExportScopeInput } from './exportTable';

/**
 * Builds the whole table, writes it to `path` with save_text_file (replacing
 * the file), then remembers the options and records export_done. Rejects with
 * the host's text when the file cannot be written; nothing is stored then.
 * Answers the number of tracks written.
 */
export async function saveExport(
  catalogue: ExportCatalogue,
  options: ExportOptions,
  scope: ExportScopeInput,
  columns: readonly ExportColumn[],
  path: string,
): Promise<number> {
  const table = buildExportTable(catalogue, options, scope, columns);
  await callCommand('save_text_file', { path, contents: exportDocument(table, options) });
  storeExportOptions(options);
  recordUsageEvent('export_done');
  return table.rows.length;
}
