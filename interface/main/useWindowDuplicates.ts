// The window's duplicate names and the facets the Library of all tracks
// opens with once (the duplicates panel's and the card's finds).
import { useCallback, useEffect, useState } from 'react';
import { useDuplicates } from '../duplicates/useDuplicates';
import type { PendingFacet } from '../library/filters/useListFilters';
import type { CatalogState } from '../store/catalog/reloadCatalog';
import type { MainDialogs } from '../window/dialogs';
import { ALL_TRACKS, type ActiveList, type MainView } from '../window/shownView';

export interface WindowDuplicatesHost {
  catalog: CatalogState;
  view: MainView;
  dialogs: MainDialogs;
  flash(message: string): void;
  openView(view: MainView, list?: ActiveList): void;
  showTrack(id: string): void;
}

export function useWindowDuplicates({ catalog, view, dialogs, flash, openView, showTrack }: WindowDuplicatesHost) {
  const [pendingFacet, setPendingFacet] = useState<PendingFacet | null>(null);
  const pendingFacetConsumed = useCallback(() => setPendingFacet(null), []);
  const showAllTracksWith = useCallback(
    (facet: PendingFacet) => {
      setPendingFacet(facet);
      openView('lib', ALL_TRACKS);
    },
    [openView],
  );

  const duplicates = useDuplicates({
    tracks: catalog.tracks,
    nameEntries: catalog.nameEntries,
    lists: catalog.lists,
    flash,
    openTrack: showTrack,
    showAllTracksWith: useCallback(
      (facet: PendingFacet) => {
        dialogs.close('duplicates');
        showAllTracksWith(facet);
      },
      [dialogs, showAllTracksWith],
    ),
  });
  // The panel belongs to the Library.
  useEffect(() => {
    if (view !== 'lib') dialogs.close('duplicates');
  }, [view, dialogs]);

  return { duplicates, duplicatesOpen: dialogs.open.duplicates !== undefined, pendingFacet, pendingFacetConsumed, showAllTracksWith };
}
