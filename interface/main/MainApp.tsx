// The main window's root: opens the catalogue, holds it in memory, shows one
// of the four views with the sidebar and the details panel, the one-line
// message and the undo card, and hosts the window's dialogs.
import { DndContext, PointerSensor, useSensor, useSensors } from '@dnd-kit/core';
import { moveFocusedTodo } from '../board/work/focusedTodo';
import { useCallback, useEffect, useMemo, useRef, useState, type MouseEvent } from 'react';
import { translate } from '../i18n';
import { ConfirmProvider } from '../kit/ConfirmProvider';
import { ContextMenuProvider } from '../kit/ContextMenu';
import { keyHintText } from '../kit/keyText';
import { UndoCard } from '../kit/UndoCard';
import type { CatalogList } from '../store/catalog/catalogTypes';
import { loadTouchedTimes } from '../store/tracks/touched';
import { getDataInfo } from '../backups/backupCommands';
import { setZoom, ZOOM_DEFAULT, zoomBy } from '../appearance/appearance';
import { ZoomSlider } from '../appearance/ZoomSlider';
import { backUpNow } from '../backups/backupNow';
import { createShellCommands, actionOfCommand, type BoardMove } from './shellCommands';
import { useShellKeys } from './useShellKeys';
import { useNativeMenu } from '../shortcuts/useNativeMenu';
import { tightComboText } from '../kit/keyText';
import { bindingOf } from '../shortcuts/bindings';
import { useShortcuts } from '../shortcuts/useShortcuts';
import { useSideBridge } from './useSideBridge';
import { useFolderDrops } from './drops';
import { archiveList, reorderLists, type ListChangeWindow } from './listChanges';
import { newListColor } from '../lists/listEditorModel';
import { listColorOf } from '../fields/listColours';
import { clearCatalog } from './clearCatalog';
import { openExport as openExportDialog } from './openExport';
import { deleteListWithTracks, deleteTracksWithUndo, duplicateTracks, moveTracksToList, type TrackOperationsWindow } from './trackOperations';
import { useTrackDrags } from './useTrackDrags';
import { listMenuItems } from './sidebar/listMenu';
import { useContextMenu } from '../kit/ContextMenu';
import { useConfirm } from '../kit/ConfirmProvider';
import { callCommand } from '../shell/host';
import { readStored, writeStored } from '../shell/storage';
import { HINTS_EVENT, isImportIntroSeen, markHintSetSeen, settleHintsDefault } from '../store/catalog/onboardingState';
import '../onboarding/onboarding.css';
import { HintsTour } from '../onboarding/HintsTour';
import { offerToWatchFolder, pickTrackFolder } from '../files/pickTrackFolder';
import { pickSpreadsheet } from '../import/pickSpreadsheet';
import type { ImportStart } from '../window/dialogs';
import { startTickAnimation } from './tickAnimation';
import { PerfHud, PerfProfiler, perfModeOn, usePerfCommits } from './PerfHud';
import { EdgeDrags } from './windowDrags';
import { DropFolderOverlay } from './DropFolderOverlay';
import { LaunchBackupNotice } from './LaunchBackupNotice';
import { MovedFoldersSlot } from '../files/moved/MovedFoldersSlot';
import { MainWindowUpdates } from '../updates/MainWindowUpdates';
import { MainWindowUsage } from '../usage/MainWindowUsage';
import { useFilesWatch } from '../files/useFilesWatch';
import { DupeFlag } from '../duplicates/DupeFlag';
import { DuplicatesContext } from '../duplicates/DuplicatesContext';
import { useDuplicates } from '../duplicates/useDuplicates';
import { withInferredReleaseKinds } from '../releases/releaseKind';
import { ALL_TRACKS, UNFILED, type ActiveList, type MainView } from '../window/shownView';
import { boardTracksOf, catalogTracksOf, countsByList, deletedWithListCount, shownPlatformsOf, shownTracksOf, viewHeading } from './derived';
import { buildNameIndex } from '../store/catalog/nameIndex';
import { useMainDialogs } from '../window/dialogs';
import { useModalTurn } from '../window/modalTurn';
import { panelIsVisible, togglePanelState, useRail, type PanelState } from './layout';
import { useBodyClass } from '../kit/useBodyClass';
import { DialogsContext } from '../window/dialogs';
import { LoadedCatalogContext, type LoadedCatalog } from '../window/loadedCatalog';
import { ShownViewContext, type ShownView } from '../window/shownView';
import { WindowCommandsContext, type PanelCommands, type TrackOperations, type ViewCommands, type WindowCommands } from '../window/windowCommands';
import { useStableFunctions } from '../kit/useStableFunctions';
import { liveRegionText, useWindowMessages } from './messages';
import { applyCheckPatch, applyStatusPatch, applyTouchedTimes, touchedTimesRereader } from './patches';
import { Sidebar } from './sidebar/Sidebar';
import { useCatalog } from './useCatalog';
import { BoardSlot } from './views/BoardSlot';
import { DialogSlots } from './views/DialogSlots';
import { InsightsSlot } from './views/InsightsSlot';
import { LibrarySlot } from './views/LibrarySlot';
import { OpenFailureSlot } from './views/OpenFailureSlot';
import { PlayerDockSlot } from './views/PlayerDockSlot';
import { playerStore } from '../player/playerStore';
import { ReleasesSlot } from './views/ReleasesSlot';
import { TrackPanelSlot } from './views/TrackPanelSlot';
import { patchSoundKind, playStatusSound } from '../matrix/statusSound';
import type { BoardHandles } from '../board/InProgressBoard';
import type { StepAvailability } from '../board/boardColumns';
import { setTracksStage, type StageChangeWindow } from './stageChange';
import { PanelActionsButton } from './PanelActionsButton';
import type { PendingFacet } from '../library/filters/useListFilters';
import './main.css';

// The view draws the newly shown track before it is scrolled to.
const SHOW_REVEAL_MS = 60;

function PanelGlyph() {
  return (
    <svg className="pq-icon" viewBox="0 0 16 16" aria-hidden="true">
      <path d="M2.5 3h11v10h-11zM10 3v10" />
    </svg>
  );
}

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
  const [view, setView] = useState<MainView>('lib');
  const [activeList, setActiveList] = useState<ActiveList>(ALL_TRACKS);
  const [selectedTrackId, setSelectedTrackId] = useState<string | null>(null);
  const [panel, setPanel] = useState<PanelState>({ pinned: false, hidden: false });
  const viewCommands = useRef<ViewCommands | null>(null);
  const catalogRef = useRef(catalog);
  catalogRef.current = catalog;
  const openMenu = useContextMenu();
  // A small move first, so that a click on a row still opens it.
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 5 } }));
  const [launchError, setLaunchError] = useState<string | null>(null);
  const confirm = useConfirm();
  const [perf] = useState(() => perfModeOn());
  const perfCommits = usePerfCommits();

  useEffect(() => startTickAnimation(), []);

  // A new version since the last start is told once; hints never set take
  // their default from whether an earlier version ran here.
  useEffect(() => {
    settleHintsDefault();
    callCommand<string>('plugin:app|version')
      .then((version) => {
        const previous = readStored('pq.lastVersion');
        writeStored('pq.lastVersion', version);
        if (previous && previous !== version) flash(translate('Updated to {version}. What’s new — Settings → About', { version }));
      })
      .catch((error: unknown) => console.warn('version:', error));
  }, [flash]);

  // An empty catalogue the user has not skipped the setup for opens it once
  // loaded, in its turn among the start-up questions.
  const showDialog = dialogs.show;
  const setupOpen = dialogs.open.setup !== undefined;
  const setupAsked = useRef(false);
  const { holder: turnHolder, claim: claimTurn, release: releaseTurn } = modalTurn;
  useEffect(() => {
    if (!loaded.setupWanted || setupAsked.current) return;
    if (turnHolder === null) claimTurn('setup');
    if (turnHolder !== 'setup') return;
    setupAsked.current = true;
    showDialog('setup', { step: 1 });
  }, [loaded.setupWanted, turnHolder, claimTurn, showDialog]);
  const setupWasOpen = useRef(false);
  useEffect(() => {
    if (setupWasOpen.current && !setupOpen) releaseTurn('setup');
    setupWasOpen.current = setupOpen;
  }, [setupOpen, releaseTurn]);

  // The launch backup's failure, told once the catalogue opened.
  useEffect(() => {
    if (!hydrated) return;
    getDataInfo<{ launch_error: string | null }>()
      .then((info) => setLaunchError(info.launch_error ?? null))
      .catch((error: unknown) => console.warn('data info:', error));
  }, [hydrated]);

  const catalogTracks = useMemo(() => catalogTracksOf(catalog.tracks), [catalog.tracks]);
  const boardTracks = useMemo(() => boardTracksOf(catalog.tracks), [catalog.tracks]);
  const counts = useMemo(() => countsByList(catalogTracks), [catalogTracks]);
  const shownTracks = useMemo(() => shownTracksOf(catalogTracks, activeList), [catalogTracks, activeList]);
  const shownPlatforms = useMemo(
    () => shownPlatformsOf(catalog.platforms, activeList, catalog.listPlatformMap),
    [catalog.platforms, activeList, catalog.listPlatformMap],
  );
  const nameIndex = useMemo(() => buildNameIndex(catalog.tracks, catalog.nameEntries), [catalog.tracks, catalog.nameEntries]);
  const unfiledCount = counts.get(UNFILED) ?? 0;
  const releases = useMemo(() => {
    const lengths = new Map(catalog.tracks.map((track) => [track.id, track.lengthSec]));
    return withInferredReleaseKinds(catalog.releases, catalog.releaseLinks, (id) => lengths.get(id) ?? null);
  }, [catalog.releases, catalog.releaseLinks, catalog.tracks]);
  const panelVisible = panelIsVisible(view, panel, selectedTrackId);
  const selectedTrack = selectedTrackId ? (catalog.tracks.find((track) => track.id === selectedTrackId) ?? null) : null;
  useBodyClass('panel-open', panelVisible);

  const openView = useCallback(
    (next: MainView, list?: ActiveList) => {
      setView(next);
      if (next === 'lib' && list !== undefined) setActiveList(list);
      dialogs.close('addTrack', 'settings');
    },
    [dialogs],
  );

  const selectTrack = useCallback((id: string | null) => {
    setSelectedTrackId((was) => (id !== null && id === was ? null : id));
    if (id !== null) setPanel((was) => (was.hidden ? { ...was, hidden: false } : was));
  }, []);

  const rereadTouched = useMemo(
    () =>
      touchedTimesRereader(
        async (ids) => (db ? loadTouchedTimes(db, ids) : new Map()),
        loaded.reloadCount,
        (times) => updateCatalog((state) => ({ ...state, tracks: applyTouchedTimes(state.tracks, times) })),
      ),
    [db, updateCatalog],
  );

  const boardIds = useCallback(
    (ids: readonly string[]) => {
      const onBoard = new Set(boardTracks.map((track) => track.id));
      return ids.filter((id) => onBoard.has(id));
    },
    [boardTracks],
  );

  const togglePanel = useCallback(() => setPanel(togglePanelState(panelVisible)), [panelVisible]);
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
  const startPicker = useCallback(
    (start: ImportStart) => void pickSpreadsheet(start, { openWizard: (file, how) => dialogs.show('importWizard', { file, start: how }), flash }),
    [dialogs, flash],
  );
  const startSpreadsheetImport = useCallback(() => {
    if (isImportIntroSeen()) startPicker('pictures');
    else dialogs.show('importIntro', {});
  }, [dialogs, startPicker]);
  const startFolderScan = useCallback(() => {
    void pickTrackFolder(flash).then((path) => path && dialogs.show('folderScan', { path }));
  }, [dialogs, flash]);

  // Other parts of the window ask for the import by this notice.
  useEffect(() => {
    const onAsk = (event: Event) => {
      if ((event as CustomEvent).detail === 'import') startSpreadsheetImport();
    };
    window.addEventListener('quillmar:demo-ask', onAsk);
    return () => window.removeEventListener('quillmar:demo-ask', onAsk);
  }, [startSpreadsheetImport]);

  // Facets the Library of all tracks opens with once: the duplicates panel's and the card's finds.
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
    openTrack: useCallback((id: string) => commandsRef.current?.showTrack(id), []),
    showAllTracksWith: useCallback(
      (facet: PendingFacet) => {
        dialogs.close('duplicates');
        showAllTracksWith(facet);
      },
      [dialogs, showAllTracksWith],
    ),
  });
  const duplicatesOpen = dialogs.open.duplicates !== undefined;
  // The panel belongs to the Library.
  useEffect(() => {
    if (view !== 'lib') dialogs.close('duplicates');
  }, [view, dialogs]);

  const showTrack = (id: string) => {
    if (view !== 'lib' && view !== 'wip') openView('lib');
    setPanel((was) => ({ ...was, hidden: false }));
    setSelectedTrackId(id);
    setTimeout(() => viewCommands.current?.reveal?.(id), SHOW_REVEAL_MS);
  };

  // The board answers its key moves while it is shown; otherwise they do nothing.
  const boardHandles = useRef<BoardHandles | null>(null);
  const [boardSteps, setBoardSteps] = useState<StepAvailability | null>(null);
  // What the Library last reported: its rows in order, and its active quality keys.
  const [libraryOrder, setLibraryOrder] = useState<readonly string[] | null>(null);
  const [libraryQualityKeys, setLibraryQualityKeys] = useState<readonly string[]>([]);
  const [libraryQuery, setLibraryQuery] = useState('');
  const [boardOrder, setBoardOrder] = useState<readonly string[] | null>(null);
  // Tracks just marked ready on the board: the tour points at Full Catalog, until the Library shows.
  const [readyNow, setReadyNow] = useState(false);
  useEffect(() => {
    if (view !== 'lib' || !readyNow) return;
    setReadyNow(false);
    markHintSetSeen('ready');
    window.dispatchEvent(new Event(HINTS_EVENT));
  }, [view, readyNow]);
  const boardMove = useCallback((move: BoardMove) => {
    const [mode, direction] = ({ 'stage-next': ['stage', 1], 'stage-prev': ['stage', -1], 'card-up': ['card', -1], 'card-down': ['card', 1] } as const)[move];
    if (mode === 'card' && moveFocusedTodo(direction)) return;
    boardHandles.current?.step(mode, direction);
  }, []);
  const selectedRef = useRef(selectedTrackId);
  selectedRef.current = selectedTrackId;
  const viewRef = useRef(view);
  viewRef.current = view;
  const stageChangeWindow = (): StageChangeWindow => ({
    db,
    queue: messages.queue,
    reload: loaded.reload,
    flash,
    scheduleUndo: messages.scheduleUndo,
    titleOf: (id) => catalogRef.current.tracks.find((track) => track.id === id)?.title ?? null,
    confirm,
    tracks: () => catalogRef.current.tracks,
    lists: () => catalogRef.current.lists,
    askList: (count) => new Promise((answer) => dialogs.show('fileIntoList', { count, answer })),
    boardOrder: () => (viewRef.current === 'wip' ? (boardHandles.current?.shownIds() ?? null) : null),
    neighbourOf: (id) => boardHandles.current?.neighbourOf(id) ?? null,
    selectedTrackId: () => selectedRef.current,
    selectTrack: (id) => setSelectedTrackId(id),
    clearBoardSelection: () => boardHandles.current?.clearSelection(),
    markedReadyOnBoard: () => setReadyNow(true),
  });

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
  // The copy's card may still be reading when the rename is asked: it waits there.
  const [renameTrackId, setRenameTrackId] = useState<string | null>(null);
  const renameStarted = useCallback(() => setRenameTrackId(null), []);
  // The player's "Find file…": the track's card asks where its files are now.
  const [findFilesTrackId, setFindFilesTrackId] = useState<string | null>(null);
  const findFilesStarted = useCallback(() => setFindFilesTrackId(null), []);
  const findFileOf = useCallback((trackId: string) => {
    setSelectedTrackId(trackId);
    setFindFilesTrackId(trackId);
  }, []);
  const operationsWindow: TrackOperationsWindow = {
    db,
    confirm,
    flash,
    scheduleUndo: messages.scheduleUndo,
    reload: loaded.reload,
    clearViewSelection: () => viewCommands.current?.clearSelection?.(),
    selectedTrackId: () => selectedRef.current,
    setSelectedTrack: (id) => {
      selectedRef.current = id;
      setSelectedTrackId(id);
      setPanel((was) => (id === null ? { pinned: false, hidden: false } : { ...was, hidden: false }));
    },
    startRename: setRenameTrackId,
    forgetInPlayer: (ids) => playerStore.forget(ids),
    trackTitle: (id) => catalogRef.current.tracks.find((track) => track.id === id)?.title ?? '',
    listName: (id) => catalogRef.current.lists.find((list) => list.id === id)?.name ?? null,
  };
  const operations: TrackOperations = {
    deleteTracks: (ids) => deleteTracksWithUndo(operationsWindow, ids),
    duplicateTracks: (ids) => duplicateTracks(operationsWindow, ids),
    moveTracksToList: (ids, listId) => moveTracksToList(operationsWindow, ids, listId),
    exportTracks: (ids) => openExportDialog(dialogs, viewCommands.current, heading.title, { scope: 'selection', selectedIds: ids }),
    deleteList: (listId, name, trackIds) => {
      dialogs.close('deleteList');
      return deleteListWithTracks(operationsWindow, {
        listId,
        name,
        trackIds,
        leaveList: () => setActiveList((was) => (was === listId ? ALL_TRACKS : was)),
      });
    },
    clearCatalog: (scope) =>
      clearCatalog(
        {
          db,
          flash,
          reload: loaded.reload,
          closeDialog: () => dialogs.close('clearCatalog'),
          showFreshLibrary: () => {
            dialogs.close('settings');
            operationsWindow.setSelectedTrack(null);
            setView('lib');
            setActiveList(ALL_TRACKS);
          },
          openSetup: () => dialogs.show('setup', { step: 1 }),
        },
        scope,
      ),
    async listSaved(listId, name, created) {
      await loaded.reload();
      dialogs.close('listEditor');
      if (created) openView('lib', listId);
      flash(created ? translate('List "{name}" created.', { name }) : translate('List "{name}" updated.', { name }));
    },
  };

  const commands = createShellCommands({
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
  });
  useShortcuts();
  const undoCombo = bindingOf('undo');
  const undoKeys = undoCombo ? tightComboText(undoCombo) : null;
  // The board's moves are offered in the menu only while the board shows them.
  useNativeMenu(commands, view === 'wip' ? boardSteps : null);

  useShellKeys(
    () => ({
      boardShown: view === 'wip',
      narrow: rail.narrow,
      queueBusy: messages.queue.pending > 0,
      fieldTakes: (request) => messages.arbiter.fieldTakes(request, document.activeElement),
    }),
    {
      toggleRail: rail.toggle,
      togglePanel,
      narrowWindow: () => flash(translate('Window is too narrow — the sidebar stays collapsed.')),
      // The desktop web view does not bind these keys to its own history itself.
      fieldStep: (request) => document.execCommand(request),
      step: (request) => void messages[request](),
      boardMove: (id) => boardMove(id as BoardMove),
      run: (id) => commands[actionOfCommand[id]]?.(),
    },
    () => viewCommands.current,
  );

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
    patchStatuses(patch) {
      playStatusSound(patchSoundKind(catalogRef.current.tracks, patch));
      updateCatalog((state) => ({ ...state, tracks: applyStatusPatch(state.tracks, patch) }));
      if (!patch.preview) rereadTouched(boardIds(patch.trackIds));
    },
    patchChecks(patch) {
      updateCatalog((state) => ({ ...state, tracks: applyCheckPatch(state.tracks, patch) }));
      rereadTouched(boardIds(patch.trackIds));
    },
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
  const setBoardHandles = useCallback((handles: BoardHandles | null) => {
    boardHandles.current = handles;
  }, []);

  const panelTip = keyHintText(panelVisible ? translate('Hide details panel (⇧Tab)') : translate('Show details panel (⇧Tab)'));
  const listChanges: ListChangeWindow = {
    db,
    lists: () => catalogRef.current.lists,
    setLists: (lists) => updateCatalog((state) => ({ ...state, lists })),
    flash,
  };
  const onListMenu = (list: CatalogList, event: MouseEvent) => {
    const count = counts.get(list.id) ?? 0;
    const selected = view === 'lib' && activeList === list.id ? [] : (viewCommands.current?.selectedTrackIds?.() ?? []);
    openMenu(
      event,
      {
        items: listMenuItems(
          { list, count, deleteCount: deletedWithListCount(catalog.tracks, list.id), selectedCount: selected.length, listCount: catalog.lists.length },
          {
            addTrackHere: () => dialogs.show('addTrack', { fromLibrary: view === 'lib', listId: list.id }),
            edit: () => dialogs.show('listEditor', { listId: list.id, color: listColorOf(catalog.lists)(list.id) }),
            moveSelectedHere: () => {
              viewCommands.current?.clearSelection?.();
              void operations.moveTracksToList(selected, list.id);
            },
            openInFocus: () => side.focusListInSide(list.id),
            exportList: () => openExport('lists', [list.id]),
            setArchived: (archived) => void archiveList(listChanges, list.id, archived),
            deleteList: () => dialogs.show('deleteList', { listId: list.id }),
          },
        ),
      },
    );
  };
  const drags = useTrackDrags({
    selection: () => viewCommands.current?.selectedTrackIds?.() ?? [],
    moveTracksToList: (ids, listId) => void operations.moveTracksToList(ids, listId),
    reorderLists: (draggedId, ontoId) => void reorderLists(listChanges, draggedId, ontoId),
    clearSelection: () => viewCommands.current?.clearSelection?.(),
    trackTitle: operationsWindow.trackTitle,
    listName: operationsWindow.listName,
  });

  if (loaded.openError !== null) return <OpenFailureSlot message={loaded.openError} />;

  return (
    <WindowCommandsContext.Provider value={windowCommands}>
    <LoadedCatalogContext.Provider value={loadedCatalog}>
    <ShownViewContext.Provider value={shownView}>
    <DialogsContext.Provider value={dialogs}>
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
        <main className="pq-main" ref={mainArea} aria-busy={!hydrated}>
          <header className="pq-view-head">
            <h2 className="pq-view-title">{heading.title}</h2>
            <span className="pq-view-count">{heading.count}</span>
            <div className="pq-view-tools">
              {view === 'lib' && activeList === ALL_TRACKS && duplicates.newCount > 0 && (
                <DupeFlag
                  count={duplicates.newCount}
                  open={duplicatesOpen}
                  onToggle={() => (duplicatesOpen ? dialogs.close('duplicates') : dialogs.show('duplicates', { focusKey: null }))}
                />
              )}
              {(view === 'lib' || view === 'wip') && <ZoomSlider />}
              {panelVisible && selectedTrack && (
                <PanelActionsButton
                  panel={() => panelCommands.current}
                  inCatalog={selectedTrack.stage !== 'in_progress'}
                  onBackToInProgress={() => void setTracksStage(stageChangeWindow(), [selectedTrack.id], 'in_progress')}
                />
              )}
              {view !== 'dash' && (
                <button
                  type="button"
                  className="kit-icon-button pq-panel-toggle"
                  aria-pressed={panelVisible}
                  data-tip={panelTip}
                  aria-label={panelTip}
                  onClick={togglePanel}
                >
                  <PanelGlyph />
                </button>
              )}
            </div>
          </header>
          {launchError !== null && <LaunchBackupNotice onSeeWhy={() => openSettings('backups')} />}
          {db && <MovedFoldersSlot shown={view === 'lib'} />}
          <div className="pq-view-body">
            {view === 'lib' && (db ? <LibrarySlot duplicates={duplicates} pendingFacet={pendingFacet} onPendingFacetConsumed={pendingFacetConsumed} /> : <p className="pq-opening">{translate('Opening the catalog…')}</p>)}
            {view === 'wip' && <BoardSlot onHandles={setBoardHandles} onStepAvailability={setBoardSteps} />}
            {view === 'rel' && <ReleasesSlot />}
            {view === 'dash' && <InsightsSlot />}
          </div>
          {dropHovering && <DropFolderOverlay />}
        </main>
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
      {messages.message !== '' && (
        <div className="pq-flash" role="presentation">
          {messages.message}
        </div>
      )}
      {messages.card && (
        <UndoCard
          key={messages.card.id}
          message={messages.card.message}
          totalSeconds={messages.card.totalSeconds}
          secondsLeft={messages.card.secondsLeft}
          paused={messages.card.paused}
          onPausedChange={messages.pauseCard}
          onUndo={() => void messages.undo()}
          undoKeys={undoKeys}
        />
      )}
      <div className="pq-live" aria-live="polite">
        {liveRegionText(messages.message, messages.card?.message ?? null)}
      </div>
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
      {hydrated && <MainWindowUsage turn={modalTurn} />}
      {hydrated && <MainWindowUpdates turn={modalTurn} />}
    </DuplicatesContext.Provider>
    </DialogsContext.Provider>
    </ShownViewContext.Provider>
    </LoadedCatalogContext.Provider>
    </WindowCommandsContext.Provider>
  );
}
