// The "dup" badge's note: which other tracks share a name with this one.
import { translate } from '../i18n';
import type { NameEntry } from '../store/catalog/catalogTypes';
import { catalogStageOnly, nameIndex, namesOfTrack, sameName } from './duplicateNames';

/** What tells a track apart when titles alone do not: its brief line, or null. */
export type BriefLookup = (trackId: string) => string | null;

const SHOWN_OTHERS = 3;

/** The list name, "#" and the number, the year and "in progress", those present, joined " · ". */
export function briefLine(parts: { listName?: string | null; catalogNo?: string | null; year?: number | null; inProgress?: boolean }): string | null {
  const pieces = [
    parts.listName?.trim() || null,
    parts.catalogNo?.trim() ? `#${parts.catalogNo.trim()}` : null,
    parts.year ? String(parts.year) : null,
    parts.inProgress ? translate('in progress') : null,
  ].filter((piece): piece is string => piece !== null);
  return pieces.length > 0 ? pieces.join(' · ') : null;
}

/** How another track is told in a note: its title, with its brief when there is one. */
function otherTrackText(own: NameEntry, other: NameEntry, brief: string | null): string {
  const title = other.title.trim();
  if (!brief) return title || translate('an untitled track');
  if (title === '') return `${translate('an untitled track')} — ${brief}`;
  return sameName(title, own.title) ? brief : `${title} — ${brief}`;
}

/** Track id → "Same name as …" for every catalogue-stage track sharing a name with another. */
export function duplicateNotes(entries: readonly NameEntry[], briefOf: BriefLookup): Map<string, string> {
  const catalogue = catalogStageOnly(entries);
  const index = nameIndex(catalogue);
  const byId = new Map(catalogue.map((entry) => [entry.id, entry]));
  const notes = new Map<string, string>();
  for (const entry of catalogue) {
    const others: string[] = [];
    for (const name of namesOfTrack(entry)) {
      for (const id of index.get(name) ?? []) if (id !== entry.id && !others.includes(id)) others.push(id);
    }
    if (others.length === 0) continue;
    const told = others.slice(0, SHOWN_OTHERS).map((id) => otherTrackText(entry, byId.get(id)!, briefOf(id)));
    let shown = told.join('; ');
    if (others.length > SHOWN_OTHERS) shown += translate('; +{n} more', { n: others.length - SHOWN_OTHERS });
    notes.set(entry.id, translate('Same name as {shown}', { shown }));
  }
  return notes;
}

/** A kept badge's tooltip. */
export function keptDuplicateNote(note: string): string {
  return translate('Kept duplicate. {note}', { note });
}
