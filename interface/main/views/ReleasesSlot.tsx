// The Releases view in the main window, fed from the window's state.
import { memo } from 'react';
import { ReleasesView } from '../../releases/ReleasesView';
import { useLoadedCatalog } from '../../window/loadedCatalog';
import { useShownView } from '../../window/shownView';
import { useWindowCommands } from '../../window/windowCommands';

// Memoised: it re-renders for the contexts it reads and its props only.
export const ReleasesSlot = memo(function ReleasesSlot() {
  const main = { ...useLoadedCatalog(), ...useShownView(), ...useWindowCommands() };
  return (
    <ReleasesView
      window={main}
      releases={main.releases}
      links={main.catalog.releaseLinks}
      tracks={main.catalog.tracks}
      platforms={main.catalog.platforms}
      listPlatformMap={main.catalog.listPlatformMap}
      openTrack={(id) => id !== main.selectedTrackId && main.selectTrack(id)}
      openPlatformSettings={() => main.openSettings('platforms')}
    />
  );
});
