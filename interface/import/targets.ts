// What a sheet's column becomes in the catalogue, and what the mapping knows
// of the catalogue while it decides.
import { platformCatalog } from '../fields/platformPresets';
import { translate } from '../i18n/translate';
import type { TrackStatus } from '../store/catalog/catalogTypes';

export type { TrackStatus };

export type TrackTargetKey =
  | 'title'
  | 'catalogNumber'
  | 'bpm'
  | 'musicalKey'
  | 'date'
  | 'year'
  | 'durations'
  | 'description'
  | 'notes'
  | 'tags'
  | 'isrc'
  | 'iswc'
  | 'release'
  | 'upc'
  | 'stems'
  | 'duplicateFlag'
  | 'folderPath'
  | 'projectFolder'
  | 'projectFile'
  | 'stemsFolder'
  | 'stage'
  | 'boardStage'
  | 'versions';

/** What a platform named in a platform-list cell without a status of its own gets. */
export type ListedStatus = 'uploaded' | 'not_uploaded' | 'pending';

export interface AliasPlatform {
  name: string;
  platformId: string | null;
}

export type ImportTarget =
  | { kind: 'skip' }
  | { kind: 'track'; key: TrackTargetKey }
  | { kind: 'vocab'; listId: string }
  | { kind: 'newVocab'; name: string }
  | { kind: 'field'; fieldId: string }
  | { kind: 'newField'; name: string }
  | { kind: 'check'; checkId: string }
  | { kind: 'newCheck'; name: string }
  | { kind: 'platform'; name: string; platformId: string | null }
  | { kind: 'alias'; name: string; platformId: string | null; also?: AliasPlatform[] }
  | { kind: 'platformList'; assumed: ListedStatus };

export interface TrackTarget {
  key: TrackTargetKey;
  label(): string;
  hint(): string;
}

const trackTarget = (key: TrackTargetKey, label: () => string, hint: () => string): TrackTarget => ({ key, label, hint });

/** The track fields a column can fill, in the order the window lists them. */
export const importTargets: readonly TrackTarget[] = [
  trackTarget('title', () => translate('Title'), () => translate('Required — the track\'s name')),
  trackTarget('catalogNumber', () => translate('#'), () => translate('The track\'s own catalog number')),
  trackTarget('bpm', () => translate('BPM'), () => translate('Tempo')),
  trackTarget('musicalKey', () => translate('Key'), () => translate('The track\'s key, as you write it')),
  trackTarget('date', () => translate('Date'), () => translate('Date added to the catalog')),
  trackTarget('year', () => translate('Year'), () => translate('Year only — becomes 1 Jan')),
  trackTarget('durations', () => translate('Lengths'), () => translate('e.g. 2:49, 0:16, 0:33')),
  trackTarget('description', () => translate('Description'), () => translate('Copy that ships to platforms')),
  trackTarget('notes', () => translate('Notes'), () => translate('Private note on the track')),
  trackTarget('tags', () => translate('Tags'), () => translate('Split on commas and semicolons')),
  trackTarget('isrc', () => translate('ISRC'), () => translate('Recording code')),
  trackTarget('iswc', () => translate('ISWC'), () => translate('Composition code')),
  trackTarget('release', () => translate('Release'), () => translate('Album, EP, single or pack it came out in')),
  trackTarget('upc', () => translate('UPC'), () => translate('Release code — tracks sharing one become one release')),
  trackTarget('stems', () => translate('Stems'), () => translate('Yes/no — are stems delivered')),
  trackTarget('duplicateFlag', () => translate('Duplicate flag'), () => translate('Marks a re-used track')),
  trackTarget('folderPath', () => translate('Versions folder'), () => translate('Where the track\'s rendered versions live')),
  trackTarget('projectFolder', () => translate('Project folder'), () => translate('The folder of the track\'s project')),
  trackTarget('projectFile', () => translate('Project file'), () => translate('The project file in its music program')),
  trackTarget('stemsFolder', () => translate('Stems folder'), () => translate('Where the track\'s stems are')),
  trackTarget('stage', () => translate('Stage'), () => translate('Catalog or In progress — anything else reads as Catalog')),
  trackTarget(
    'boardStage',
    () => translate('Board stage'),
    () => translate('The stage on the In progress board; a new name becomes a new stage'),
  ),
  trackTarget('versions', () => translate('Versions'), () => translate('Version labels, paired with Lengths by position')),
];

/** Track keys that several columns may feed; every other key belongs to one column at most. */
export const multiColumnKeys: ReadonlySet<TrackTargetKey> = new Set<TrackTargetKey>(['tags', 'versions']);

export interface MapPlatform {
  id: string;
  name: string;
  code: string | null;
}

export interface NamedDefinition {
  id: string;
  name: string;
}

/** The catalogue as the mapping sees it. */
export interface MapContext {
  platforms: readonly MapPlatform[];
  vocabLists: readonly NamedDefinition[];
  textFields: readonly NamedDefinition[];
  checks?: readonly NamedDefinition[];
  /** Names of the In progress stages. */
  stageNames?: readonly string[];
}

/** The built-in presets as platforms; a preset's id is its name. */
export const presetPlatformPool: readonly MapPlatform[] = platformCatalog.flatMap((group) =>
  group.platforms.map((preset) => ({ id: preset.name, name: preset.name, code: preset.code })),
);

/** A platform word of a platform-list cell. */
export interface PlatformWord {
  /** The normalised word. */
  key: string;
  /** The word as written. */
  word: string;
  /** A strong status written next to it. */
  status: TrackStatus | null;
}

/** Strength of a status when two sources disagree. */
export const statusRank: Readonly<Record<TrackStatus, number>> = {
  uploaded: 4,
  pending: 3,
  rejected: 2,
  not_uploaded: 1,
  not_marked: 0,
};

export function trackTargetOf(key: TrackTargetKey): TrackTarget {
  return importTargets.find((target) => target.key === key) as TrackTarget;
}

export const skipTarget: ImportTarget = { kind: 'skip' };

export function isTrackTarget(target: ImportTarget, key: TrackTargetKey): boolean {
  return target.kind === 'track' && target.key === key;
}
