// The benchmark catalogue, written through the bridge in statements of at most
// 30,000 bound values: platforms, tracks and one status row for every track
// and platform.
import { execute } from '../../../interface/store/db/db';
import type { SqlValue } from '../../../interface/store/db/sqlValues';

const MAX_VALUES = 30000;
const STATUSES = ['uploaded', 'not_uploaded', 'pending', 'rejected', 'not_marked'];

async function insertChunked(head: string, group: string, rows: SqlValue[][]): Promise<void> {
  const rowsPerStatement = Math.max(1, Math.floor(MAX_VALUES / rows[0].length));
  for (let at = 0; at < rows.length; at += rowsPerStatement) {
    const chunk = rows.slice(at, at + rowsPerStatement);
    await execute(head + chunk.map(() => group).join(', '), chunk.flat());
  }
}

export async function generateCatalogue(tracks = 10000, platforms = 40) {
  const platformIds = Array.from({ length: platforms }, () => crypto.randomUUID());
  await insertChunked(
    'INSERT INTO platforms (id, name, sort_order, group_id, code) VALUES ',
    '(?, ?, ?, ?, ?)',
    platformIds.map((id, i) => [id, `Platform ${i + 1}`, i, 'default-group', `P${i + 1}`]),
  );
  const trackIds = Array.from({ length: tracks }, () => crypto.randomUUID());
  await insertChunked(
    'INSERT INTO tracks (id, title, year, genre, mood, list_id, touched_at) VALUES ',
    "(?, ?, ?, ?, ?, ?, datetime('now'))",
    trackIds.map((id, i) => [id, `Track ${i + 1}`, 2000 + (i % 25), 'Cinematic', 'Calm, Hopeful', 'stocks']),
  );
  const statusRows: SqlValue[][] = [];
  trackIds.forEach((trackId, t) =>
    platformIds.forEach((platformId, p) =>
      statusRows.push([crypto.randomUUID(), trackId, platformId, STATUSES[(t + p) % STATUSES.length],
        (t + p) % 7 === 0 ? `Track ${t + 1} (alt)` : null]),
    ),
  );
  const started = performance.now();
  await insertChunked(
    'INSERT INTO track_platform_status (id, track_id, platform_id, status, name_on_platform) VALUES ',
    '(?, ?, ?, ?, ?)',
    statusRows,
  );
  return { statusRows: statusRows.length, insertMs: performance.now() - started, valuesPerStatement: MAX_VALUES };
}
