// The benchmark catalogue, written through the bridge like the interface's
// bulk insert: platforms, tracks and one status row for every track and
// platform, in statements of at most 30,000 bound values.
window.generateCatalogue = async (call, { tracks = 10000, platforms = 40, maxValues = 30000 } = {}) => {
  const db = 'sqlite:pemdro-tracks.db';
  const statuses = ['uploaded', 'not_uploaded', 'pending', 'rejected', 'not_marked'];

  async function insertChunked(head, group, rows) {
    const perRow = rows[0].length;
    const rowsPerStatement = Math.max(1, Math.floor(maxValues / perRow));
    for (let at = 0; at < rows.length; at += rowsPerStatement) {
      const chunk = rows.slice(at, at + rowsPerStatement);
      const query = head + chunk.map(() => group).join(', ');
      await call('plugin:sql|execute', { db, query, values: chunk.flat() });
    }
  }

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

  const statusRows = [];
  trackIds.forEach((trackId, t) =>
    platformIds.forEach((platformId, p) =>
      statusRows.push([crypto.randomUUID(), trackId, platformId, statuses[(t + p) % statuses.length],
        (t + p) % 7 === 0 ? `Track ${t + 1} (alt)` : null]),
    ),
  );
  const started = performance.now();
  await insertChunked(
    'INSERT INTO track_platform_status (id, track_id, platform_id, status, name_on_platform) VALUES ',
    '(?, ?, ?, ?, ?)',
    statusRows,
  );
  return { statusRows: statusRows.length, insertMs: performance.now() - started, valuesPerStatement: maxValues };
};
