// The Library view in the main window, fed from the window's state.
import { memo, useCallback, useEffect, useMemo, useRef } from 'react';
import { LibraryView } from '../../library/LibraryView';
import type { LibraryHandles, LibraryShown } from '../../library/libraryViewProps';
import { addTracksToReleaseStep } from '../../releases/releaseSteps';
import { listColorOf } from '../../fields/listColours';
import { StartHereSlot } from '../../onboarding/OnboardingSlots';
import { bindingOf } from '../../shortcuts/bindings';
import type { MainDuplicates } from '../../duplicates/useDuplicates';
import type { PendingFacet } from '../../library/filters/useListFilters';
import { useDialogs } from '../../window/dialogs';
import { useLoadedCatalog } from '../../window/loadedCatalog';
import { useShownView } from '../../window/shownView';
import { useWindowCommands } from '../../window/windowCommands';

/** What only the main window knows of the Library: duplicate names and the facets it opens with once. */
export interface LibrarySlotProps {
  duplicates: MainDuplicates;
  pendingFacet: PendingFacet | null;
  onPendingFacetConsumed(): void;
}

// Memoised: it re-renders for the contexts it reads and its props only.
export const LibrarySlot = memo(function LibrarySlot({ duplicates, pendingFacet, onPendingFacetConsumed }: LibrarySlotProps) {
  const main = { ...useLoadedCatalog(), ...useShownView(), ...useWindowCommands(), dialogs: useDialogs() };
  const handles = useRef<LibraryHandles>(null);
  const allTrackIds = useMemo(() => new Set(main.catalogTracks.map((track) => track.id)), [main.catalogTracks]);
  const { setViewCommands, reportLibraryShown, reportLibraryQuery, reportQualityKeys } = main;

  useEffect(() => {
    setViewCommands({
      duplicate: () => handles.current?.duplicate(),
      deleteTracks: () => handles.current?.deleteTracks(),
      find: () => handles.current?.find(),
      selectAll: () => handles.current?.selectAll(),
      columns: () => handles.current?.columns(),
      selectedTrackIds: () => handles.current?.selection() ?? [],
      shownTrackIds: () => handles.current?.currentView().ids ?? [],
      filtered: () => handles.current?.currentView().filtered ?? false,
      reveal: (trackId) => handles.current?.reveal(trackId),
      clearSelection: () => handles.current?.clearSelection(),
    });
    return () => setViewCommands(null);
  }, [setViewCommands]);
  useEffect(() => () => {
    reportLibraryShown(null);
    reportLibraryQuery('');
    reportQualityKeys([]);
  }, [reportLibraryShown, reportLibraryQuery, reportQualityKeys]);
  const onShownChange = useCallback(
    (shown: LibraryShown) => {
      reportLibraryShown(shown.ids);
      reportLibraryQuery(shown.query);
    },
    [reportLibraryShown, reportLibraryQuery],
  );

  if (!main.db) return null;
  return (
    <LibraryView
      db={main.db}
      listId={main.activeList}
      lists={main.catalog.lists}
      tracks={main.shownTracks}
      allTrackIds={allTrackIds}
      platforms={main.shownPlatforms}
      releases={main.releases}
      openTrackId={main.selectedTrackId}
      sideMode={main.sideMode}
      duplicateIds={duplicates.duplicateIds}
      duplicateBadges={duplicates.badges}
      onOpenDuplicates={(trackId) => main.dialogs.show('duplicates', { focusKey: duplicates.focusKeyOf(trackId) })}
      pendingFacet={pendingFacet}
      onPendingFacetConsumed={onPendingFacetConsumed}
      onQualityKeysChange={reportQualityKeys}
      onShownChange={onShownChange}
      hydrated={main.hydrated}
      catalogEmpty={main.hydrated && main.catalog.tracks.length === 0}
      hasPlatforms={main.catalog.platforms.length > 0}
      startHere={<StartHereSlot />}
      shortcutOf={bindingOf}
      handles={handles}
      onOpenTrack={main.selectTrack}
      onChecksPatched={main.patchChecks}
      onStatusesPatched={main.patchStatuses}
      scheduleUndo={main.scheduleUndo}
      onReload={main.reload}
      toast={main.flash}
      onAddTrack={main.newTrack}
      onOpenSettings={main.openSettings}
      onEditList={(listId) => main.dialogs.show('listEditor', { listId, color: listColorOf(main.catalog.lists)(listId) })}
      onDeleteTracks={(ids) => void main.operations.deleteTracks(ids)}
      onDuplicateTracks={(ids) => void main.operations.duplicateTracks(ids)}
      onMoveTracks={(ids, listId) => void main.operations.moveTracksToList(ids, listId)}
      onExportTracks={main.operations.exportTracks}
      onToggleSide={main.toggleSideWindow}
      onAddToRelease={(ids, target) => void addTracksToReleaseStep(main, ids, target, main.releases)}
    />
  );
});
