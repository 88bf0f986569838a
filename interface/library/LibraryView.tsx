// The Library: the tracks of one list as a windowed table, with the search
// box, the facet bar, selection, menus and the bulk bar around it.
import { useCallback, useEffect, useImperativeHandle, useLayoutEffect, useMemo, useRef, useState, type MouseEvent } from 'react';
import { useCardFields } from '../fields/useCardFields';
import { listColorOf } from '../fields/listColours';
import { translate } from '../i18n';
import { useContextMenu, type MenuPoint } from '../kit/ContextMenu';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import { ALL_TRACKS } from '../window/shownView';
import { setStatusOnSome, type StatusHooks } from '../matrix/statusChanges';
import { StatusPickerPopover } from '../matrix/StatusPickerPopover';
import { useStatusMatrix } from '../matrix/useStatusMatrix';
import { applyBulkCheck } from './bulkCheck';
import { BulkBar } from './BulkBar';
import { columnLayouts, groupStartsOf } from './columns/columnKinds';
import { columnMenuItems } from './columns/columnMenuItems';
import { useColumns } from './columns/useColumns';
import { DuplicatesPopover } from '../duplicates/DuplicatesPopover';
import { hasActiveFacets } from './filters/facets';
import type { LibraryViewProps } from './libraryViewProps';
import { LibraryControls } from './LibraryControls';
import { LibraryHeader } from './LibraryHeader';
import { LibraryNotes } from './LibraryNotes';
import { LibrarySearchBox } from './LibrarySearchBox';
import { openRowMenu } from './openRowMenu';
import { ReleasePicker, type ReleasePick } from './ReleasePicker';
import { emptyAreaMenuItems } from './rowMenu';
import { headerMenus } from './headerMenus';
import { focusRowAt, revealRow, rowElement } from './rowFocus';
import { nextTitleSort, noSort, shownRows, type SortState } from './rowOrder';
import type { SearchScope } from './search/searchGroups';
import { prepareQueryMatches } from './search/queryMatches';
import { listLooksOf, searchHitsOf } from './rowLooks';
import { useNowPlaying } from './useNowPlaying';
import { NowPlayingChip } from './NowPlayingChip';
import { headerCheckState, shownFirst, targetTrackIds, toggleSelectAllVisible } from './selection';
import { usePicked } from './usePicked';
import { TrackRows } from './TrackRows';
import { useRowHandlers } from './useRowHandlers';
import { useBulkStatus } from './useBulkStatus';
import { useColumnHighlight } from './useColumnHighlight';
import { useStableHandlers } from './useStableHandlers';
import { useTimedFlag } from './useTimedFlag';
import { useVirtualRows } from './useVirtualRows';
import { spacerHeights } from './virtualRows';
import { isMotionReduced } from '../kit/motion';
import '../matrix/matrix.css';
import './library.css';
import { LibraryEmptyState } from './LibraryEmptyState';
import { ResultNote } from './ResultNote';
import { useChecks } from './useChecks';
import { useLibraryFilter } from './useLibraryFilter';

const NO_IDS: ReadonlySet<string> = new Set();
const SWITCH_MS = 900;
/** The scope fade: 380 ms, the last of the first 13 rows starting 12 × 32 ms late. */
const FADE_MS = 380 + 12 * 32;

export function LibraryView(props: LibraryViewProps) {
  const { db, listId, lists, tracks, platforms, openTrackId, hydrated, catalogEmpty } = props;
  const duplicateIds = props.duplicateIds ?? NO_IDS;
  const openMenu = useContextMenu();
  const [sort, setSort] = useState<SortState>(noSort);
  const [scope, setScope] = useState<SearchScope | null>(null);
  const [menuTarget, setMenuTarget] = useState<string | null>(null);
  const [pinned, setPinned] = useState<string | null>(null);
  const [releasePicker, setReleasePicker] = useState<ReleasePick | null>(null);
  const [switched, setSwitched] = useTimedFlag(SWITCH_MS);
  const [fading, setFading] = useTimedFlag(FADE_MS);
  const checks = useChecks();
  const { filter, typedQuery, query } = useLibraryFilter({ ...props, checks });
  const { fields, order } = useCardFields();
  const [columnsOpen, setColumnsOpen] = useState(false);

  const listRef = useRef<HTMLDivElement>(null);
  const searchRef = useRef<HTMLInputElement>(null);
  const selection = usePicked(props.allTrackIds, searchRef);
  const { picked, setPicked, clear: clearSelection } = selection;
  const bulk = useBulkStatus(picked.selected.size);

  // A list change clears the sort, the selection and the pin, and plays the switch.
  const shownList = useRef(listId);
  useLayoutEffect(() => {
    if (shownList.current === listId) return;
    shownList.current = listId;
    setSort(noSort);
    clearSelection();
    setPinned(null);
    setScope(null);
    bulk.reset();
    if (!isMotionReduced()) setSwitched(true);
  }, [listId]);

  // The search is made ready for the first keystroke while the page is idle.
  useEffect(() => prepareQueryMatches(tracks), [tracks]);
  const shown = useMemo(
    () => shownRows({ tracks, query, facets: filter.facets, duplicateIds, sort, scope }),
    [tracks, query, filter.facets, duplicateIds, sort, scope],
  );
  const rows = shown.rows;
  const visibleIds = useMemo(() => rows.map((track) => track.id), [rows]);
  const filtered = query !== '' || hasActiveFacets(filter.facets);
  const onShownChange = props.onShownChange;
  useEffect(() => onShownChange?.({ ids: visibleIds, filtered, query: filter.query }), [visibleIds, filtered, filter.query, onShownChange]);
  const headerCheck = useMemo(() => headerCheckState(picked.selected, visibleIds), [picked.selected, visibleIds]);
  const hits = useMemo(() => searchHitsOf(query, shown.activeScope), [query, shown.activeScope]);

  const groupStarts = useMemo(() => groupStartsOf(platforms), [platforms]);
  const cols = useColumns({ listId, fields, order, platformCount: platforms.length, groupStartCount: groupStarts.size, table: listRef });
  const columns = cols.shown;
  const shownKeys = columns.map((field) => field.key).join(',');
  const columnsKey = shownKeys + (document.documentElement.dataset.density ?? '');
  const layouts = useMemo(
    () => columnLayouts(shownKeys === '' ? [] : shownKeys.split(','), platforms.length, groupStarts.size),
    [shownKeys, platforms.length, groupStarts.size],
  );
  const columnItems = () => columnMenuItems(() => setColumnsOpen(true), cols.reset);
  const listColor = useMemo(() => listColorOf(lists), [lists]);
  const allTracks = listId === ALL_TRACKS;
  const rowList = useMemo(() => listLooksOf(lists, listColor, allTracks), [lists, listColor, allTracks]);
  const trackById = useMemo(() => new Map(tracks.map((track) => [track.id, track])), [tracks]);
  const otherLists = useMemo(() => lists.filter((list) => !list.archived && list.id !== listId), [lists, listId]);

  const statusHooks: StatusHooks = {
    db,
    patchStatuses: (patch) => props.onStatusesPatched?.(patch),
    toast: props.toast,
    reload: props.onReload,
    scheduleUndo: props.scheduleUndo,
  };
  const platformsShown = columns.some((field) => field.key === 'platforms');
  const matrix = useStatusMatrix({ hooks: statusHooks, tracks, platforms, platformsShown });
  const brush = matrix.brush;
  const pickerPop = matrix.picker.pop;
  const pickerCell = pickerPop && !pickerPop.closing ? pickerPop.target : null;

  const virtual = useVirtualRows(listRef, rows.length, columnsKey);
  const now = useNowPlaying(listRef, rows, virtual.window, virtual.pitch);
  const start = Math.min(virtual.window.start, rows.length);
  const end = Math.min(virtual.window.end, rows.length);
  const spacers = useMemo(() => spacerHeights(virtual.window, shown.headingAt), [virtual.window, shown.headingAt]);

  // Fade in the rows inside the viewport when the scope changes while searching.
  const changeScope = (next: SearchScope | null) => {
    setScope(next);
    if (!isMotionReduced()) {
      setFading(false);
      requestAnimationFrame(() => setFading(true));
    }
  };

  const keyHint = (command: string) => props.shortcutOf(command) ?? undefined;
  const selectedTracks = () => selection.tracksOf(trackById);
  const focusedRowId = () => (document.activeElement as HTMLElement | null)?.closest?.('.track-row')?.getAttribute('data-track-id') ?? null;
  const withTargets = (act: (ids: string[]) => void) => {
    const ids = targetTrackIds(picked.selected, focusedRowId(), openTrackId);
    if (ids.length === 0) props.toast(translate('Pick a track first — tick it or open it.'));
    else act(ids);
  };
  const selectAll = () => selection.add(visibleIds);
  const reveal = (trackId: string) => {
    const index = visibleIds.indexOf(trackId);
    if (listRef.current && index >= 0) revealRow(listRef.current, trackId, index, virtual.pitch());
  };
  const focusRow = (index: number) => focusRowAt(listRef.current, visibleIds, index, virtual.pitch());

  useImperativeHandle(props.handles, () => ({
    clearSelection,
    selection: () => [...picked.selected],
    currentView: () => ({ ids: visibleIds, filtered }),
    find: () => {
      searchRef.current?.focus();
      searchRef.current?.select();
    },
    selectAll,
    duplicate: () => withTargets((ids) => props.onDuplicateTracks?.(ids)),
    deleteTracks: () => withTargets((ids) => props.onDeleteTracks?.(ids)),
    columns: () => setColumnsOpen(true),
    reveal,
  }));

  const bulkCheck = (targetTracks: readonly CatalogTrack[], checkId: string, checkName: string, done: boolean) =>
    void applyBulkCheck(db, { tracks: targetTracks, checkId, checkName, done }, {
      reload: props.onReload,
      toast: props.toast,
      checksPatched: (patch) => props.onChecksPatched?.(patch),
      scheduleUndo: (message, undo, kind, options) => props.scheduleUndo(message, undo, kind, options),
    });

  const onRowMenu = (id: string, at: MenuPoint) =>
    openRowMenu(
      {
        db,
        openMenu,
        shell: props,
        statusHooks,
        openTrackId,
        otherLists,
        checks,
        platforms,
        keyHint,
        setCheck: (targetTracks, check, done) => bulkCheck(targetTracks, check.id, check.name, done),
        pickRelease: setReleasePicker,
        clearSelection,
        setMenuTarget,
        rowElement: (rowId) => rowElement(listRef.current, rowId),
      },
      id,
      picked.selected.has(id) ? selectedTracks() : [trackById.get(id)!],
      at,
    );

  const handlers = useRowHandlers({
    visibleIds,
    picked,
    setPicked,
    armed: brush.armed,
    justStroked: brush.justStroked,
    noteStrokeEnd: brush.noteStrokeEnd,
    openTrack: props.onOpenTrack,
    toast: props.toast,
    openMenu: onRowMenu,
    openDuplicates: props.onOpenDuplicates,
    focusRow,
    focusSearch: () => searchRef.current?.focus(),
  });
  const duplicatesFacet = useCallback((close: () => void) => <DuplicatesPopover focusKey={null} onClose={close} catalogVariant />, []);
  const highlightColumn = useColumnHighlight(listRef);

  const clearAll = () => {
    filter.clearAll();
    setScope(null);
  };

  const onEmptyAreaMenu = (event: MouseEvent) => {
    if ((event.target as HTMLElement).closest('.track-row')) return;
    openMenu(event, {
      items: emptyAreaMenuItems({
        rowCount: rows.length,
        selectedCount: picked.selected.size,
        filtered,
        keyHint,
        addTrack: () => props.onAddTrack?.(),
        selectAll,
        clearSelection,
        clearFilters: clearAll,
      }).concat(columnItems()),
    });
  };

  const headerActs = useStableHandlers({
    onToggleAll: () => setPicked((current) => ({ ...current, selected: toggleSelectAllVisible(current.selected, visibleIds) })),
    onSort: () => setSort(nextTitleSort(sort)),
    ...headerMenus({
      db,
      openMenu,
      sort,
      setSort,
      byNumber: listId !== ALL_TRACKS && platforms.length > 0,
      facets: filter.facets,
      setFacets: filter.setFacets,
      selectedCount: picked.selected.size,
      setForSelected: (platform, status) => void setStatusOnSome(statusHooks, selectedTracks(), platform, status),
      hideField: (key) => cols.setOn(key, false),
      columnItems,
      reload: props.onReload,
      toast: props.toast,
      openSettings: (tab) => props.onOpenSettings?.(tab),
    }),
    onPin: (id: string) => setPinned(pinned === id ? null : id),
    onHover: highlightColumn,
  });

  if (catalogEmpty) return <section className="library">{props.startHere}</section>;

  const list = lists.find((entry) => entry.id === listId) ?? null;
  const bulkPlatforms = bulk.open && picked.selected.size > 0 ? bulk.choice.platformIds : null;
  const noRows = hydrated && rows.length === 0;
  const selectedList = selectedTracks();
  return (
    <section className={`library${pinned ? ' has-pin' : ''}`} aria-label={translate('Library')}>
      <LibrarySearchBox
        input={searchRef}
        text={filter.query}
        query={query}
        counts={shown.counts}
        scope={shown.activeScope}
        findKey={props.shortcutOf('find')}
        onText={filter.setQuery}
        onScope={changeScope}
        onDown={() => {
          if (rows.length === 0) return false;
          if (listRef.current) listRef.current.scrollTop = 0;
          focusRow(0);
          return true;
        }}
      />
      <LibraryControls
        tracks={tracks}
        platforms={platforms}
        duplicateIds={duplicateIds}
        facets={filter.facets}
        onFacets={filter.setFacets}
        checks={checks}
        duplicatesPanel={duplicatesFacet}
        sideMode={props.sideMode}
        onToggleSide={(mode) => props.onToggleSide?.(mode)}
        brush={brush}
        cols={cols}
        columnsOpen={columnsOpen}
        onColumnsOpen={setColumnsOpen}
        toast={props.toast}
      />
      <LibraryNotes
        listId={listId}
        list={list}
        trackCount={tracks.length}
        hasPlatformColumn={platforms.length > 0}
        hasPlatforms={props.hasPlatforms}
        onEditList={() => props.onEditList?.(listId)}
        onRunSetup={() => props.onRunSetup?.()}
      />
      <LibraryHeader
        check={headerCheck}
        sort={sort}
        columns={columns}
        platforms={platforms}
        groupStarts={groupStarts}
        pinnedPlatform={pinned}
        bulkPlatforms={bulkPlatforms}
        enteredColumns={cols.entered}
        layouts={layouts}
        chip={now.direction && <NowPlayingChip direction={now.direction} title={now.title} onShow={() => now.show('center')} />}
        {...headerActs}
      />
      <div
        ref={virtual.attach}
        className={`track-list${switched ? ' is-switched' : ''}${fading ? ' is-fading' : ''}${picked.selected.size > 0 ? ' bulk-open' : ''}`}
        role="rowgroup"
        aria-busy={query !== typedQuery}
        data-hint="tracks"
        onContextMenu={onEmptyAreaMenu}
        onMouseOver={highlightColumn}
        onMouseLeave={() => highlightColumn(null)}
      >
        <TrackRows
          rows={rows}
          start={start}
          end={end}
          headingAt={shown.headingAt}
          spacers={spacers}
          moving={switched || fading}
          query={query}
          hitOf={hits}
          listOf={rowList}
          playerOf={now.rowPlayer}
          selected={picked.selected}
          openTrackId={openTrackId}
          menuTarget={menuTarget}
          platforms={platforms}
          groupStarts={groupStarts}
          pinned={pinned}
          columns={columns}
          enteredColumns={cols.entered}
          layouts={layouts}
          duplicateBadges={props.duplicateBadges}
          armed={brush.painting ? brush.armed : null}
          pickerTrackId={pickerCell?.trackId ?? null}
          pickerPlatformId={pickerCell?.platformId ?? null}
          matrix={matrix.actions}
          bulkPlatforms={bulkPlatforms}
          handlers={handlers}
        />
        {noRows && (
          <LibraryEmptyState
            listHasTracks={tracks.length > 0}
            query={filter.query.trim()}
            facetsActive={hasActiveFacets(filter.facets)}
            newTrackKey={props.shortcutOf('new-track')}
            onClear={clearAll}
          />
        )}
      </div>
      <ResultNote searching={query !== ''} shown={rows.length} total={shown.counts?.found ?? tracks.length} listTotal={tracks.length} facetsActive={hasActiveFacets(filter.facets)} />
      {picked.selected.size > 0 && (
        <BulkBar
          selected={selectedList}
          checks={checks}
          otherLists={otherLists}
          onCheck={(check, done) => bulkCheck(selectedList, check.id, check.name, done)}
          onMove={(target) => {
            props.onMoveTracks?.([...picked.selected], target);
            clearSelection();
          }}
          onRelease={(anchor) => setReleasePicker({ anchor, ids: [...picked.selected], fromRow: false })}
          onInProgress={() => props.onSetStage?.([...picked.selected], 'in_progress')}
          onDelete={() => props.onDeleteTracks?.([...picked.selected])}
          onClear={clearSelection}
          status={
            platforms.length > 0
              ? { bulk, platforms, trackCount: picked.selected.size, onApply: () => void bulk.apply(statusHooks, [...picked.selected], platforms) }
              : undefined
          }
        />
      )}
      <StatusPickerPopover pop={pickerPop} variant="glyph" onPick={matrix.picker.pick} onClose={matrix.picker.close} />
      {releasePicker && (
        <ReleasePicker
          pick={releasePicker}
          releases={props.releases}
          onAdd={(ids, release) => props.onAddToRelease?.(shownFirst(ids, visibleIds), release)}
          onClose={() => setReleasePicker(null)}
        />
      )}
    </section>
  );
}
