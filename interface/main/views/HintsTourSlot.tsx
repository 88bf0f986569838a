// The hints tour over the main window, fed from the window's state.
import { translate } from '../../i18n';
import { HintsTour } from '../../onboarding/HintsTour';
import { useLoadedCatalog } from '../../window/loadedCatalog';
import { ALL_TRACKS, useShownView } from '../../window/shownView';
import { useWindowCommands } from '../../window/windowCommands';

export interface HintsTourSlotProps {
  /** Tracks were just marked ready on the board. */
  readyNow: boolean;
}

export function HintsTourSlot({ readyNow }: HintsTourSlotProps) {
  const { hydrated, catalogTracks, boardTracks } = useLoadedCatalog();
  const { view, shownTracks, selectedTrackId } = useShownView();
  const { selectTrack, openView, flash } = useWindowCommands();
  return (
    <HintsTour
      ready={hydrated}
      view={view}
      catalogTracks={catalogTracks.length}
      boardTracks={boardTracks.length}
      readyNow={readyNow}
      openTrackId={selectedTrackId}
      openFirstTrack={() => {
        const first = view === 'wip' ? boardTracks[0] : shownTracks[0];
        if (first) selectTrack(first.id);
      }}
      showFullCatalog={() => openView('lib', ALL_TRACKS)}
      hintsTurnedOff={() => flash(translate('Hints are off. Settings → Appearance → Show hints brings them back.'))}
    />
  );
}
