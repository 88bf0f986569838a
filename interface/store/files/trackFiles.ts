// A track's version rows and lengths: saving what a scan found, adding
// dropped files, and the kind of one row.
import type { CatalogDb } from '../db/catalogDb';
import type { SqlValue } from '../db/sqlValues';
import { parseDuration } from './durationText';
import { insertChunked } from '../db/insertChunked';
import { formatLength } from '../../scan/versionLabel';
import { durationsFromVersions, lengthsAgree, lengthsGrow, normalizedDurations } from './lengths';
import { chunks, newId, placeholders, textOrNull } from '../db/sql';
import { fileLabelOf, orderVersionFiles, type FileKind } from './trackFilesLabels';
import { baseName, newPaths } from '../../scan/paths';
import { trackNames } from '../catalog/names';

/** Rows per upsert: 10 bound values a row, 30,000 a statement. */
const ROWS_PER_UPSERT = 3000;
/** Ids per delete: the track id takes the last of 30,000 places. */
const IDS_PER_DELETE = 29_999;

export interface TrackVersionRow {
  id: string;
  label: string | null;
  duration: string | null;
  file: string | null;
  kind: FileKind;
  kindManual: boolean;
  path: string | null;
  size: number | null;
}

/** The track's version rows by sort order. Rejects with the bridge's error. */
export async function loadTrackVersions(db: CatalogDb, trackId: string): Promise<TrackVersionRow[]> {
  const rows = await db.select(
    'SELECT id, label, duration, file, kind, kind_manual, path, size FROM track_versions WHERE track_id = ? ORDER BY sort_order, rowid',
    [trackId],
  );
  return rows.map((row) => ({
    id: String(row.id),
    label: textOrNull(row.label),
    duration: textOrNull(row.duration),
    file: textOrNull(row.file),
    kind: String(row.kind) as FileKind,
    kindManual: Number(row.kind_manual) === 1,
    path: textOrNull(row.path),
    size: row.size === null ? null : Number(row.size),
  }));
}

/** Stores the lengths text normalised (NULL when it has no entry) and stamps updated_at. Rejects with the bridge's error. */
export async function saveDurations(db: CatalogDb, trackId: string, text: string | null): Promise<void> {
  await db.execute("UPDATE tracks SET durations = ?, updated_at = datetime('now') WHERE id = ?", [
    normalizedDurations(text),
    trackId,
  ]);
}

async function storedTrack(db: CatalogDb, trackId: string) {
  const [row] = await db.select('SELECT project_file_manual, project_file, stems_folder, durations FROM tracks WHERE id = ?', [
    trackId,
  ]);
  return {
    projectFileManual: Number(row?.project_file_manual) === 1,
    projectFile: textOrNull(row?.project_file),
    stemsFolder: textOrNull(row?.stems_folder),
    durations: textOrNull(row?.durations),
  };
}

export interface FoundFile {
  path: string;
  size: number | null;
  kind: FileKind;
  durationSecs?: number | null;
  /** Still in the cloud: its length is not known yet. */
  cloud?: boolean;
}

export interface TrackFilesToSave {
  files: FoundFile[];
  projectFile: string | null;
  projectFolder: string | null;
  stemsFolder: string | null;
  versionsFolder: string | null;
  updateDurations: boolean;
  /** Lengths are only replaced by a text that grows them. */
  neverShrink?: boolean;
}

function durationOf(file: { durationSecs?: number | null }, earlier: string | null): string | null {
  const has = typeof file.durationSecs === 'number';
  return has ? formatLength(file.durationSecs) : earlier;
}

/**
 * Links the found files to the track: its folders, state, stems flag and
 * lengths in one update, then one row per file, keeping the ids of rows whose
 * path was there before, and deleting the rows no longer found. Kinds set by
 * hand stay, and so does a project file chosen by hand. Statements run one by
 * one; a failure rejects and leaves the earlier ones applied.
 */
export async function saveTrackFiles(db: CatalogDb, trackId: string, found: TrackFilesToSave): Promise<void> {
  const existing = await loadTrackVersions(db, trackId);
  const manualKinds = new Map(existing.filter((row) => row.kindManual && row.path).map((row) => [row.path!, row.kind]));
  const names = await trackNames(db, trackId);
  const withManualKinds = found.files.map((file) => ({
    ...file,
    kind: manualKinds.get(file.path) ?? file.kind,
    kindManual: manualKinds.has(file.path),
  }));
  const files = newPaths(orderVersionFiles(withManualKinds, names));
  const stored = await storedTrack(db, trackId);

  const sets = [
    'folder_path = ?',
    'project_folder = ?',
    'project_file = ?',
    'stems_folder = ?',
    "files_state = 'ok'",
  ];
  const values: SqlValue[] = [
    found.versionsFolder,
    found.projectFolder,
    stored.projectFileManual ? stored.projectFile : found.projectFile,
    found.stemsFolder,
  ];
  const hadStems = existing.some((row) => row.kind === 'stem');
  if (!stored.stemsFolder && (found.stemsFolder || (!hadStems && files.some((file) => file.kind === 'stem')))) {
    sets.push('stems = 1');
  }
  if (found.updateDurations) {
    const lengths = durationsFromVersions(files, names);
    const write = found.neverShrink
      ? lengthsGrow(stored.durations, lengths)
      : lengths !== '' && !lengthsAgree(stored.durations, lengths);
    if (write) {
      sets.push('durations = ?');
      values.push(normalizedDurations(lengths));
    }
  }
  sets.push("updated_at = datetime('now')");
  await db.execute(`UPDATE tracks SET ${sets.join(', ')} WHERE id = ?`, [...values, trackId]);

  const reused = new Set<string>();
  const rows = files.map((file, position): SqlValue[] => {
    const earlier = existing.find((row) => row.path === file.path && !reused.has(row.id));
    if (earlier) reused.add(earlier.id);
    return [
      earlier?.id ?? newId(),
      trackId,
      fileLabelOf(file, names),
      durationOf(file, earlier?.duration ?? null),
      baseName(file.path),
      position,
      file.kind,
      file.kindManual ? 1 : 0,
      file.path,
      file.size,
    ];
  });
  for (const run of chunks(rows, ROWS_PER_UPSERT)) {
    await db.execute(
      'INSERT INTO track_versions (id, track_id, label, duration, file, sort_order, kind, kind_manual, path, size) VALUES ' +
        run.map(() => '(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)').join(', ') +
        ' ON CONFLICT(id) DO UPDATE SET label = excluded.label, duration = excluded.duration, file = excluded.file, ' +
        'sort_order = excluded.sort_order, kind = excluded.kind, kind_manual = excluded.kind_manual, size = excluded.size',
      run.flat(),
    );
  }
  const gone = existing.filter((row) => !reused.has(row.id)).map((row) => row.id);
  for (const run of chunks(gone, IDS_PER_DELETE)) {
    await db.execute(`DELETE FROM track_versions WHERE id IN (${placeholders(run.length)}) AND track_id = ?`, [
      ...run,
      trackId,
    ]);
  }
}

/**
 * Adds files the track does not have yet after its other rows and answers how
 * many were added; the stems flag and lengths follow when the files call for
 * it. Rejects with the bridge's error; rows already inserted stay.
 */
export async function addTrackVersions(db: CatalogDb, trackId: string, files: readonly FoundFile[]): Promise<number> {
  const existing = await loadTrackVersions(db, trackId);
  const added = newPaths(files, existing.map((row) => row.path));
  if (added.length === 0) return 0;
  const names = await trackNames(db, trackId);
  const [{ top }] = await db.select<{ top: number }>(
    'SELECT COALESCE(MAX(sort_order), -1) AS top FROM track_versions WHERE track_id = ?',
    [trackId],
  );
  await insertChunked(
    db,
    'INSERT INTO track_versions (id, track_id, label, duration, file, sort_order, kind, kind_manual, path, size) VALUES',
    '(?, ?, ?, ?, ?, ?, ?, 0, ?, ?)',
    9,
    added.map((file, index) => [
      newId(),
      trackId,
      fileLabelOf(file, names),
      formatLength(file.durationSecs),
      baseName(file.path),
      Number(top) + 1 + index,
      file.kind,
      file.path,
      file.size,
    ]),
  );

  const stored = await storedTrack(db, trackId);
  const sets: string[] = [];
  const values: SqlValue[] = [];
  if (added.some((file) => file.kind === 'stem') && !existing.some((row) => row.kind === 'stem')) sets.push('stems = 1');
  if (added.some((file) => file.kind === 'version' && formatLength(file.durationSecs) !== null)) {
    const earlier = existing
      .filter((row) => row.kind === 'version' && row.path)
      .map((row) => ({ path: row.path!, kind: row.kind, durationSecs: parseDuration(row.duration) }));
    const lengths = durationsFromVersions([...earlier, ...added], names);
    if (lengthsGrow(stored.durations, lengths)) {
      sets.push('durations = ?');
      values.push(normalizedDurations(lengths));
    }
  }
  sets.push("updated_at = datetime('now')");
  await db.execute(`UPDATE tracks SET ${sets.join(', ')} WHERE id = ?`, [...values, trackId]);
  return added.length;
}

/**
 * Sets the row's kind by hand, renumbers the track's rows (files in version
 * order, rows without a path last) and saves the lengths of the files when
 * they now disagree with the stored text. Rejects with the bridge's error.
 */
export async function setVersionKind(
  db: CatalogDb,
  trackId: string,
  rowId: string,
  kind: 'version' | 'stem',
): Promise<void> {
  await db.execute('UPDATE track_versions SET kind = ?, kind_manual = 1 WHERE id = ? AND track_id = ?', [kind, rowId, trackId]);
  const rows = await loadTrackVersions(db, trackId);
  const names = await trackNames(db, trackId);
  const withPath = rows.filter((row) => row.path !== null).map((row) => ({ ...row, path: row.path! }));
  const order = [...orderVersionFiles(withPath, names), ...rows.filter((row) => row.path === null)];
  await db.execute(
    'UPDATE track_versions SET sort_order = (SELECT key FROM json_each(?) WHERE value = track_versions.id) WHERE track_id = ?',
    [JSON.stringify(order.map((row) => row.id)), trackId],
  );
  const lengths = durationsFromVersions(
    withPath.map((row) => ({ path: row.path, kind: row.kind, durationSecs: parseDuration(row.duration) })),
    names,
  );
  if (lengths !== '' && !lengthsAgree((await storedTrack(db, trackId)).durations, lengths)) {
    await saveDurations(db, trackId, lengths);
  }
}
