// The whole catalogue's tracks as CatalogTrack records, built from eleven
// whole-catalogue statements whatever the catalogue's size.
import { storedAttributeNames, type AttributeNames } from '../attributeNames';
import type { CatalogDb } from '../db/catalogDb';
import type { CatalogTrack, TrackStatus } from './catalogTypes';
import type { ColumnTable } from '../db/columnRows';
import { parseDuration, splitDurations } from '../files/durationText';
import { searchSourcesOf, searchTextOf, type WorkItem } from './searchSources';
import { numberOrNull, textOrNull } from '../db/sql';
import { TRACK_ROW_COLUMNS, trackRowFields } from '../tracks/trackRow';

/** Status letters of the packed status text. */
const STATUS_LETTERS = `CASE s.status WHEN 'uploaded' THEN 'u' WHEN 'not_uploaded' THEN 'n' WHEN 'pending' THEN 'p' WHEN 'rejected' THEN 'r' ELSE 'm' END`;
const LETTER_STATUS: Record<string, TrackStatus> = { u: 'uploaded', n: 'not_uploaded', p: 'pending', r: 'rejected' };

/**
 * The eleven statements of the load, in the order their answers are read.
 * All are issued at once: each is a read of its own, and waiting for one
 * before the next only adds the bridge's round trips to the load.
 */
export const CATALOG_TRACK_QUERIES: readonly string[] = [
  `SELECT ${TRACK_ROW_COLUMNS}, list_id, wip_stage_id, wip_sort, description, notes, durations, ` +
    'COALESCE(touched_at, updated_at, added_at, created_at) AS last_touched ' +
    "FROM tracks ORDER BY NULLIF(catalog_date, '') IS NULL, NULLIF(catalog_date, '') DESC, added_at DESC, rowid DESC",
  'SELECT rowid AS n, id, name FROM platforms',
  // Platforms by their row numbers: the planner then walks the (track,
  // platform) index, whose order is already the grouping's, where a numbering
  // of its own made it sort all 400,000 cells of a large catalogue first.
  `SELECT s.track_id, group_concat(p.rowid || ${STATUS_LETTERS}, ',') AS packed ` +
    'FROM track_platform_status s JOIN platforms p ON p.id = s.platform_id GROUP BY s.track_id',
  'SELECT tt.track_id, COUNT(*) AS n, group_concat(t.name, char(31) ORDER BY t.name) AS names ' +
    'FROM track_tags tt JOIN tags t ON t.id = tt.tag_id GROUP BY tt.track_id',
  "SELECT track_id, platform_id, name_on_platform FROM track_platform_status WHERE COALESCE(name_on_platform, '') <> '' ORDER BY rowid",
  "SELECT track_id, platform_id, old_title FROM track_title_history WHERE old_title <> '' ORDER BY rowid",
  'SELECT track_id, list_id, value FROM track_attributes ORDER BY rowid',
  "SELECT rt.track_id, group_concat(r.title || ' ' || COALESCE(r.upc, ''), ' ') AS text " +
    'FROM release_tracks rt JOIN releases r ON r.id = rt.release_id GROUP BY rt.track_id',
  "SELECT DISTINCT track_id FROM track_versions WHERE kind = 'version' AND COALESCE(path, '') <> ''",
  'SELECT track_id, COUNT(*) AS total, SUM(done) AS done, (SELECT n.text FROM track_todos n WHERE n.track_id = t.track_id ' +
    'AND n.done = 0 ORDER BY n.sort_order, n.rowid LIMIT 1) AS next FROM track_todos t GROUP BY track_id',
  'SELECT track_id, kind, text FROM (' +
    "SELECT d.track_id, 'todo' AS kind, d.text, 0 AS k, d.sort_order AS a, 0 AS b, d.rowid AS c " +
    "FROM track_todos d JOIN tracks t ON t.id = d.track_id WHERE t.stage = 'in_progress' UNION ALL " +
    "SELECT f.track_id, 'fix', f.text, 1, f.at_sec, f.created_at, f.rowid " +
    "FROM track_fixes f JOIN tracks t ON t.id = f.track_id WHERE t.stage = 'in_progress') ORDER BY k, a, b, c",
];

/**
 * Issues the load's statements together; answers their cells in statement
 * order. Reads only; rejects with the first failing statement's error.
 */
export function runCatalogTrackQueries(db: CatalogDb): Promise<ColumnTable[]> {
  return Promise.all(CATALOG_TRACK_QUERIES.map((query) => db.selectColumns(query)));
}

/** Platform id → status, from a packed text "0u,3p" and the platform ids by row number. */
export function unpackStatuses(packed: string, platformIds: readonly string[]): Record<string, TrackStatus> {
  const statuses: Record<string, TrackStatus> = {};
  // A hand-written scan: this runs once per track on every load.
  let position = 0;
  let digits = 0;
  for (let at = 0; at <= packed.length; at++) {
    const code = at < packed.length ? packed.charCodeAt(at) : 44;
    if (code >= 48 && code <= 57) {
      position = position * 10 + (code - 48);
      digits++;
    } else if (code === 44) {
      position = 0;
      digits = 0;
    } else if (digits > 0) {
      const platformId = platformIds[position];
      if (platformId !== undefined) statuses[platformId] = LETTER_STATUS[packed[at]] ?? 'not_marked';
      digits = 0;
    }
  }
  return statuses;
}

/** The row numbers of each track id's rows, in answer order. */
function rowsByTrack(table: ColumnTable): Map<string, number[]> {
  const ids = table.column('track_id');
  const groups = new Map<string, number[]>();
  for (let at = 0; at < table.rows; at++) {
    const id = String(ids[at]);
    const group = groups.get(id);
    if (group) group.push(at);
    else groups.set(id, [at]);
  }
  return groups;
}

/** The row number of each track id (one row per track). */
function rowOfTrack(table: ColumnTable): Map<string, number> {
  const ids = table.column('track_id');
  const rows = new Map<string, number>();
  for (let at = 0; at < table.rows; at++) rows.set(String(ids[at]), at);
  return rows;
}

function notBlank(text: string | null): boolean {
  return text !== null && text.trim() !== '';
}

const NO_ROWS: readonly number[] = [];

/**
 * Every track of the catalogue, dated tracks first (newest date first), then
 * by when they joined their list and newest row first. Rejects with the
 * bridge's error when a statement fails.
 */
export async function loadCatalogTracks(
  db: CatalogDb,
  attributeNames: AttributeNames = storedAttributeNames(),
): Promise<CatalogTrack[]> {
  return buildCatalogTracks(await runCatalogTrackQueries(db), attributeNames);
}

/**
 * The records from the answers of `CATALOG_TRACK_QUERIES`, in statement
 * order, read column by column: one pass over each answer, no row objects.
 */
export function buildCatalogTracks(answers: ColumnTable[], attributeNames: AttributeNames): CatalogTrack[] {
  const [tracks, platforms, packed, tags, names, pastTitles, attributes, releases, playable, todos, work] = answers;
  const platformRows = platforms.column('n');
  const platformIdOf = platforms.column('id');
  const idsByRow: string[] = [];
  for (let at = 0; at < platforms.rows; at++) idsByRow[Number(platformRows[at])] = String(platformIdOf[at]);
  const packedTexts = packed.column('packed');
  const packedRow = rowOfTrack(packed);
  const tagCounts = tags.column('n');
  const tagNamesOf = tags.column('names');
  const tagRow = rowOfTrack(tags);
  const platformNameOf = platforms.column('name');
  const platformNames = new Map(platformIdOf.map((id, at) => [String(id), String(platformNameOf[at])]));
  const namePlatforms = names.column('platform_id');
  const nameTexts = names.column('name_on_platform');
  const nameRows = rowsByTrack(names);
  const pastPlatforms = pastTitles.column('platform_id');
  const pastTexts = pastTitles.column('old_title');
  const pastRows = rowsByTrack(pastTitles);
  const attributeLists = attributes.column('list_id');
  const attributeValues = attributes.column('value');
  const attributeRows = rowsByTrack(attributes);
  const releaseTexts = releases.column('text');
  const releaseRow = rowOfTrack(releases);
  const playableIds = new Set(playable.column('track_id').map(String));
  const todoTotals = todos.column('total');
  const todoDone = todos.column('done');
  const todoNext = todos.column('next');
  const todoRow = rowOfTrack(todos);
  const workKinds = work.column('kind');
  const workTexts = work.column('text');
  const workRows = rowsByTrack(work);

  const listIds = tracks.column('list_id');
  const wipStageIds = tracks.column('wip_stage_id');
  const wipSorts = tracks.column('wip_sort');
  const descriptions = tracks.column('description');
  const notesTexts = tracks.column('notes');
  const durations = tracks.column('durations');
  const lastTouched = tracks.column('last_touched');
  const trackColumns = new Map<string, readonly unknown[]>();
  const trackColumn = (name: string) => {
    let cells = trackColumns.get(name);
    if (!cells) trackColumns.set(name, (cells = tracks.column(name)));
    return cells;
  };

  const records: CatalogTrack[] = [];
  for (let at = 0; at < tracks.rows; at++) {
    const fields = trackRowFields((column) => trackColumn(column)[at]);
    const id = fields.id;
    const tagAt = tagRow.get(id);
    const tagText = tagAt === undefined ? null : tagNamesOf[tagAt];
    const tagNames = tagText === null || tagText === undefined ? [] : String(tagText).split('\u001f');
    const trackAttributes: Record<string, string[]> = {};
    for (const row of attributeRows.get(id) ?? NO_ROWS) {
      (trackAttributes[String(attributeLists[row])] ??= []).push(String(attributeValues[row]));
    }
    const todoAt = todoRow.get(id);
    const lengths = splitDurations(textOrNull(durations[at]));
    const description = textOrNull(descriptions[at]);
    const notes = textOrNull(notesTexts[at]);
    const packedAt = packedRow.get(id);
    // Object.assign rather than a spread: V8 builds spread literals with
    // further members on a slow path, several times slower over a catalogue.
    const track = Object.assign(fields, {
      listId: textOrNull(listIds[at]),
      wipStageId: textOrNull(wipStageIds[at]),
      wipSort: numberOrNull(wipSorts[at]),
      touchedAt: textOrNull(lastTouched[at]) ?? '',
      todoDone: todoAt === undefined ? 0 : Number(todoDone[todoAt] ?? 0),
      todoTotal: todoAt === undefined ? 0 : Number(todoTotals[todoAt]),
      nextTodo: todoAt === undefined ? null : textOrNull(todoNext[todoAt]),
      tagCount: tagAt === undefined ? 0 : Number(tagCounts[tagAt]),
      versionCount: lengths.length,
      lengthSec: lengths.length > 0 ? parseDuration(lengths[0]) : null,
      hasNotes: notBlank(notes),
      hasDescription: notBlank(description),
      playable: playableIds.has(id),
      statusByPlatform: unpackStatuses(packedAt === undefined ? '' : String(packedTexts[packedAt] ?? ''), idsByRow),
      attributes: trackAttributes,
    });
    const releaseAt = releaseRow.get(id);
    const searchSources = searchSourcesOf(
      {
        title: track.title,
        namesOnPlatforms: (nameRows.get(id) ?? NO_ROWS).map((row) => ({
          platformId: String(namePlatforms[row]),
          name: String(nameTexts[row]),
        })),
        pastTitles: (pastRows.get(id) ?? NO_ROWS).map((row) => ({
          platformId: textOrNull(pastPlatforms[row]),
          oldTitle: String(pastTexts[row]),
        })),
        workItems: (workRows.get(id) ?? NO_ROWS).map((row) => ({ kind: workKinds[row], text: String(workTexts[row]) }) as WorkItem),
        catalogNo: track.catalogNo,
        genre: track.genre,
        subgenre: track.subgenre,
        mood: track.mood,
        theme: track.theme,
        tags: tagNames,
        description,
        notes,
        isrc: track.isrc,
        iswc: track.iswc,
        releaseText: releaseAt === undefined ? null : textOrNull(releaseTexts[releaseAt]),
        attributes: trackAttributes,
      },
      platformNames,
      attributeNames,
    );
    records.push(Object.assign(track, { searchSources, searchText: searchTextOf(searchSources) }));
  }
  return records;
}
