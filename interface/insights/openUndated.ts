// The Library at All tracks with only the undated tracks shown.
import { saveListFilters, loadListFilters } from '../library/filters/listFilters';
import { pendingFacetState } from '../library/filters/useListFilters';
import { ALL_TRACKS } from '../window/shownView';

/** Stores the All tracks filter the Library opens with; the caller then shows the Library. */
export function filterAllTracksToUndated(): void {
  const filters = loadListFilters();
  filters.set(ALL_TRACKS, { query: '', facets: pendingFacetState({ quality: ['undated'] }) });
  saveListFilters(filters);
}
