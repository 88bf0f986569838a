// The columns an export can write, in the card's order, and the two presets
// that switch them on together.
import { translate } from '../i18n/translate';
import { cardZones, type ZoneId } from '../fields/fieldKeys';
import type { FieldRecord } from '../fields/placement';
import { isCheckId } from '../fields/checks';

export type ExportGroup = 'track' | ZoneId;

export interface ExportColumn {
  key: string;
  name: string;
  group: ExportGroup;
  note?: string;
  locked?: boolean;
}

export type ExportPresetId = 'spreadsheet' | 'everything';

export interface ExportPreset {
  id: ExportPresetId;
  name(): string;
  hint(): string;
}

export const exportPresets: readonly ExportPreset[] = [
  { id: 'spreadsheet', name: () => translate('Spreadsheet'), hint: () => translate('A table to read and work in') },
  { id: 'everything', name: () => translate('Everything'), hint: () => translate('Every column, so nothing is left behind') },
];

const SPREADSHEET_FIELDS: ReadonlySet<string> = new Set([
  'num',
  'title',
  'list',
  'date',
  'year',
  'bpm',
  'musicalKey',
  'genresub',
  'mood',
  'usecase',
  'tags',
  'desc',
  'notes',
  // Its platforms are the visible ones: the status columns are what the table is for.
  'platforms',
  'releases',
  'codes',
  'lengths',
  'stems',
]);

const baseColumns: ReadonlyArray<{ key: string; name(): string; locked?: boolean }> = [
  { key: 'num', name: () => '#' },
  { key: 'title', name: () => translate('Title'), locked: true },
  { key: 'list', name: () => translate('List') },
  { key: 'stage', name: () => translate('Stage') },
  { key: 'boardStage', name: () => translate('Board stage') },
  { key: 'date', name: () => translate('Date') },
  { key: 'year', name: () => translate('Year') },
  { key: 'bpm', name: () => translate('BPM') },
];

/** The file columns, each placed after the zone of the card field it belongs to. */
const fileColumns: ReadonlyArray<{ key: string; owner: string; name(): string }> = [
  { key: 'lengths', owner: 'versions', name: () => translate('Lengths') },
  { key: 'folder', owner: 'versionsFolder', name: () => translate('Versions folder') },
  { key: 'projectFolder', owner: 'projectFolder', name: () => translate('Project folder') },
  { key: 'projectFile', owner: 'projectFile', name: () => translate('Project file') },
  { key: 'stemsFolder', owner: 'stems', name: () => translate('Stems folder') },
];

function workColumns(group: ExportGroup): ExportColumn[] {
  return [
    { key: 'wipTodo', name: translate('To-do'), group },
    { key: 'wipFixes', name: translate('Fix notes'), group },
  ];
}

/** The columns one enabled card field gives. */
function columnsOfField(field: FieldRecord): ExportColumn[] {
  const group = field.zone;
  switch (field.key) {
    case 'platforms':
      return [
        { key: 'platforms', name: translate('Platforms'), group, note: translate('one column each') },
        { key: 'aliases', name: translate('Names on platforms'), group },
        { key: 'releases', name: translate('Releases'), group, note: translate('title · UPC') },
      ];
    case 'notes':
      return [{ key: 'notes', name: field.name, group }, ...workColumns(group)];
    case 'genresub':
      return [{ key: 'genresub', name: field.name, group, note: translate('2 columns') }];
    case 'codes':
      return [{ key: 'codes', name: field.name, group, note: translate('ISRC · ISWC') }];
    case 'versionsFolder':
      return [{ key: 'folder', name: field.name, group }];
    default:
      return [{ key: field.key, name: field.name, group }];
  }
}

/** Every column an export can write, from the card's fields in card order. */
export function exportColumns(fields: readonly FieldRecord[]): ExportColumn[] {
  const enabled = fields.filter((field) => field.enabled);
  const shownOnCard = new Set(enabled.map((field) => field.key));
  const zoneOfField = new Map(fields.map((field) => [field.key, field.zone]));
  const track: ExportColumn[] = baseColumns
    .filter((column) => !shownOnCard.has(column.key))
    .map((column) => ({ key: column.key, name: column.name(), group: 'track', ...(column.locked ? { locked: true } : {}) }));

  const zoned: ExportColumn[] = [];
  const placed = new Set<string>();
  for (const zone of cardZones) {
    for (const field of enabled.filter((candidate) => candidate.zone === zone.id)) {
      for (const column of columnsOfField(field)) {
        zoned.push(column);
        placed.add(column.key);
      }
    }
    for (const file of fileColumns) {
      if (placed.has(file.key) || (zoneOfField.get(file.owner) ?? 'files') !== zone.id) continue;
      zoned.push({ key: file.key, name: file.name(), group: zone.id });
      placed.add(file.key);
    }
  }
  if (!placed.has('wipTodo')) track.push(...workColumns('track'));
  return [...track, ...zoned];
}

/** Vocabulary, text-field and check columns: every preset takes them. */
function isOwnFieldColumn(key: string): boolean {
  return key.startsWith('attr:') || isCheckId(key);
}

/** The fields map a preset sets over these columns. */
export function presetFields(preset: ExportPresetId, columns: readonly ExportColumn[]): Record<string, boolean> {
  const fields: Record<string, boolean> = {};
  for (const column of columns) {
    fields[column.key] =
      preset === 'everything' || column.locked === true || SPREADSHEET_FIELDS.has(column.key) || isOwnFieldColumn(column.key);
  }
  return fields;
}

export interface PresetPlatform {
  id: string;
  hidden: boolean;
}

/** The platforms a preset chooses, in catalogue order. */
export function presetPlatformIds(preset: ExportPresetId, platforms: readonly PresetPlatform[]): string[] {
  return platforms.filter((platform) => preset === 'everything' || !platform.hidden).map((platform) => platform.id);
}

/** The preset whose fields and platforms the options hold exactly, else null ("Custom"). */
export function matchingPreset(
  options: { fields: Readonly<Record<string, boolean>>; platformIds: readonly string[] },
  columns: readonly ExportColumn[],
  platforms: readonly PresetPlatform[],
): ExportPresetId | null {
  const chosen = new Set(options.platformIds);
  for (const preset of exportPresets) {
    const fields = presetFields(preset.id, columns);
    const sameFields = columns.every((column) => column.locked === true || (options.fields[column.key] === true) === fields[column.key]);
    const wanted = presetPlatformIds(preset.id, platforms);
    const samePlatforms = wanted.length === chosen.size && wanted.every((id) => chosen.has(id));
    if (sameFields && samePlatforms) return preset.id;
  }
  return null;
}
