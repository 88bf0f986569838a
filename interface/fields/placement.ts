// The fields of a track in the card's zones, in the order the card and the
// Library's matrix columns share.
import { readStored, removeStored } from '../shell/storage';
import { checkIdFor, isCheckId, loadChecks } from './checks';
import {
  ATTRIBUTE_PREFIX,
  builtInFields,
  cardZones,
  defaultZoneOfKind,
  textFieldOfField,
  vocabulariesOfField,
  zoneMarker,
  ZONE_MARKER,
  type FieldKind,
  type ZoneId,
} from './fieldKeys';
import { notifyFieldsChanged, readStoredJson, storeJson } from './storedDefinitions';
import { loadTextFields } from './textFields';
import { isCategory, loadVocabularies } from './vocabularies';

export interface FieldRecord {
  key: string;
  name: string;
  head: string;
  kind: FieldKind;
  enabled: boolean;
  zone: ZoneId;
}

const PLACEMENT_KEY = 'pq.fieldPlacement';
/** An older flat order of field keys, read once to build the first placement. */
const OLD_ORDER_KEY = 'pq.fieldOrder';
const CODE_KEYS = new Set(['isrc', 'iswc', 'upc']);
const UNPLACED = 9999;

const builtInByKey = new Map(builtInFields.map((field) => [field.key, field]));
const zoneIds = cardZones.map((zone) => zone.id);

function kindOfKey(key: string): FieldKind {
  return builtInByKey.get(key)?.kind ?? (isCheckId(key) ? 'check' : 'vocab');
}

function oldOrderKeys(): string[] {
  try {
    const parsed: unknown = JSON.parse(readStored(OLD_ORDER_KEY) ?? '[]');
    return Array.isArray(parsed) ? parsed.filter((key): key is string => typeof key === 'string') : [];
  } catch {
    return [];
  }
}

/** The default placement: the old flat order when there is one, then every built-in key, grouped by zone. */
function defaultPlacement(): string[] {
  const keys = [...new Set([...oldOrderKeys().map((key) => (CODE_KEYS.has(key) ? 'codes' : key)), ...builtInByKey.keys()])];
  return zoneIds.flatMap((zone) => [zoneMarker(zone), ...keys.filter((key) => defaultZoneOfKind(kindOfKey(key)) === zone)]);
}

function storeDefaultPlacement(): string[] {
  const order = defaultPlacement();
  storeJson(PLACEMENT_KEY, { order });
  // Read once: a later reset must give the default, not this old order again.
  removeStored(OLD_ORDER_KEY);
  return order;
}

/** The stored placement, or the default, stored for next time. */
export function readPlacement(): string[] {
  const stored = readStoredJson(PLACEMENT_KEY);
  if (typeof stored === 'object' && stored !== null && Array.isArray((stored as { order?: unknown }).order)) {
    return ((stored as { order: unknown[] }).order).filter((key): key is string => typeof key === 'string');
  }
  return storeDefaultPlacement();
}

interface Placed {
  zone: ZoneId | null;
  position: number;
}

function placedKeys(order: readonly string[]): Map<string, Placed> {
  const placed = new Map<string, Placed>();
  let zone: ZoneId | null = null;
  order.forEach((key, position) => {
    if (key.startsWith(ZONE_MARKER)) {
      const id = key.slice(ZONE_MARKER.length) as ZoneId;
      zone = zoneIds.includes(id) ? id : null;
    } else if (!placed.has(key)) {
      placed.set(key, { zone, position });
    }
  });
  return placed;
}

/** Every field with its names, whether it is on, its zone, in card order. */
export function matrixColumns(): FieldRecord[] {
  const vocabularies = loadVocabularies();
  const textFields = loadTextFields();
  const checks = loadChecks();
  const placed = placedKeys(readPlacement());
  const vocabularyById = new Map(vocabularies.map((vocabulary) => [vocabulary.id, vocabulary]));
  const textFieldById = new Map(textFields.map((field) => [field.id, field]));
  const positions = new Map<string, number>();
  const records: FieldRecord[] = [];

  for (const field of builtInFields) {
    const fed = vocabulariesOfField[field.key];
    const text = textFieldOfField[field.key];
    let { name, head } = { name: field.name(), head: field.head() };
    let enabled = true;
    if (fed) {
      const feeding = fed.map((id) => vocabularyById.get(id));
      enabled = feeding.some((vocabulary) => vocabulary === undefined || vocabulary.enabled);
      const names = feeding.filter((vocabulary) => vocabulary !== undefined).map((vocabulary) => vocabulary.name);
      if (names.length > 0) [name, head] = [names.join(' / '), names[0]];
    } else if (text) {
      const definition = textFieldById.get(text);
      enabled = definition?.enabled ?? true;
      if (definition) [name, head] = [definition.name, field.key === 'desc' ? field.head() : definition.name];
    }
    const zone = placed.get(field.key)?.zone ?? defaultZoneOfKind(field.kind);
    records.push({ key: field.key, name, head, kind: field.kind, enabled, zone });
  }
  const attributeKeys = new Set<string>();
  for (const vocabulary of vocabularies) {
    if (isCategory(vocabulary.id)) continue;
    const key = `${ATTRIBUTE_PREFIX}${vocabulary.id}`;
    attributeKeys.add(key);
    records.push({ key, name: vocabulary.name, head: vocabulary.name, kind: 'vocab', enabled: vocabulary.enabled, zone: attributeZone(placed.get(key)) });
  }
  for (const field of textFields) {
    if (field.builtin) continue;
    const key = `${ATTRIBUTE_PREFIX}${field.id}`;
    records.push({ key, name: field.name, head: field.name, kind: 'text', enabled: field.enabled, zone: attributeZone(placed.get(key)) });
  }
  for (const check of checks) {
    const key = checkIdFor(check.id);
    records.push({ key, name: check.name, head: check.name, kind: 'check', enabled: check.enabled, zone: placed.get(key)?.zone ?? 'checks' });
  }

  const zoneOf = new Map(records.map((record) => [record.key, record.zone]));
  for (const record of records) {
    const at = placed.get(record.key);
    if (at) positions.set(record.key, at.position);
  }
  placeMissingBuiltIns(positions, zoneOf);
  placeMissingVocabularies(vocabularies.map((vocabulary) => vocabulary.id), attributeKeys, positions, zoneOf);

  const zoneRank = (zone: ZoneId) => zoneIds.indexOf(zone);
  const position = (key: string) => positions.get(key) ?? UNPLACED;
  return records
    .map((record, index) => ({ record, index }))
    .sort((a, b) => zoneRank(a.record.zone) - zoneRank(b.record.zone) || position(a.record.key) - position(b.record.key) || a.index - b.index)
    .map(({ record }) => record);
}

/** An attribute field stays in its placed zone, but never among the checks or nowhere. */
function attributeZone(at: Placed | undefined): ZoneId {
  return at?.zone && at.zone !== 'checks' ? at.zone : 'metadata';
}

/** A built-in field missing from the placement goes beside its nearest placed neighbour of the same zone in base order. */
function placeMissingBuiltIns(positions: Map<string, number>, zoneOf: Map<string, ZoneId>): void {
  const keys = builtInFields.map((field) => field.key);
  keys.forEach((key, at) => {
    if (positions.has(key)) return;
    const zone = zoneOf.get(key);
    const sameZone = (other: string) => positions.has(other) && zoneOf.get(other) === zone;
    const before = keys.slice(0, at).reverse().find(sameZone);
    if (before !== undefined) {
      positions.set(key, (positions.get(before) as number) + 0.01);
      return;
    }
    const after = keys.slice(at + 1).find(sameZone);
    if (after !== undefined) positions.set(key, (positions.get(after) as number) - 0.01);
  });
}

/** An attribute vocabulary missing from the placement follows its anchor: character after mood, the others after use case. */
function placeMissingVocabularies(
  ids: readonly string[],
  attributeKeys: ReadonlySet<string>,
  positions: Map<string, number>,
  zoneOf: Map<string, ZoneId>,
): void {
  const countByAnchor = new Map<string, number>();
  for (const id of ids) {
    const key = `${ATTRIBUTE_PREFIX}${id}`;
    if (!attributeKeys.has(key) || positions.has(key)) continue;
    const anchor = id === 'character' ? 'mood' : 'usecase';
    const found = [anchor, 'usecase', 'mood', 'genresub'].find((candidate) => positions.has(candidate));
    if (found === undefined || zoneOf.get(found) !== zoneOf.get(key)) continue;
    const count = (countByAnchor.get(found) ?? 0) + 1;
    countByAnchor.set(found, count);
    positions.set(key, (positions.get(found) as number) + count * 0.001);
  }
}

/** Key → position in card order. */
export function columnIndex(fields: readonly FieldRecord[] = matrixColumns()): Map<string, number> {
  return new Map(fields.map((field, position) => [field.key, position]));
}

/** The placement of sorted field records: each zone's marker followed by its fields. */
export function placementOrder(fields: readonly FieldRecord[]): string[] {
  return zoneIds.flatMap((zone) => [zoneMarker(zone), ...fields.filter((field) => field.zone === zone).map((field) => field.key)]);
}

export function setFieldOrder(order: readonly string[]): void {
  storeJson(PLACEMENT_KEY, { order: [...order] });
  notifyFieldsChanged();
}

/**
 * Puts every field back in its default place. The default is stored rather
 * than the key removed: the catalogue's copy would otherwise bring the old
 * order back at the next start.
 */
export function resetFieldPlacement(): void {
  removeStored(OLD_ORDER_KEY);
  storeDefaultPlacement();
  notifyFieldsChanged();
}
