// The export's options, their defaults and the copy remembered between
// exports in the window's storage. The stored text is untrusted: each value
// counts only when it has the right type.
import { readStored, writeStored } from '../shell/storage';
import type { ExportScope } from '../window/dialogs';
import { presetFields, presetPlatformIds, type ExportColumn, type PresetPlatform } from './exportColumns';

export type ExportDelimiter = ',' | ';' | '\t';

export interface ExportOptions {
  scope: ExportScope;
  /** List ids, "unfiled" for the tracks without a list. */
  listIds: string[];
  includeInProgress: boolean;
  fields: Record<string, boolean>;
  platformIds: string[];
  delimiter: ExportDelimiter;
  bom: boolean;
  guard: boolean;
}

export const EXPORT_SETTINGS_KEY = 'pq.exportSettings';
export const UNFILED = 'unfiled';

const DELIMITERS: readonly ExportDelimiter[] = [',', ';', '\t'];

/** The options a first export starts from. */
export function defaultExportOptions(
  scope: ExportScope,
  listIds: readonly string[],
  columns: readonly ExportColumn[],
  platforms: readonly PresetPlatform[],
): ExportOptions {
  return {
    scope,
    listIds: [...listIds],
    includeInProgress: false,
    fields: presetFields('spreadsheet', columns),
    platformIds: presetPlatformIds('spreadsheet', platforms),
    delimiter: ',',
    bom: true,
    guard: true,
  };
}

function storedObject(text: string | null): Record<string, unknown> | null {
  if (text === null) return null;
  try {
    const value: unknown = JSON.parse(text);
    return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : null;
  } catch {
    return null;
  }
}

/**
 * The defaults overlaid with a stored copy: fields key by key, platforms only
 * from an array (kept in catalogue order, existing ones only), the rest where
 * stored with its type. Scope and lists always stay the opener's.
 */
export function overlayStoredOptions(
  defaults: ExportOptions,
  storedText: string | null,
  platforms: readonly PresetPlatform[],
): ExportOptions {
  const stored = storedObject(storedText);
  if (!stored) return defaults;
  const options: ExportOptions = { ...defaults, fields: { ...defaults.fields } };
  if (typeof stored.fields === 'object' && stored.fields !== null && !Array.isArray(stored.fields)) {
    for (const [key, on] of Object.entries(stored.fields as Record<string, unknown>)) {
      if (typeof on === 'boolean') options.fields[key] = on;
    }
  }
  if (Array.isArray(stored.platformIds)) {
    const chosen = new Set(stored.platformIds.filter((id): id is string => typeof id === 'string'));
    options.platformIds = platforms.filter((platform) => chosen.has(platform.id)).map((platform) => platform.id);
  }
  if (typeof stored.includeInProgress === 'boolean') options.includeInProgress = stored.includeInProgress;
  if (DELIMITERS.includes(stored.delimiter as ExportDelimiter)) options.delimiter = stored.delimiter as ExportDelimiter;
  if (typeof stored.bom === 'boolean') options.bom = stored.bom;
  if (typeof stored.guard === 'boolean') options.guard = stored.guard;
  return options;
}

/** The options the dialog opens with: the defaults and what the last export stored. */
export function initialExportOptions(
  scope: ExportScope,
  listIds: readonly string[],
  columns: readonly ExportColumn[],
  platforms: readonly PresetPlatform[],
): ExportOptions {
  return overlayStoredOptions(defaultExportOptions(scope, listIds, columns, platforms), readStored(EXPORT_SETTINGS_KEY), platforms);
}

/** Remembers the options for the next export, without scope and lists. */
export function storeExportOptions(options: ExportOptions): void {
  const { scope: _scope, listIds: _listIds, ...kept } = options;
  writeStored(EXPORT_SETTINGS_KEY, JSON.stringify(kept));
}
