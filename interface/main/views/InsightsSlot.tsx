// Where the Insights view mounts; it reads the window through its contexts.
import { filterAllTracksToUndated } from '../../insights/openUndated';
import { InsightsView } from '../../insights/InsightsView';
import { ALL_TRACKS } from '../../window/shownView';
import { useLoadedCatalog } from '../../window/loadedCatalog';
import { useWindowCommands } from '../../window/windowCommands';

export function InsightsSlot() {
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
}
