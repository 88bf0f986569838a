// The details panel: the track card of the selected track, fed from the
// window's state.
import { memo, useEffect, useMemo, useRef } from 'react';
import { TrackCard } from '../../card/TrackCard';
import type { PanelHandle } from '../../card/trackCardProps';
import { CardReleases } from '../../releases/CardReleases';
import { CardWork } from '../../board/work/CardWork';
import { comboText } from '../../kit/keyText';
import { listColorOf } from '../../fields/listColours';
import { trackBriefLookup } from '../../fields/trackBrief';
import { bindingOf } from '../../shortcuts/bindings';
import { boardMoveWindow, moveCardsToStage } from '../boardMoves';
import type { PendingFacet } from '../../library/filters/useListFilters';
import { useDialogs } from '../../window/dialogs';
import { useLoadedCatalog } from '../../window/loadedCatalog';
import { useShownView } from '../../window/shownView';
import { useWindowCommands } from '../../window/windowCommands';
import { findMovedFoldersIn } from '../../files/moved/MovedFoldersSlot';
import { pickTrackFolder } from '../../files/pickTrackFolder';

export interface TrackPanelSlotProps {
  trackId: string | null;
  /** Shows the Library of all tracks narrowed by these facets. */
  showAllTracksWith(facet: PendingFacet): void;
}

// Memoised: it re-renders for the contexts it reads and its props only.
export const TrackPanelSlot = memo(function TrackPanelSlot({ trackId, showAllTracksWith }: TrackPanelSlotProps) {
  const main = { ...useLoadedCatalog(), ...useShownView(), ...useWindowCommands(), dialogs: useDialogs() };
  const { catalog } = main;
  const track = useMemo(() => (trackId ? (catalog.tracks.find((candidate) => candidate.id === trackId) ?? null) : null), [catalog.tracks, trackId]);
  const list = track?.listId ? (catalog.lists.find((candidate) => candidate.id === track.listId) ?? null) : null;
  const colorOf = useMemo(() => listColorOf(catalog.lists), [catalog.lists]);
  const briefOf = useMemo(() => trackBriefLookup(catalog.tracks, catalog.lists), [catalog.tracks, catalog.lists]);

  // The platforms of the track's list in the list's order; every visible one for an unfiled track.
  const listPlatformIds = track?.listId ? catalog.listPlatformMap[track.listId] : undefined;
  const platforms = useMemo(() => {
    if (!listPlatformIds) return catalog.platforms;
    const byId = new Map(catalog.platforms.map((platform) => [platform.id, platform]));
    return listPlatformIds.map((id) => byId.get(id)).filter((platform) => platform !== undefined);
  }, [catalog.platforms, listPlatformIds]);
  const panelKeys = bindingOf('panel');
  const panelHandle = useRef<PanelHandle | null>(null);
  const { setPanelCommands } = main;
  useEffect(() => {
    setPanelCommands({
      startRename: () => panelHandle.current?.startRename(),
      toggleZones: () => panelHandle.current?.toggleZones(),
      anyZoneOpen: () => panelHandle.current?.anyZoneOpen ?? false,
    });
    return () => setPanelCommands(null);
  }, [setPanelCommands]);
  const moves = boardMoveWindow(main);

  return (
    <TrackCard
      db={main.db}
      trackId={trackId}
      catalogVersion={main.dataVersion}
      allPlatforms={platforms}
      platformsFromList={listPlatformIds !== undefined}
      registryPlatforms={catalog.platforms}
      liveStatuses={track?.statusByPlatform}
      nameEntries={catalog.nameEntries}
      briefOf={briefOf}
      stages={catalog.stages}
      wipStageId={track?.wipStageId ?? null}
      liveStage={track?.stage}
      listName={track?.stage === 'in_progress' ? null : (list?.name ?? null)}
      listColor={list ? colorOf(list.id) : null}
      writeQueue={main.queue}
      showWork
      slots={
        trackId
          ? {
              releases: <CardReleases trackId={trackId} trackIsrc={track?.isrc ?? null} />,
              work: track && <CardWork trackId={trackId} title={track.title} stage={track.stage} />,
            }
          : undefined
      }
      panelKeys={panelKeys ? comboText(panelKeys) : null}
      onStatusPatched={main.patchStatuses}
      onChecksPatched={main.patchChecks}
      onOpenTrack={main.showTrack}
      onSetStage={(id, stage) => void main.setTracksStage([id], stage)}
      onMoveToStage={(ids, stageId, beforeId) => void moveCardsToStage(moves, ids, stageId, beforeId)}
      onStatusChanged={main.reloadSoon}
      onToast={main.flash}
      onScheduleUndo={main.scheduleUndo}
      onFindFiles={(id) => void findMovedFoldersIn(main.dialogs, main.flash, id)}
      onOpenPlatformSettings={() => main.openSettings('platforms')}
      panelHandle={panelHandle}
      onFindByCategory={(vocabularyId, value) => showAllTracksWith({ listVals: { [vocabularyId]: [value] } })}
      searchQuery={main.libraryQuery}
      renameTrackId={main.renameTrackId}
      onRenameStarted={main.renameStarted}
      findFilesTrackId={main.findFilesTrackId}
      onFindFilesStarted={main.findFilesStarted}
      onFindMoved={(folder) => main.dialogs.show('relink', { source: { kind: 'folder', path: folder } })}
      onLinkAll={() => void pickTrackFolder(main.flash).then((path) => path && main.dialogs.show('folderScan', { path }))}
      onDelete={(id) => void main.operations.deleteTracks([id])}
      onEditTrackList={() => list && main.dialogs.show('listEditor', { listId: list.id, color: list.color })}
    />
  );
});
