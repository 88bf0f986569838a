// The columns of a confirmed mapping sorted by what they feed, with the
// platforms and definitions the mapping names created on the way.
import { makeCheckDef, loadChecks, saveChecks } from '../fields/checks';
import { findKnownPlatform } from '../fields/platformPresets';
import { platformCodeFromName } from '../fields/platformCode';
import { loadTextFields, newTextField, saveTextFields } from '../fields/textFields';
import { isCategory, loadVocabularies, newVocabulary, saveVocabularies } from '../fields/vocabularies';
import type { CatalogDb } from '../store/db/catalogDb';
import { newId } from '../store/db/sql';
import type { ImportMapping, ImportResult } from './importTypes';
import type { TrackStatus, TrackTargetKey } from './targets';

/** Track keys stored in a tracks column of their own. */
export const trackColumnNames: Partial<Record<TrackTargetKey, string>> = {
  catalogNumber: 'catalog_no',
  bpm: 'bpm',
  musicalKey: 'musical_key',
  description: 'description',
  notes: 'notes',
  isrc: 'isrc',
  iswc: 'iswc',
  duplicateFlag: 'duplicate_flag',
  folderPath: 'folder_path',
  projectFolder: 'project_folder',
  projectFile: 'project_file',
  stemsFolder: 'stems_folder',
};

export interface ColumnPlan {
  titleColumn: number;
  /** Column -> tracks column name (the catalogue number's included). */
  trackColumns: Map<number, string>;
  numberColumn: number;
  dateColumn: number;
  yearColumn: number;
  durationsColumn: number;
  stemsColumn: number;
  releaseColumn: number;
  upcColumn: number;
  stageColumn: number;
  boardStageColumn: number;
  versionsColumns: number[];
  tagColumns: number[];
  /** Column -> genre, subgenre, mood or theme: columns of the tracks table. */
  vocabColumns: Map<number, string>;
  /** Column -> vocabulary, text field or check id. */
  attributeColumns: Map<number, string>;
  textFieldIds: Set<string>;
  checkIds: Set<string>;
  /** Column -> platform id. */
  statusColumns: Map<number, string>;
  nameColumns: Array<[column: number, platformId: string]>;
  /** Column -> the status a listed word means. */
  listColumns: Map<number, TrackStatus>;
  /** Normalised word -> platform id; null skips the word. */
  wordDecisions: Map<string, string | null>;
}

function emptyPlan(): ColumnPlan {
  return {
    titleColumn: -1,
    trackColumns: new Map(),
    numberColumn: -1,
    dateColumn: -1,
    yearColumn: -1,
    durationsColumn: -1,
    stemsColumn: -1,
    releaseColumn: -1,
    upcColumn: -1,
    stageColumn: -1,
    boardStageColumn: -1,
    versionsColumns: [],
    tagColumns: [],
    vocabColumns: new Map(),
    attributeColumns: new Map(),
    textFieldIds: new Set(),
    checkIds: new Set(),
    statusColumns: new Map(),
    nameColumns: [],
    listColumns: new Map(),
    wordDecisions: new Map(),
  };
}

const SINGLE_COLUMN_FIELDS = {
  date: 'dateColumn',
  year: 'yearColumn',
  durations: 'durationsColumn',
  stems: 'stemsColumn',
  release: 'releaseColumn',
  upc: 'upcColumn',
  stage: 'stageColumn',
  boardStage: 'boardStageColumn',
} as const satisfies Partial<Record<TrackTargetKey, keyof ColumnPlan>>;

/** Finds platforms by name for one import, creating the missing ones in the first group. */
class PlatformFinder {
  private readonly byName = new Map<string, string>();
  private groupId: string | null = null;

  constructor(
    private readonly db: CatalogDb,
    private readonly result: ImportResult,
  ) {}

  /** A given id as it is; else one found earlier in this import, in the catalogue, or created. Rejects with the bridge's error. */
  async idOf(name: string, platformId: string | null): Promise<string> {
    if (platformId) return platformId;
    const key = name.trim().toLowerCase();
    const known = this.byName.get(key);
    if (known) return known;
    const [found] = await this.db.select('SELECT id FROM platforms WHERE name = ? COLLATE NOCASE', [name.trim()]);
    const id = found ? String(found.id) : await this.create(name.trim());
    this.byName.set(key, id);
    return id;
  }

  private async create(name: string): Promise<string> {
    const groupId = await this.firstGroup();
    const id = newId();
    // The id enters the result before the write, so a failure still leaves it to the undo.
    this.result.createdPlatformIds.push(id);
    await this.db.execute(
      'INSERT INTO platforms (id, name, code, sort_order, group_id, hidden) ' +
        'VALUES (?, ?, ?, (SELECT COALESCE(MAX(sort_order) + 1, 0) FROM platforms WHERE group_id = ?), ?, 0)',
      [id, name, findKnownPlatform(name)?.code ?? platformCodeFromName(name), groupId, groupId],
    );
    return id;
  }

  private async firstGroup(): Promise<string> {
    if (this.groupId) return this.groupId;
    const [group] = await this.db.select('SELECT id FROM platform_groups ORDER BY sort_order, rowid LIMIT 1');
    if (group) this.groupId = String(group.id);
    else {
      this.groupId = newId();
      await this.db.execute("INSERT INTO platform_groups (id, name, sort_order) VALUES (?, 'Platforms', 0)", [this.groupId]);
    }
    return this.groupId;
  }
}

/**
 * The column plan of a mapping, left to right. Text fields, checks and vocabularies it needs are stored
 * in the preferences at once and platforms created in the catalogue; each is recorded in `result` first.
 * Rejects with the bridge's error; what was created before stays recorded.
 */
export async function prepareMapping(db: CatalogDb, mapping: ImportMapping, result: ImportResult): Promise<ColumnPlan> {
  const plan = emptyPlan();
  const platforms = new PlatformFinder(db, result);
  const checksByName = new Map<string, string>();
  for (const [column, target] of mapping.targets.entries()) {
    switch (target.kind) {
      case 'track': {
        const { key } = target;
        if (key === 'title') {
          if (plan.titleColumn < 0) plan.titleColumn = column;
        } else if (key === 'tags') plan.tagColumns.push(column);
        else if (key === 'versions') plan.versionsColumns.push(column);
        else if (key in SINGLE_COLUMN_FIELDS) plan[SINGLE_COLUMN_FIELDS[key as keyof typeof SINGLE_COLUMN_FIELDS]] = column;
        else {
          if (key === 'catalogNumber') plan.numberColumn = column;
          plan.trackColumns.set(column, trackColumnNames[key]!);
        }
        break;
      }
      case 'vocab':
        if (isCategory(target.listId)) plan.vocabColumns.set(column, target.listId);
        else plan.attributeColumns.set(column, target.listId);
        break;
      case 'field':
        if (target.fieldId === 'notes' || target.fieldId === 'description') plan.trackColumns.set(column, target.fieldId);
        else if (target.fieldId === 'tags') plan.tagColumns.push(column);
        else {
          plan.attributeColumns.set(column, target.fieldId);
          plan.textFieldIds.add(target.fieldId);
        }
        break;
      case 'newField': {
        const field = newTextField(target.name.trim());
        result.createdFieldIds.push(field.id);
        saveTextFields([...loadTextFields(), field]);
        plan.attributeColumns.set(column, field.id);
        plan.textFieldIds.add(field.id);
        break;
      }
      case 'check':
        plan.attributeColumns.set(column, target.checkId);
        plan.checkIds.add(target.checkId);
        break;
      case 'newCheck': {
        const key = target.name.trim().toLowerCase();
        let id = checksByName.get(key);
        if (!id) {
          const check = makeCheckDef(target.name.trim());
          id = check.id;
          result.createdCheckIds.push(id);
          saveChecks([...loadChecks(), check]);
          checksByName.set(key, id);
        }
        plan.attributeColumns.set(column, id);
        plan.checkIds.add(id);
        break;
      }
      case 'newVocab': {
        const vocabulary = newVocabulary(target.name.trim());
        result.createdVocabIds.push(vocabulary.id);
        saveVocabularies([...loadVocabularies(), vocabulary]);
        plan.attributeColumns.set(column, vocabulary.id);
        break;
      }
      case 'platform':
        plan.statusColumns.set(column, await platforms.idOf(target.name, target.platformId));
        break;
      case 'alias':
        for (const platform of [target, ...(target.also ?? [])]) {
          plan.nameColumns.push([column, await platforms.idOf(platform.name, platform.platformId)]);
        }
        break;
      case 'platformList':
        plan.listColumns.set(column, target.assumed);
        break;
      case 'skip':
        break;
    }
  }
  if (plan.listColumns.size > 0) {
    for (const [word, decision] of mapping.listWords) {
      plan.wordDecisions.set(word, decision ? await platforms.idOf(decision.name, decision.platformId) : null);
    }
  }
  return plan;
}
