// The card's layout rules: which zones show and start open, the status rows
// and their group starts, the work sections, and what the inputs accept.
import { cardZones, type ZoneId } from '../fields/fieldKeys';
import type { FieldRecord } from '../fields/placement';
import type { Platform, TrackStatus } from '../store/catalog/catalogTypes';

export const inProgress = (stage: string | null | undefined) => stage === 'in_progress';

export interface CardZoneLayout {
  zone: ZoneId;
  fields: FieldRecord[];
  startsOpen: boolean;
}

/**
 * The zones in card order with their enabled fields; a zone whose fields all
 * render nothing goes, and so does Distribution for a track in progress. Every
 * zone starts open for a catalogue track, only Files for a track in progress.
 */
export function cardZoneLayout(
  fields: readonly FieldRecord[],
  stage: string,
  renders: (field: FieldRecord) => boolean,
): CardZoneLayout[] {
  const working = inProgress(stage);
  return cardZones
    .filter((zone) => !(working && zone.id === 'distribution'))
    .map((zone) => ({
      zone: zone.id,
      fields: fields.filter((field) => field.enabled && field.zone === zone.id && renders(field)),
      startsOpen: !working || zone.id === 'files',
    }))
    .filter((layout) => layout.fields.length > 0);
}

export interface CardStatusRow {
  platformId: string;
  platformName: string;
  groupId: string | null;
  status: TrackStatus;
  nameOnPlatform: string | null;
}

/** One row per platform in the given order: a pending status wins, then the stored row, else not marked. */
export function cardStatusRows(
  platforms: readonly Pick<Platform, 'id' | 'name' | 'groupId'>[],
  stored: ReadonlyArray<{ platformId: string; status: TrackStatus; nameOnPlatform: string | null }>,
  pending: Readonly<Record<string, TrackStatus>> = {},
): CardStatusRow[] {
  const byPlatform = new Map(stored.map((row) => [row.platformId, row]));
  return platforms.map((platform) => {
    const row = byPlatform.get(platform.id);
    return {
      platformId: platform.id,
      platformName: platform.name,
      groupId: platform.groupId,
      status: pending[platform.id] ?? row?.status ?? 'not_marked',
      nameOnPlatform: row?.nameOnPlatform ?? null,
    };
  });
}

/** The indexes of rows that start a platform group after the first group. */
export function groupStarts(rows: ReadonlyArray<{ groupId: string | null }>): Set<number> {
  const starts = new Set<number>();
  rows.forEach((row, index) => {
    if (index > 0 && row.groupId !== rows[index - 1].groupId) starts.add(index);
  });
  return starts;
}

export type WorkSection = 'todo' | 'fix';

/** A track in progress shows both work sections open; a catalogue track only those with items, closed. */
export function cardWorkSections(stage: string, counts: Readonly<Record<WorkSection, number>>): Array<{ id: WorkSection; open: boolean }> {
  const sections: WorkSection[] = ['todo', 'fix'];
  if (inProgress(stage)) return sections.map((id) => ({ id, open: true }));
  return sections.filter((id) => counts[id] > 0).map((id) => ({ id, open: false }));
}

export const BPM_LIMIT = 7;
export const KEY_LIMIT = 24;

/** What the BPM input keeps of typed text: digits and "-", seven at most. */
export function bpmTyped(text: string): string {
  return text.replace(/[^0-9-]/g, '').slice(0, BPM_LIMIT);
}

/** The catalogue number input's width in characters: at least 4, one wider than its text. */
export function numberInputWidth(text: string): number {
  return Math.max(4, text.length + 1);
}

/** A comma-separated text as its trimmed, non-empty values. */
export function splitCommaList(text: string | null | undefined): string[] {
  return (text ?? '')
    .split(',')
    .map((value) => value.trim())
    .filter((value) => value !== '');
}
