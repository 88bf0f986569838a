// The four column presets, and which one the current visibility matches.
import { translate } from '../../i18n';
import type { Visibility } from './visibility';

export type ColumnPresetId = 'distribution' | 'metadata' | 'technical' | 'all';

export interface ColumnPreset {
  id: ColumnPresetId;
  name(): string;
  hint(): string;
  /** The keys it turns on; null for every key. */
  keys: ReadonlySet<string> | null;
}

export const columnPresets: readonly ColumnPreset[] = [
  { id: 'distribution', name: () => translate('Distribution'), hint: () => translate('Where each track is published'), keys: new Set(['platforms', 'versions']) },
  {
    id: 'metadata',
    name: () => translate('Metadata'),
    hint: () => translate('What the track is — for filling in'),
    keys: new Set(['genresub', 'mood', 'usecase', 'attr:instruments', 'attr:vocals', 'tags', 'desc']),
  },
  {
    id: 'technical',
    name: () => translate('Technical'),
    hint: () => translate('Codes, versions, stems, files'),
    keys: new Set(['codes', 'versions', 'stems', 'projectFolder', 'projectFile', 'versionsFolder']),
  },
  { id: 'all', name: () => translate('All'), hint: () => translate('Every column'), keys: null },
];

/** On for the preset's keys (all for "All"), off for the rest of the enabled keys. */
export function presetVisibility(preset: ColumnPreset, enabledKeys: readonly string[]): Record<string, boolean> {
  return Object.fromEntries(enabledKeys.map((key) => [key, preset.keys === null || preset.keys.has(key)]));
}

/** The first preset that agrees with the visibility on every enabled key, or null. */
export function activeColumnPreset(visibility: Visibility, enabledKeys: readonly string[]): ColumnPreset | null {
  return (
    columnPresets.find((preset) => {
      const wanted = presetVisibility(preset, enabledKeys);
      return enabledKeys.every((key) => (visibility[key] === true) === wanted[key]);
    }) ?? null
  );
}
