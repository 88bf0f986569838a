// The sheets benchmark's page: one read of the benchmark workbook's sheet
// as the import reads it, timed from the call to the answer on
// the page. The workbooks' folder is built into the page (VITE_BENCH_SHEETS).
// In Chromium the driver calls window.readSheet; the desktop page reads the
// format named in the folder's file "desktop-read" ("idle": none, for the
// host's idle size) and reports through runBenchPage.
import { readSpreadsheetSheet } from '../../../interface/exchange/openSpreadsheet';
import { callCommand } from '../../../interface/shell/host';
import { isDesktopShell } from '../../../interface/shell/transport/desktop';
import { runBenchPage } from '../../common/benchPage';

const FOLDER = import.meta.env.VITE_BENCH_SHEETS as string;

async function readSheet(format: string): Promise<Record<string, unknown>> {
  const started = performance.now();
  const sheet = await readSpreadsheetSheet(`${FOLDER}/tracks.${format}`, 'Tracks');
  return { format, ms: performance.now() - started, rows: sheet.rows.length };
}

async function desktopRead(): Promise<Record<string, unknown>> {
  const format = (await callCommand<string>('read_text_file', { path: `${FOLDER}/desktop-read` })).trim();
  return format === 'idle' ? { idle: true } : readSheet(format);
}

Object.assign(window, { readSheet });
if (isDesktopShell()) runBenchPage(desktopRead);
