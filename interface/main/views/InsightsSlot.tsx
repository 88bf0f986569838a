// Where the Insights view mounts; it reads the window through its contexts.
import { memo } from 'react';
import { filterAllTracksToUndated } from '../../insights/openUndated';
import { InsightsView } from '../../insights/InsightsView';
import { ALL_TRACKS } from '../../window/shownView';
import { useLoadedCatalog } from '../../window/loadedCatalog';
import { useWindowCommands } from '../../window/windowCommands';

// Memoised: it re-renders for the contexts it reads and its props only.
export const InsightsSlot = memo(function InsightsSlot() {
  const main = { ...useLoadedCatalog(), ...useWindowCommands() };
  return (
    <InsightsView
      tracks={main.catalogTracks}
      inProgress={main.boardTracks.length}
      platforms={main.catalog.platforms}
      lists={main.catalog.lists}
      listPlatformMap={main.catalog.listPlatformMap}
      onOpenUndated={() => {
        filterAllTracksToUndated();
        main.openView('lib', ALL_TRACKS);
      }}
    />
  );
});
