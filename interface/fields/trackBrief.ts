// A track in one line: its list, number, year and whether it is in progress.
import { translate } from '../i18n/translate';
import type { CatalogList, CatalogTrack } from '../store/catalog/catalogTypes';
import { listColorOf } from './listColours';

export interface TrackBrief {
  id: string;
  title: string;
  listName: string;
  listColor: string | null;
  catalogNo: string | null;
  year: number | null;
  inProgress: boolean;
}

type BriefTrack = Pick<CatalogTrack, 'id' | 'title' | 'listId' | 'catalogNo' | 'year' | 'stage'>;

export function trackBriefLookup(
  tracks: readonly BriefTrack[],
  lists: readonly Pick<CatalogList, 'id' | 'name' | 'color'>[],
): (id: string) => TrackBrief | null {
  const trackById = new Map(tracks.map((track) => [track.id, track]));
  const listById = new Map(lists.map((list) => [list.id, list]));
  const colorOf = listColorOf(lists);
  return (id) => {
    const track = trackById.get(id);
    if (!track) return null;
    const list = track.listId ? listById.get(track.listId) : undefined;
    const number = track.catalogNo?.trim() ?? '';
    return {
      id: track.id,
      title: track.title,
      listName: list ? list.name : translate('Unfiled'),
      listColor: list ? colorOf(list.id) : null,
      catalogNo: number === '' ? null : number,
      year: track.year,
      inProgress: track.stage === 'in_progress',
    };
  };
}

/** "Songs · #PQ12 · 2024 · in progress", with only the parts present. */
export function trackBriefText(brief: TrackBrief): string {
  return [
    brief.listName,
    brief.catalogNo === null ? null : `#${brief.catalogNo}`,
    brief.year === null ? null : String(brief.year),
    brief.inProgress ? translate('in progress') : null,
  ]
    .filter((part): part is string => part !== null)
    .join(' · ');
}
