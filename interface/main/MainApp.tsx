// The main window's root: opens the catalogue, holds it in memory, shows one
// of the four views with the sidebar and the details panel, the one-line
// message and the undo card, and hosts the window's dialogs.
import { DndContext, PointerSensor, useSensor, useSensors } from '@dnd-kit/core';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { setZoom, ZOOM_DEFAULT, zoomBy } from '../appearance/appearance';
import { backUpNow } from '../backups/backupNow';
import { DuplicatesContext } from '../duplicates/DuplicatesContext';
import { offerToWatchFolder } from '../files/pickTrackFolder';
import { useFilesWatch } from '../files/useFilesWatch';
import { translate } from '../i18n';
import { ConfirmProvider, useConfirm } from '../kit/ConfirmProvider';
import { ContextMenuProvider } from '../kit/ContextMenu';
import { useStableFunctions } from '../kit/useStableFunctions';
import { newListColor } from '../lists/listEditorModel';
import '../onboarding/onboarding.css';
import { playerStore } from '../player/playerStore';
import { useMainDialogs } from '../window/dialogs';
import type { LoadedCatalog } from '../window/loadedCatalog';
import { useModalTurn } from '../window/modalTurn';
import { ALL_TRACKS, UNFILED, type ShownView } from '../window/shownView';
import type { PanelCommands, ViewCommands, WindowCommands } from '../window/windowCommands';
import { viewHeading } from './derived';
import { useFolderDrops } from './drops';
import { useRail } from './layout';
import { DialogSlots, MainWindowUpdates, MainWindowUsage, preloadLaterParts, TrackPanelSlot } from './laterParts';
import { reorderLists, type ListChangeWindow } from './listChanges';
import { MainViewArea } from './MainViewArea';
import { useWindowMessages } from './messages';
import { openExport as openExportDialog } from './openExport';
import { PerfHud, PerfProfiler, perfModeOn, usePerfCommits } from './PerfHud';
import { Sidebar } from './sidebar/Sidebar';
import { setTracksStage } from './stageChange';
import { startTickAnimation } from './tickAnimation';
import { useBoardBridge } from './useBoardBridge';
import { useCatalog } from './useCatalog';
import { useCatalogPatches } from './useCatalogPatches';
import { useCatalogViews } from './useCatalogViews';
import { useImportStarts } from './useImportStarts';
import { useListMenu } from './useListMenu';
import { useShownState } from './useShownState';
import { useSideBridge } from './useSideBridge';
import { useStartQuestions } from './useStartQuestions';
import { useTrackDrags } from './useTrackDrags';
import { useWindowActions } from './useWindowActions';
import { useWindowDuplicates } from './useWindowDuplicates';
import { operationsHostOf, stageChangeWindowOf, type WindowParts } from './windowHosts';
import { trackOperationsOf } from './windowOperations';
import { HintsTourSlot } from './views/HintsTourSlot';
import { OpenFailureSlot } from './views/OpenFailureSlot';
import { PlayerDockSlot } from './views/PlayerDockSlot';
import { WindowContexts } from './WindowContexts';
import { EdgeDrags } from './windowDrags';
import { WindowMessages } from './WindowMessages';
import './main.css';

export function MainApp() {
  return (
    <ContextMenuProvider>
      <ConfirmProvider>
        <MainWindowFrame />
      </ConfirmProvider>
    </ContextMenuProvider>
  );
}

function MainWindowFrame() {
  const messages = useWindowMessages();
  const { flash } = messages;
  const loaded = useCatalog(flash);
  const { db, catalog, hydrated, updateCatalog } = loaded;
  // The files check at start waits for the catalogue's first rows, which need none of it.
  useFilesWatch(hydrated ? db : null, { reload: loaded.reload, scheduleUndo: messages.scheduleUndo });
  const dialogs = useMainDialogs();
  const modalTurn = useModalTurn();
  const rail = useRail();
  const viewCommands = useRef<ViewCommands | null>(null);
  const shown = useShownState(dialogs, () => viewCommands.current);
  const { view, activeList, selectedTrackId, setSelectedTrackId, panel, setPanel, panelVisible, openView, selectTrack, togglePanel, showTrack } = shown;
  const { renameTrackId, renameStarted, findFilesTrackId, findFilesStarted, findFileOf } = shown;
  const catalogRef = useRef(catalog);
  catalogRef.current = catalog;
  // A small move first, so that a click on a row still opens it.
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 5 } }));
  const confirm = useConfirm();
  const [perf] = useState(() => perfModeOn());
  const perfCommits = usePerfCommits();

  useEffect(() => startTickAnimation(), []);
  useEffect(() => {
    if (hydrated) preloadLaterParts();
  }, [hydrated]);

  const launchError = useStartQuestions({ flash, setupWanted: loaded.setupWanted, hydrated, dialogs, modalTurn });

  const { catalogTracks, boardTracks, counts, shownTracks, shownPlatforms, nameIndex, unfiledCount, releases } = useCatalogViews(catalog, activeList);
  const selectedTrack = selectedTrackId ? (catalog.tracks.find((track) => track.id === selectedTrackId) ?? null) : null;

  const openSettings = useCallback((tab?: string, linkRequest?: boolean) => dialogs.show('settings', { tab: tab ?? null, linkRequest }), [dialogs]);
  const newTrack = useCallback(
    () => dialogs.show('addTrack', { fromLibrary: view === 'lib', listId: view === 'lib' && activeList !== ALL_TRACKS && activeList !== UNFILED ? activeList : null }),
    [dialogs, view, activeList],
  );
  const side = useSideBridge({
    db,
    catalog,
    catalogTracks,
    selectedTrackId,
    patchStatuses: (patch) => commandsRef.current?.patchStatuses(patch),
    flash,
    openSettingsTab: (tab) => openSettings(tab),
  });
  const mainArea = useRef<HTMLElement>(null);
  const panelArea = useRef<HTMLElement>(null);
  const dropHovering = useFolderDrops({
    enabled: view === 'lib' && db !== null,
    mainArea: () => mainArea.current,
    panel: () => panelArea.current,
    onFolder: (path) => dialogs.show('folderScan', { path }),
    flash,
  });
  const { startPicker, startSpreadsheetImport, startFolderScan } = useImportStarts(dialogs, flash);

  const { duplicates, duplicatesOpen, pendingFacet, pendingFacetConsumed, showAllTracksWith } = useWindowDuplicates({
    catalog,
    view,
    dialogs,
    flash,
    openView,
    showTrack: useCallback((id: string) => commandsRef.current?.showTrack(id), []),
  });

  const { boardHandles, boardSteps, setBoardSteps, boardMove, setBoardHandles, readyNow, markedReadyOnBoard } = useBoardBridge(view);
  // What the Library last reported: its rows in order, and its active quality keys.
  const [libraryOrder, setLibraryOrder] = useState<readonly string[] | null>(null);
  const [libraryQualityKeys, setLibraryQualityKeys] = useState<readonly string[]>([]);
  const [libraryQuery, setLibraryQuery] = useState('');
  const [boardOrder, setBoardOrder] = useState<readonly string[] | null>(null);

  const heading = viewHeading({
    view,
    activeList,
    lists: catalog.lists,
    boardCount: boardTracks.length,
    catalogCount: catalogTracks.length,
    releaseCount: catalog.releases.length,
    shownCount: shownTracks.length,
  });

  const openExport = (scope: 'all' | 'lists', listIds: string[]) => openExportDialog(dialogs, viewCommands.current, heading.title, { scope, listIds });

  const panelCommands = useRef<PanelCommands | null>(null);
  const windowParts: WindowParts = {
    db,
    messages,
    reload: loaded.reload,
    confirm,
    dialogs,
    catalog: () => catalogRef.current,
    shown,
    board: boardHandles,
    markedReadyOnBoard,
    viewCommands: () => viewCommands.current,
    viewTitle: () => heading.title,
  };
  const stageChangeWindow = () => stageChangeWindowOf(windowParts);
  const operationsHost = operationsHostOf(windowParts);
  const operations = trackOperationsOf(operationsHost);

  const { commands, undoKeys } = useWindowActions({
    actions: {
      openSettings,
      undo: () => (messages.arbiter.fieldTakes('undo', document.activeElement) ? document.execCommand('undo') : void messages.undo()),
      redo: () => (messages.arbiter.fieldTakes('redo', document.activeElement) ? document.execCommand('redo') : void messages.redo()),
      newTrack,
      // A new list is offered the palette colour after the lists there are.
      newList: () => dialogs.show('listEditor', { listId: null, color: newListColor(catalog.lists.length) }),
      startSpreadsheetImport,
      startFolderScan,
      openExport: () => openExport('all', []),
      backUp: () => void backUpNow(db).then(flash),
      viewCommands: () => viewCommands.current,
      openBoard: () => openView('wip'),
      openInsights: () => openView('dash'),
      openFullCatalog: () => openView('lib', ALL_TRACKS),
      openDuplicates: () => {
        if (view !== 'lib') openView('lib', ALL_TRACKS);
        dialogs.show('duplicates', { focusKey: null });
      },
      toggleRail: rail.toggle,
      narrow: () => rail.narrow,
      togglePanel,
      togglePlayer: () => playerStore.toggleHidden(),
      toggleSideWindow: side.toggleSideWindow,
      zoomBy: (steps) => void zoomBy(steps),
      zoomReset: () => void setZoom(ZOOM_DEFAULT),
      boardMove,
      flash,
    },
    boardShown: view === 'wip',
    boardSteps,
    messages,
  });

  const setViewCommands = useCallback((commands: ViewCommands | null) => {
    viewCommands.current = commands;
  }, []);
  const setPanelCommands = useCallback((commands: PanelCommands | null) => {
    panelCommands.current = commands;
  }, []);
  const loadedCatalog = useMemo<LoadedCatalog>(
    () => ({
      db,
      hydrated,
      catalog,
      dataVersion: loaded.dataVersion,
      catalogTracks,
      boardTracks,
      unfiledCount,
      nameIndex,
      releases,
      queue: messages.queue,
    }),
    [db, hydrated, catalog, loaded.dataVersion, catalogTracks, boardTracks, unfiledCount, nameIndex, releases, messages.queue],
  );
  const sideMode = side.mode;
  const shownView = useMemo<ShownView>(
    () => ({
      view,
      activeList,
      shownTracks,
      shownPlatforms,
      selectedTrackId,
      panelVisible,
      renameTrackId,
      findFilesTrackId,
      libraryQuery,
      sideMode,
    }),
    [view, activeList, shownTracks, shownPlatforms, selectedTrackId, panelVisible, renameTrackId, findFilesTrackId, libraryQuery, sideMode],
  );
  const patches = useCatalogPatches({ db, reloadCount: loaded.reloadCount, updateCatalog, boardTracks, tracks: () => catalogRef.current.tracks });
  const stableOperations = useStableFunctions(operations);
  const commandFunctions = useStableFunctions<Omit<WindowCommands, 'operations'>>({
    openView,
    selectTrack,
    flash,
    scheduleUndo: messages.scheduleUndo,
    undo: messages.undo,
    redo: messages.redo,
    reload: loaded.reload,
    reloadSoon: loaded.reloadSoon,
    patchStatuses: patches.patchStatuses,
    patchChecks: patches.patchChecks,
    setViewCommands,
    setPanelCommands,
    renameStarted,
    findFilesStarted,
    reportLibraryShown: setLibraryOrder,
    reportBoardShown: setBoardOrder,
    reportLibraryQuery: setLibraryQuery,
    reportQualityKeys: setLibraryQualityKeys,
    openSettings,
    newTrack,
    toggleSideWindow: side.toggleSideWindow,
    focusListInSide: side.focusListInSide,
    pickSpreadsheet: startPicker,
    startSpreadsheetImport,
    startFolderScan,
    folderScanDone(folder, changed) {
      if (!changed || !db) return;
      openView('lib');
      void offerToWatchFolder(db, folder, confirm, flash);
    },
    showTrack,
    setTracksStage: (ids, target) => setTracksStage(stageChangeWindow(), ids, target),
  });
  const windowCommands = useMemo<WindowCommands>(() => ({ ...commandFunctions, operations: stableOperations }), [commandFunctions, stableOperations]);
  const commandsRef = useRef<WindowCommands | null>(null);
  commandsRef.current = windowCommands;

  const listChanges: ListChangeWindow = {
    db,
    lists: () => catalogRef.current.lists,
    setLists: (lists) => updateCatalog((state) => ({ ...state, lists })),
    flash,
  };
  const onListMenu = useListMenu({
    view,
    activeList,
    lists: catalog.lists,
    tracks: catalog.tracks,
    counts,
    dialogs,
    operations,
    viewCommands: () => viewCommands.current,
    focusListInSide: side.focusListInSide,
    exportList: (listId) => openExport('lists', [listId]),
    listChanges,
  });
  const drags = useTrackDrags({
    selection: () => viewCommands.current?.selectedTrackIds?.() ?? [],
    moveTracksToList: (ids, listId) => void operations.moveTracksToList(ids, listId),
    reorderLists: (draggedId, ontoId) => void reorderLists(listChanges, draggedId, ontoId),
    clearSelection: () => viewCommands.current?.clearSelection?.(),
    trackTitle: operationsHost.trackTitle,
    listName: operationsHost.listName,
  });

  if (loaded.openError !== null) return <OpenFailureSlot message={loaded.openError} />;

  return (
    <WindowContexts commands={windowCommands} loaded={loadedCatalog} shown={shownView} dialogs={dialogs}>
    <DuplicatesContext.Provider value={duplicates.context}>
      <PerfProfiler on={perf} onRender={perfCommits.onRender}>
      <DndContext sensors={sensors} collisionDetection={drags.collisionDetection} autoScroll={drags.autoScroll} accessibility={drags.accessibility} onDragStart={drags.onDragStart} onDragEnd={drags.onDragEnd} onDragCancel={drags.onDragCancel}>
      <div className={`pq-app${rail.on ? ' is-rail' : ''}`}>
        <Sidebar
          lists={catalog.lists}
          counts={counts}
          catalogCount={catalogTracks.length}
          boardCount={boardTracks.length}
          unfiledCount={unfiledCount}
          releaseCount={catalog.releases.length}
          view={view}
          activeList={activeList}
          settingsOpen={dialogs.open.settings !== undefined}
          checkFilterActive={libraryQualityKeys.length > 0}
          newDuplicates={duplicates.newCount > 0}
          rail={rail}
          onOpen={openView}
          onNewTrack={newTrack}
          onAddFolder={commands.addFolder}
          onImport={commands.importFile}
          onNewList={commands.newList}
          onSettings={commands.settings}
          onListMenu={onListMenu}
        />
        <MainViewArea
          area={mainArea}
          heading={heading}
          duplicates={duplicates}
          duplicatesOpen={duplicatesOpen}
          pendingFacet={pendingFacet}
          onPendingFacetConsumed={pendingFacetConsumed}
          selectedTrack={selectedTrack}
          panelCommands={() => panelCommands.current}
          onBackToInProgress={(trackId) => void setTracksStage(stageChangeWindow(), [trackId], 'in_progress')}
          onTogglePanel={togglePanel}
          launchFailed={launchError !== null}
          onSeeWhy={() => openSettings('backups')}
          onBoardHandles={setBoardHandles}
          onBoardSteps={setBoardSteps}
          dropHovering={dropHovering}
        />
        {panelVisible && (
          <aside className="pq-panel" ref={panelArea} aria-label={translate('Details panel')}>
            <TrackPanelSlot trackId={selectedTrackId} showAllTracksWith={showAllTracksWith} />
          </aside>
        )}
        <PlayerDockSlot
          db={db}
          tracks={view === 'wip' ? boardTracks : shownTracks}
          order={view === 'wip' ? boardOrder : libraryOrder}
          selectedTrackId={selectedTrackId}
          flash={flash}
          onShowTrack={setSelectedTrackId}
          onFindFile={findFileOf}
        />
      </div>
      </DndContext>
      </PerfProfiler>
      {perf && <PerfHud rowsShown={shownTracks.length} lastLoad={loaded.lastLoad} lastCommitMs={perfCommits.lastCommitMs} />}
      <EdgeDrags
        rail={rail}
        panelEdge={view !== 'dash'}
        panelVisible={panelVisible}
        onPanel={(show) => setPanel(show ? { ...panel, hidden: false, pinned: true } : { pinned: false, hidden: true })}
      />
      {drags.ghost}
      <DialogSlots dialogs={dialogs} />
      <WindowMessages messages={messages} undoKeys={undoKeys} />
      <HintsTourSlot readyNow={readyNow} />
      {hydrated && <MainWindowUsage turn={modalTurn} />}
      {hydrated && <MainWindowUpdates turn={modalTurn} />}
    </DuplicatesContext.Provider>
    </WindowContexts>
  );
}
