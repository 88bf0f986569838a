// The import of a mapped sheet into the catalogue, row by row, new tracks in
// batches of 250; its result records everything written, so one undo removes it.
import { translate } from '../i18n/translate';
import { yieldToInterface } from '../shell/yieldToInterface';
import { matchImportedReleases, type ImportedReleaseCells } from '../store/catalog/importedReleases';
import { importReleaseLinks } from '../store/catalog/releaseImport';
import type { CatalogDb } from '../store/db/catalogDb';
import { createList } from '../store/catalog/lists';
import { inJsonList, newId, type SqlValue } from '../store/db/sql';
import { addStage, loadStageOrder, loadStages, renumberStage, type Stage } from '../store/tracks/board';
import { incrementCatalogNo, nextCatalogNo } from '../store/tracks/catalogNo';
import { prepareMapping, type ColumnPlan } from './columnPlan';
import { detectDateOrder } from './importDates';
import { emptyImportResult, type ImportMapping, type ImportResult } from './importTypes';
import { fillBlanks, ImportBatches, TagCache } from './importWrites';
import { identitiesAgree, mergeIdentity, rowIdentity, type RowIdentity } from './rowIdentity';
import { inferDividerYears, readRowValues, type RowReading, type RowValues } from './rowValues';
import { titleColumns } from './targetNames';

export interface ImportOptions {
  onProgress?: (done: number, total: number, stage: 'rows' | 'releases') => void;
  shouldAbort?: () => boolean;
}

const BATCH_TRACKS = 250;
const ROWS_PER_YIELD = 25;

/**
 * Adds every platform not yet on the list at the next places; answers all the list's platforms.
 * Rejects with the bridge's error.
 */
export async function linkListPlatforms(db: CatalogDb, listId: string, platformIds: readonly string[]): Promise<string[]> {
  const current = (await db.select('SELECT platform_id, sort_order FROM list_platforms WHERE list_id = ? ORDER BY sort_order, rowid', [listId])).map(
    (row) => ({ id: String(row.platform_id), sort: Number(row.sort_order) }),
  );
  const linked = new Set(current.map((row) => row.id));
  let next = Math.max(-1, ...current.map((row) => row.sort)) + 1;
  for (const id of platformIds) {
    if (linked.has(id)) continue;
    linked.add(id);
    await db.execute('INSERT OR IGNORE INTO list_platforms (list_id, platform_id, sort_order) VALUES (?, ?, ?)', [listId, id, next++]);
  }
  return [...linked];
}

/** Board places for one run: the stage of a wanted name (created once) and the next position in it. */
class BoardPlaces {
  private stages: Stage[] = [];
  private readonly next = new Map<string, number>();

  constructor(
    private readonly db: CatalogDb,
    private readonly result: ImportResult,
  ) {}

  async load(): Promise<void> {
    this.stages = await loadStages(this.db);
  }

  get names(): string[] {
    return this.stages.map((stage) => stage.name);
  }

  /** The stage of a wanted name (the first stage for none, or when creating it fails). Rejects with the bridge's error. */
  async stageFor(wanted: string | null): Promise<string | null> {
    if (wanted !== null) {
      const found = this.stages.find((stage) => stage.name.trim().toLowerCase() === wanted.trim().toLowerCase());
      if (found) return found.id;
      try {
        const added = await addStage(this.db, wanted);
        if (typeof added !== 'string') {
          this.result.createdStageIds.push(added.id);
          this.stages.push(added);
          return added.id;
        }
      } catch {
        // A stage that cannot be made leaves the track in the first stage.
      }
    }
    return this.stages[0]?.id ?? null;
  }

  /** The next board key of a stage, counted on from its highest. Rejects with the bridge's error. */
  async position(stageId: string | null): Promise<number | null> {
    if (stageId === null) return null;
    let next = this.next.get(stageId);
    if (next === undefined) {
      let order = await loadStageOrder(this.db, stageId, this.stages);
      if (order.some((card) => card.sort === null)) {
        await renumberStage(this.db, stageId, this.stages);
        order = await loadStageOrder(this.db, stageId, this.stages);
      }
      next = Math.max(0, ...order.map((card) => card.sort ?? 0)) + 1;
    }
    this.next.set(stageId, next + 1);
    return next;
  }
}

function trackColumnsInUse(plan: ColumnPlan): string[] {
  return [...new Set([...plan.trackColumns.values(), ...plan.vocabColumns.values(), 'durations', 'stems', 'catalog_no'])];
}

/**
 * Imports the data rows of `rows` as `mapping` says. Throws, before writing anything, only when no column
 * is the title or no list was chosen. Any later error ends the run with `failed` set; a stop or an error
 * keeps what was written, all of it in the result, for the undo step to take out.
 */
export async function runImport(
  db: CatalogDb,
  rows: readonly (readonly string[])[],
  mapping: ImportMapping,
  options: ImportOptions = {},
): Promise<ImportResult> {
  const dataRows = mapping.headerRow >= 0 ? rows.slice(mapping.headerRow + 1) : rows;
  const titleIndex = mapping.targets.findIndex((target) => target.kind === 'track' && target.key === 'title');
  if (titleIndex < 0) throw translate('No column is mapped to Title.');
  const newListName = mapping.newListName?.trim() ?? '';
  if (mapping.listId === null && newListName === '') throw translate('No list was chosen for these tracks.');

  const result = emptyImportResult(rows.length);
  try {
    await importRows(db, dataRows, mapping, titleIndex, newListName, result, options);
  } catch (error) {
    result.failed = error instanceof Error ? error.message : String(error);
    // Rows counted before their batch was refused never reached the catalogue.
    result.inserted = await storedTrackCount(db, result.trackIds).catch(() => result.inserted);
  }
  options.onProgress?.(dataRows.length, dataRows.length, 'rows');
  return result;
}

/** How many of the ids are tracks in the catalogue; reads only, rejects with the bridge's error. */
async function storedTrackCount(db: CatalogDb, ids: readonly string[]): Promise<number> {
  const [row] = await db.select(`SELECT COUNT(*) AS n FROM tracks WHERE ${inJsonList('id')}`, [JSON.stringify(ids)]);
  return Number(row?.n ?? 0);
}

async function importRows(
  db: CatalogDb,
  dataRows: readonly (readonly string[])[],
  mapping: ImportMapping,
  titleIndex: number,
  newListName: string,
  result: ImportResult,
  options: ImportOptions,
): Promise<void> {
  let listId = mapping.listId;
  if (listId === null) {
    listId = await createList(db, newListName, null);
    result.createdListId = listId;
  }
  const plan = await prepareMapping(db, mapping, result);
  const listPlatforms = await linkListPlatforms(db, listId, [
    ...plan.statusColumns.values(),
    ...[...plan.wordDecisions.values()].filter((id): id is string => id !== null),
  ]);

  const catalogueTracks = new Map<string, string>();
  if (mapping.onDuplicate !== 'add') {
    for (const row of await db.select('SELECT id, title FROM tracks ORDER BY rowid')) {
      const key = String(row.title).trim().toLowerCase();
      if (!catalogueTracks.has(key)) catalogueTracks.set(key, String(row.id));
    }
  }
  const titleCols = titleColumns(mapping, titleIndex);
  const dividerYears = inferDividerYears(dataRows, titleCols, plan.numberColumn);
  const dateOrder = plan.dateColumn >= 0 ? detectDateOrder(dataRows.map((row) => (row[plan.dateColumn] ?? '').trim())) : 'dmy';
  const tags = new TagCache(result);
  await tags.load(db);
  let nextNumber = await nextCatalogNo(db);
  const board = new BoardPlaces(db, result);
  await board.load();
  const reading: RowReading = { plan, titleColumns: titleCols, dateOrder, stageNames: board.names, context: mapping.mapContext };
  const batches = new ImportBatches(trackColumnsInUse(plan), tags);
  const inserted = new Map<string, Array<{ trackId: string; identity: RowIdentity }>>();
  const releaseCells: ImportedReleaseCells[] = [];
  const collectReleases = (trackId: string, values: RowValues) => {
    if (values.releaseTitles.length > 0 || values.upcs.length > 0) {
      releaseCells.push({ trackId, title: values.title, releaseTitles: values.releaseTitles, upcs: values.upcs });
    }
  };

  for (const [index, row] of dataRows.entries()) {
    if (options.shouldAbort?.()) {
      result.aborted = true;
      break;
    }
    options.onProgress?.(index, dataRows.length, 'rows');
    if (index % ROWS_PER_YIELD === 0) await yieldToInterface();

    const values = readRowValues(row, reading, dividerYears[index]);
    if (values.title === '') continue;
    result.trackRows += 1;
    const lowerTitle = values.title.toLowerCase();
    const catalogueTrack = catalogueTracks.get(lowerTitle);
    const identity = rowIdentity(row, mapping.targets);

    if (catalogueTrack === undefined || mapping.onDuplicate === 'add') {
      const same = inserted.get(lowerTitle)?.find((track) => identitiesAgree(track.identity, identity));
      if (same) {
        await batches.write(db);
        await fillBlanks(db, same.trackId, values, tags, result);
        mergeIdentity(same.identity, identity);
        collectReleases(same.trackId, values);
        result.merged = (result.merged ?? 0) + 1;
        continue;
      }
    }
    if (catalogueTrack !== undefined && mapping.onDuplicate === 'skip') {
      result.skipped += 1;
      continue;
    }
    if (catalogueTrack !== undefined && mapping.onDuplicate === 'fill') {
      await batches.write(db);
      await fillBlanks(db, catalogueTrack, values, tags, result);
      collectReleases(catalogueTrack, values);
      result.updated += 1;
      continue;
    }

    const trackId = newId();
    const inProgress = values.stage.stage === 'in_progress';
    let number: string | null;
    if (inProgress && values.numberCell === '') number = null;
    else if (plan.numberColumn < 0 || mapping.onNumberCollision === 'renumber' || values.numberCell === '') {
      number = nextNumber;
      nextNumber = incrementCatalogNo(nextNumber);
    } else {
      number = values.numberCell;
      nextNumber = incrementCatalogNo(values.numberCell);
    }
    const wantsBoard = inProgress || values.stage.boardStage !== null;
    const stageId = wantsBoard ? await board.stageFor(values.stage.boardStage) : null;
    const position = inProgress ? await board.position(stageId) : null;

    const columns = new Map(values.columns);
    columns.set('durations', values.durations ?? '');
    columns.set('stems', values.stems ? '1' : '0');
    columns.set('catalog_no', number ?? '');
    const trackValues: SqlValue[] = trackColumnsInUse(plan).map((name) => {
      const value = columns.get(name) ?? '';
      if (name === 'stems') return Number(value);
      return value === '' ? null : value;
    });
    // The id enters the result before its batch is written, so a batch failing part way is still removed.
    result.trackIds.push(trackId);
    batches.tracks.push([
      trackId,
      listId,
      values.stage.stage,
      values.title,
      values.date?.iso ?? null,
      values.date?.precision ?? null,
      values.date?.year ?? null,
      stageId,
      position,
      ...trackValues,
    ]);
    result.inserted += 1;
    collectReleases(trackId, values);
    inserted.set(lowerTitle, [...(inserted.get(lowerTitle) ?? []), { trackId, identity }]);

    if (values.conflict) result.statusConflicts += 1;
    const statusRows = new Map<string, { status: string; name: string | null }>(listPlatforms.map((id) => [id, { status: 'not_marked', name: null }]));
    for (const [platformId, status] of values.statuses) statusRows.set(platformId, { status, name: null });
    for (const [platformId, name] of values.names) {
      const entry = statusRows.get(platformId) ?? { status: 'not_marked', name: null };
      statusRows.set(platformId, { ...entry, name });
    }
    batches.addStatuses(trackId, statusRows);
    const tagIds = new Set(values.tags.map((name) => tags.idOf(name)).filter((id): id is string => id !== null));
    for (const tagId of tagIds) batches.trackTags.push([trackId, tagId]);
    for (const attribute of values.attributes) batches.attributes.push([trackId, attribute.listId, attribute.value]);
    values.versions.forEach((version, at) => batches.versions.push([newId(), trackId, version.label, version.duration, at]));

    if (batches.size >= BATCH_TRACKS) await batches.write(db);
  }
  await batches.write(db);

  if (!result.aborted && releaseCells.length > 0) {
    const existing = (await db.select('SELECT id, title, upc FROM releases ORDER BY rowid')).map((row) => ({
      id: String(row.id),
      title: String(row.title),
      upc: row.upc === null ? null : String(row.upc),
    }));
    const written = { createdReleaseIds: result.createdReleaseIds, releaseLinks: result.releaseLinks };
    await importReleaseLinks(db, matchImportedReleases(releaseCells, existing), written, (done, total) => {
      options.onProgress?.(done, total, 'releases');
      if (done < total && options.shouldAbort?.()) {
        result.aborted = true;
        return false;
      }
      return true;
    });
  }
}
