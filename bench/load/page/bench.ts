// The load benchmark's page: fills the catalogue once, then times the main
// window's whole catalogue load beside the same statements' raw selects.
import { openCatalogDb, type CatalogDb } from '../../../interface/store/db/catalogDb';
import { CATALOG_DB } from '../../../interface/store/db/db';
import type { Row, SqlValue } from '../../../interface/store/db/sqlValues';
import { storedAttributeNames } from '../../../interface/store/attributeNames';
import { buildCatalogTracks, buildNameEntries, loadCatalogTracks, runCatalogTrackQueries } from '../../../interface/store/catalog/catalogTracks';
import { columnTable, rowsOfColumns, type ColumnAnswer } from '../../../interface/store/db/columnRows';
import { callCommand } from '../../../interface/shell/host';
import { reloadCatalog } from '../../../interface/store/catalog/reloadCatalog';
import { PLATFORMS, TRACKS } from './generate';
import { runBenchPage } from '../../common/benchPage';

const ROUNDS = 7;

interface Statement {
  query: string;
  values: readonly SqlValue[];
  /** Read as row objects or column by column, as the load reads it. */
  columns: boolean;
}

/** A handle that notes the statements one load issues. */
function recording(db: CatalogDb, statements: Statement[]): CatalogDb {
  return {
    ...db,
    select: <T extends Row>(query: string, values: readonly SqlValue[] = []) => {
      statements.push({ query, values, columns: false });
      return db.select<T>(query, values);
    },
    selectColumns: (query: string, values: readonly SqlValue[] = []) => {
      statements.push({ query, values, columns: true });
      return db.selectColumns(query, values);
    },
  };
}

/** The answer as it arrives, before the select wrapper reads it. */
const arrive = ({ query, values }: Statement) =>
  callCommand<ColumnAnswer>('plugin:sql|select', { db: CATALOG_DB, query, values, form: 'columns' });

const issue = (db: CatalogDb, { query, values, columns }: Statement) => (columns ? db.selectColumns(query, values) : db.select(query, values));

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function measure(): Promise<Record<string, unknown>> {
  const db = await openCatalogDb();
  const statements: Statement[] = [];
  const state = await reloadCatalog(recording(db, statements));
  const load: number[] = [];
  const raw: number[] = [];
  const tracksLoad: number[] = [];
  const tracksQueries: number[] = [];
  const tracksBuild: number[] = [];
  const roundTrips: number[] = [];
  const decode: number[] = [];
  const nameEntries: number[] = [];
  const alone = new Map<string, number[]>();
  for (let round = 0; round < ROUNDS; round++) {
    let started = performance.now();
    await reloadCatalog(db);
    load.push(performance.now() - started);
    started = performance.now();
    await Promise.all(statements.map((statement) => issue(db, statement)));
    raw.push(performance.now() - started);
    started = performance.now();
    await loadCatalogTracks(db);
    tracksLoad.push(performance.now() - started);
    started = performance.now();
    const answers = await runCatalogTrackQueries(db);
    tracksQueries.push(performance.now() - started);
    started = performance.now();
    buildCatalogTracks(answers, storedAttributeNames());
    tracksBuild.push(performance.now() - started);
    started = performance.now();
    buildNameEntries(answers);
    nameEntries.push(performance.now() - started);
    // Every statement's answer as it arrives, then the select wrapper's reading of them.
    started = performance.now();
    const arrived = await Promise.all(statements.map(arrive));
    roundTrips.push(performance.now() - started);
    started = performance.now();
    arrived.forEach((answer, at) => (statements[at].columns ? columnTable(answer) : rowsOfColumns(answer)));
    decode.push(performance.now() - started);
    for (const statement of statements) {
      started = performance.now();
      await issue(db, statement);
      const times = alone.get(statement.query) ?? [];
      times.push(performance.now() - started);
      alone.set(statement.query, times);
    }
  }
  const [{ cells }] = await db.select<{ cells: number }>('SELECT COUNT(*) AS cells FROM track_platform_status');
  return {
    tracks: state.tracks.length,
    platforms: state.platforms.length,
    statusRows: cells,
    statements: statements.length,
    loadMs: load.map(Math.round),
    rawMs: raw.map(Math.round),
    medianLoadMs: Math.round(median(load)),
    medianRawMs: Math.round(median(raw)),
    medianTracksLoadMs: Math.round(median(tracksLoad)),
    medianTracksQueriesMs: Math.round(median(tracksQueries)),
    medianTracksBuildMs: Math.round(median(tracksBuild)),
    medianNameEntriesMs: Math.round(median(nameEntries)),
    medianRoundTripsMs: Math.round(median(roundTrips)),
    medianDecodeMs: Math.round(median(decode)),
    slowestAlone: [...alone]
      .map(([query, times]) => ({ ms: Math.round(median(times)), query: query.slice(0, 90) }))
      .sort((a, b) => b.ms - a.ms)
      .slice(0, 5),
    expected: { tracks: TRACKS, platforms: PLATFORMS },
  };
}

// The host is restarted between generating and measuring, as at a launch.
runBenchPage(measure);
