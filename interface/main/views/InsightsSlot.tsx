// Where the Insights view mounts; it reads the window through useMainWindow.
import { filterAllTracksToUndated } from '../../insights/openUndated';
import { InsightsView } from '../../insights/InsightsView';
import { ALL_TRACKS } from '../../window/shownView';
import { useMainWindow } from '../../window/windowCommands';

export function InsightsSlot() {
  const main = useMainWindow();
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
