// The measured turns, the same in both shells, through the interface's own
// transport: generate the catalogue, then select every status row TURNS
// times as rows (the answer the bridge gives without a form) and through the
// interface's select (in columns, turned into rows on the page). The desktop
// page runs on load and reports through runBenchPage; the browser run calls
// window.runSelect.
import { callCommand } from '../../../interface/shell/host';
import { isDesktopShell } from '../../../interface/shell/transport/desktop';
import { CATALOG_DB, loadCatalog, select } from '../../../interface/store/db/db';
import { rowsOfColumns, type ColumnAnswer } from '../../../interface/store/db/columnRows';
import { generateCatalogue } from './generate';
import { runBenchPage } from '../../common/benchPage';

interface Params {
  query: string;
  turns: number;
}

async function timed<T>(run: () => Promise<T>): Promise<[T, number]> {
  const started = performance.now();
  const result = await run();
  return [result, performance.now() - started];
}

async function runSelect({ query, turns }: Params) {
  await loadCatalog();
  const made = await generateCatalogue();
  const rowsMs: number[] = [];
  const columnsMs: number[] = [];
  const turningMs: number[] = [];
  let rows = 0;
  for (let turn = 0; turn < turns; turn++) {
    const [asRows, ms] = await timed(() => callCommand<unknown[]>('plugin:sql|select', { db: CATALOG_DB, query, values: [] }));
    rowsMs.push(ms);
    const [inColumns, columnMs] = await timed(() => select(query));
    columnsMs.push(columnMs);
    if (inColumns.length !== asRows.length) throw new Error('the two answers differ in length');
    rows = inColumns.length;
    const answer = await callCommand<ColumnAnswer>('plugin:sql|select', { db: CATALOG_DB, query, values: [], form: 'columns' });
    const started = performance.now();
    rowsOfColumns(answer);
    turningMs.push(performance.now() - started);
  }
  return { ...made, rows, rowsMs, columnsMs, turningMs };
}

(window as unknown as { runSelect: typeof runSelect }).runSelect = runSelect;

if (isDesktopShell()) runBenchPage(() => runSelect({ query: 'SELECT * FROM track_platform_status', turns: 3 }));
