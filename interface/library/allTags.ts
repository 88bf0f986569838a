// What "All tags" copies from a row: the track's tag line as its card shows it.
import { splitCommaList } from '../card/cardRules';
import { composeTagLine, LEFT_OUT_ATTRIBUTE } from '../card/tagLine';
import type { CatalogDb } from '../store/db/catalogDb';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import { loadTrackAttributeValues } from '../store/tracks/attributes';
import { loadTrackTags } from '../store/tracks/tags';
import { loadTrack } from '../store/tracks/tracks';

/** Whether a row has anything for the tag line: tags, own values, genre, mood or theme. */
export function hasTagWords(track: CatalogTrack): boolean {
  const own = Object.entries(track.attributes).some(([id, values]) => id !== LEFT_OUT_ATTRIBUTE && values.length > 0);
  return track.tagCount > 0 || own || [track.genre, track.mood, track.theme].some((value) => (value ?? '').trim() !== '');
}

/**
 * The track's tag line read from the catalogue now: its vocabulary values and
 * own tags, less the words it left out. Empty for a track that is gone.
 * Reads only; rejects with the bridge's error.
 */
export async function readAllTags(db: CatalogDb, trackId: string): Promise<string> {
  const [detail, ownTags, attributes] = await Promise.all([loadTrack(db, trackId), loadTrackTags(db, trackId), loadTrackAttributeValues(db, trackId)]);
  if (!detail) return '';
  const values: Record<string, readonly string[]> = {
    ...attributes,
    genre: splitCommaList(detail.genre),
    subgenre: splitCommaList(detail.subgenre),
    mood: splitCommaList(detail.mood),
    theme: splitCommaList(detail.theme),
  };
  return composeTagLine({ values, ownTags, leftOut: attributes[LEFT_OUT_ATTRIBUTE] ?? [] }).text;
}
