// The Library: the tracks of one list as a windowed table, with the search
// box, the facet bar, selection, menus and the bulk bar around it.
import { useCallback, useDeferredValue, useEffect, useImperativeHandle, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent, type MouseEvent, type ReactNode, type Ref } from 'react';
import { useCardFields } from '../fields/useCardFields';
import { listColorOf } from '../fields/listColours';
import type { FieldRecord } from '../fields/placement';
import { translate, translatePlural } from '../i18n';
import { useContextMenu, type MenuPoint } from '../kit/ContextMenu';
import { copyText } from '../kit/copyText';
import { comboText } from '../kit/keyText';
import { PickerPopover } from '../kit/PickerPopover';
import { callCommand } from '../shell/host';
import type { CatalogDb } from '../store/db/catalogDb';
import type { CatalogList, CatalogTrack, Platform } from '../store/catalog/catalogTypes';
import type { Release } from '../store/catalog/releases';
import { loadTrack } from '../store/tracks/tracks';
import { setPlatformHidden } from '../store/catalog/platforms';
import type { StatusPatch } from '../window/windowCommands';
import { applyBulkStatus, setStatusOnSome, type StatusHooks } from '../matrix/statusChanges';
import { BulkStatusPopover, noBulkChoice, type BulkStatusChoice } from '../matrix/BulkStatusPopover';
import { PaintBrushMenu } from '../matrix/PaintBrushMenu';
import { StatusPickerPopover } from '../matrix/StatusPickerPopover';
import { useStatusMatrix } from '../matrix/useStatusMatrix';
import { readAllTags } from './allTags';
import { applyBulkCheck, type ChecksPatch } from './bulkCheck';
import { BulkBar } from './BulkBar';
import { columnLayouts, groupStartsOf } from './columns/columnKinds';
import { columnMenuItems } from './columns/columnMenuItems';
import { ColumnsMenu } from './columns/ColumnsMenu';
import { useColumns } from './columns/useColumns';
import { DuplicatesPopover } from '../duplicates/DuplicatesPopover';
import type { DuplicateBadge } from '../duplicates/useDuplicates';
import { releaseKindLabel } from '../releases/releaseKind';
import { FacetFilterBar } from './filters/FacetFilterBar';
import { hasActiveFacets } from './filters/facets';
import { useListFilters, type PendingFacet } from './filters/useListFilters';
import { LibraryHeader } from './LibraryHeader';
import { LibraryNotes } from './LibraryNotes';
import { emptyAreaMenuItems, platformHeaderMenuItems, rowMenuItems } from './rowMenu';
import { nextTitleSort, noSort, shownRows, type SortState } from './rowOrder';
import { normalizeQuery } from '../store/catalog/queryMatch';
import { searchHit, type SearchHit, type SearchScope } from './search/searchGroups';
import { SearchScopeChips } from './search/SearchScopeChips';
import { useCheckStroke } from './useCheckStroke';
import { useNowPlaying } from './useNowPlaying';
import { NowPlayingChip } from './NowPlayingChip';
import { headerCheckState, keepExisting, targetTrackIds, toggleRowSelection, toggleSelectAllVisible } from './selection';
import { TrackRow } from './TrackRow';
import { useVirtualRows } from './useVirtualRows';
import { revealScrollTop, spacerHeights, HEADING_HEIGHT } from './virtualRows';
import { isMotionReduced } from '../kit/motion';
import { SearchField } from '../kit/SearchField';
import '../matrix/matrix.css';
import './library.css';
import { LibraryEmptyState } from './LibraryEmptyState';
import { ResultNote } from './ResultNote';
import { useChecks } from './useChecks';

export const ALL_TRACKS = 'all';
export const UNFILED = 'unfiled';

export type UndoKind = 'routine' | 'destructive';

export interface LibraryHandles {
  clearSelection(): void;
  selection(): string[];
  currentView(): { ids: string[]; filtered: boolean };
  find(): void;
  selectAll(): void;
  duplicate(): void;
  deleteTracks(): void;
  columns(): void;
  reveal(trackId: string): void;
}

export interface LibraryViewProps {
  db: CatalogDb;
  listId: string;
  lists: readonly CatalogList[];
  tracks: readonly CatalogTrack[];
  allTrackIds: ReadonlySet<string>;
  platforms: readonly Platform[];
  duplicateIds?: ReadonlySet<string>;
  /** The "dup" badges of the rows that have one. */
  duplicateBadges?: ReadonlyMap<string, DuplicateBadge>;
  releases: readonly Release[];
  openTrackId: string | null;
  sideMode: 'fill' | 'focus' | null;
  pendingFacet: PendingFacet | null;
  hydrated: boolean;
  catalogEmpty: boolean;
  hasPlatforms: boolean;
  /** The current binding of a command in macOS glyphs ("⌘F"), or null without one. */
  shortcutOf(command: string): string | null;
  /** The start screen shown while the catalogue is empty. */
  startHere?: ReactNode;
  handles?: Ref<LibraryHandles>;
  onOpenTrack(id: string): void;
  onSearchChange?(query: string): void;
  onChecksPatched?(patch: ChecksPatch): void;
  /** Status changes: the shell patches the loaded tracks and plays the sound. */
  onStatusesPatched?(patch: StatusPatch): void;
  scheduleUndo(message: string, undo: () => Promise<void>, kind: UndoKind, options?: { quiet?: boolean; redo?: () => Promise<void> }): void;
  onReload(): Promise<void> | void;
  onMoveTracks?(ids: string[], listId: string): void;
  onAddToRelease?(ids: string[], release: { id: string } | { title: string }): void;
  onDeleteTracks?(ids: string[]): void;
  onDuplicateTracks?(ids: string[]): void;
  /** A row's "dup" badge was clicked. */
  onOpenDuplicates?(trackId: string): void;
  onSetStage?(ids: string[], stage: 'in_progress'): void;
  onAddTrack?(): void;
  onRunSetup?(): void;
  onOpenSettings?(tab: string): void;
  onEditList?(listId: string): void;
  onExportTracks?(ids: string[]): void;
  onToggleSide?(mode: 'fill' | 'focus'): void;
  toast(text: string): void;
  onPendingFacetConsumed?(): void;
  onQualityKeysChange?(keys: string[]): void;
  /** The rows shown, in their order, and whether a search or facet narrows them; on every change. */
  onShownChange?(shown: LibraryShown): void;
}

export interface LibraryShown {
  ids: string[];
  filtered: boolean;
  /** The search text as typed. */
  query: string;
}

const NO_IDS: ReadonlySet<string> = new Set();
const SWITCH_MS = 900;
/** The scope fade: 380 ms, the last of the first 13 rows starting 12 × 32 ms late. */
const FADE_MS = 380 + 12 * 32;

export function LibraryView(props: LibraryViewProps) {
  const { db, listId, lists, tracks, platforms, openTrackId, hydrated, catalogEmpty } = props;
  const duplicateIds = props.duplicateIds ?? NO_IDS;
  const openMenu = useContextMenu();
  const consumed = props.onPendingFacetConsumed;
  const onConsumed = useCallback(() => consumed?.(), [consumed]);
  const filter = useListFilters(listId, props.pendingFacet, onConsumed);
  const typedQuery = normalizeQuery(filter.query);
  // The rows follow the typing at a lower priority: a keystroke that comes while they are worked out starts them afresh.
  const query = useDeferredValue(typedQuery);
  const [sort, setSort] = useState<SortState>(noSort);
  const [scope, setScope] = useState<SearchScope | null>(null);
  const [picked, setPicked] = useState<{ selected: ReadonlySet<string>; anchor: string | null }>({ selected: new Set(), anchor: null });
  const [menuTarget, setMenuTarget] = useState<string | null>(null);
  const [pinned, setPinned] = useState<string | null>(null);
  const [releasePicker, setReleasePicker] = useState<{ anchor: HTMLElement | null; ids: string[]; fromRow: boolean } | null>(null);
  const [chipsWidth, setChipsWidth] = useState(0);
  const [switched, setSwitched] = useState(false);
  const [bulkStatusOpen, setBulkStatusOpen] = useState(false);
  const [bulkChoice, setBulkChoice] = useState<BulkStatusChoice>(noBulkChoice);
  const [bulkRunning, setBulkRunning] = useState(false);
  const checks = useChecks();
  const { fields, order } = useCardFields();
  const [columnsOpen, setColumnsOpen] = useState(false);

  const listRef = useRef<HTMLDivElement>(null);
  const searchRef = useRef<HTMLInputElement>(null);
  const searchBoxRef = useRef<HTMLDivElement>(null);

  // A list change clears the sort, the selection and the pin, and plays the switch.
  const shownList = useRef(listId);
  useLayoutEffect(() => {
    if (shownList.current === listId) return;
    shownList.current = listId;
    setSort(noSort);
    setPicked({ selected: new Set(), anchor: null });
    setPinned(null);
    setScope(null);
    setBulkStatusOpen(false);
    setBulkChoice(noBulkChoice);
    if (!isMotionReduced()) setSwitched(true);
  }, [listId]);
  useEffect(() => {
    if (!switched) return;
    const timer = setTimeout(() => setSwitched(false), SWITCH_MS);
    return () => clearTimeout(timer);
  }, [switched]);

  // The bulk status popover goes with the bulk bar.
  useEffect(() => {
    if (picked.selected.size === 0) setBulkStatusOpen(false);
  }, [picked.selected.size]);

  // Tracks that left the catalogue leave the selection.
  useEffect(() => {
    setPicked((current) => {
      const selected = keepExisting(current.selected, props.allTrackIds);
      return selected === current.selected ? current : { ...current, selected };
    });
  }, [props.allTrackIds]);

  // Checks that are no longer on drop out of the facets.
  useEffect(() => {
    const enabled = new Set(checks.filter((check) => check.enabled).map((check) => check.id));
    const stale = Object.keys(filter.facets.checks).filter((id) => !enabled.has(id));
    if (stale.length === 0) return;
    const kept = { ...filter.facets.checks };
    for (const id of stale) delete kept[id];
    filter.setFacets({ ...filter.facets, checks: kept });
  }, [checks, filter.facets, filter.setFacets]);

  const onSearchChange = props.onSearchChange;
  useEffect(() => onSearchChange?.(query), [query, onSearchChange]);
  useEffect(() => () => onSearchChange?.(''), [onSearchChange]);

  const qualityKeys = filter.facets.listVals.quality.join('\u0001');
  const onQualityKeysChange = props.onQualityKeysChange;
  useEffect(() => onQualityKeysChange?.(qualityKeys === '' ? [] : qualityKeys.split('\u0001')), [qualityKeys, onQualityKeysChange]);

  const shown = useMemo(
    () => shownRows({ tracks, query, facets: filter.facets, duplicateIds, sort, scope }),
    [tracks, query, filter.facets, duplicateIds, sort, scope],
  );
  const rows = shown.rows;
  const visibleIds = useMemo(() => rows.map((track) => track.id), [rows]);
  const filtered = query !== '' || hasActiveFacets(filter.facets);
  const onShownChange = props.onShownChange;
  useEffect(() => onShownChange?.({ ids: visibleIds, filtered, query: filter.query }), [visibleIds, filtered, filter.query, onShownChange]);
  // Snippets of the rows drawn only, each made once per query and scope.
  const hits = useMemo(() => {
    const made = new Map<string, SearchHit | null>();
    return (track: CatalogTrack) => {
      if (query === '') return null;
      if (!made.has(track.id)) made.set(track.id, searchHit(track, query, shown.activeScope));
      return made.get(track.id)!;
    };
  }, [query, shown.activeScope]);

  const groupStarts = useMemo(() => groupStartsOf(platforms), [platforms]);
  const cols = useColumns({ listId, fields, order, platformCount: platforms.length, groupStartCount: groupStarts.size, table: listRef });
  const columns: readonly FieldRecord[] = cols.shown;
  const shownKeys = columns.map((field) => field.key).join(',');
  const columnsKey = shownKeys + (document.documentElement.dataset.density ?? '');
  const layouts = useMemo(
    () => columnLayouts(shownKeys === '' ? [] : shownKeys.split(','), platforms.length, groupStarts.size),
    [shownKeys, platforms.length, groupStarts.size],
  );
  const columnItems = () => columnMenuItems(() => setColumnsOpen(true), cols.reset);
  const listColor = useMemo(() => listColorOf(lists), [lists]);
  // One name and colour per list, the same object for every row of it, so rows that scroll on do not re-render.
  const rowLists = useMemo(() => {
    const made = new Map<string, { name: string; color: string }>();
    const names = new Map(lists.map((list) => [list.id, list.name]));
    return (listId: string) => {
      let shown = made.get(listId);
      if (!shown) made.set(listId, (shown = { name: listId ? (names.get(listId) ?? translate('Unfiled')) : translate('Unfiled'), color: listColor(listId) }));
      return shown;
    };
  }, [lists, listColor]);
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
  const armed = brush.painting ? brush.armed : null;
  const pickerPop = matrix.picker.pop;
  const pickerCell = pickerPop && !pickerPop.closing ? pickerPop.target : null;

  const virtual = useVirtualRows(listRef, rows.length, columnsKey);
  const now = useNowPlaying(listRef, rows, virtual.window, virtual.pitch);
  const start = Math.min(virtual.window.start, rows.length);
  const end = Math.min(virtual.window.end, rows.length);
  const spacers = spacerHeights(virtual.window, shown.headingAt);

  // Fade in the rows inside the viewport when the scope changes while searching.
  const [fading, setFading] = useState(false);
  const changeScope = (next: SearchScope | null) => {
    setScope(next);
    if (!isMotionReduced()) {
      setFading(false);
      requestAnimationFrame(() => setFading(true));
    }
  };
  useEffect(() => {
    if (!fading) return;
    const timer = setTimeout(() => setFading(false), FADE_MS);
    return () => clearTimeout(timer);
  }, [fading]);

  const keyHint = (command: string) => props.shortcutOf(command) ?? undefined;
  const selectedTracks = () => [...picked.selected].map((id) => trackById.get(id)).filter((track): track is CatalogTrack => track !== undefined);
  const focusedRowId = () => (document.activeElement as HTMLElement | null)?.closest?.('.track-row')?.getAttribute('data-track-id') ?? null;
  const targets = () => targetTrackIds(picked.selected, focusedRowId(), openTrackId);
  const withTargets = (act: (ids: string[]) => void) => {
    const ids = targets();
    if (ids.length === 0) props.toast(translate('Pick a track first — tick it or open it.'));
    else act(ids);
  };
  const clearSelection = () => setPicked({ selected: new Set(), anchor: null });

  const reveal = (trackId: string) => {
    const list = listRef.current;
    const index = visibleIds.indexOf(trackId);
    if (!list || index < 0) return;
    const row = list.querySelector<HTMLElement>(`.track-row[data-track-id="${CSS.escape(trackId)}"]`);
    if (row) {
      const box = row.getBoundingClientRect();
      const frame = list.getBoundingClientRect();
      if (box.top >= frame.top && box.bottom <= frame.bottom) return;
    }
    list.scrollTop = revealScrollTop(index, virtual.pitch(), list.clientHeight);
  };

  const focusRow = (index: number) => {
    const list = listRef.current;
    if (!list || index < 0 || index >= rows.length) return;
    const id = rows[index].id;
    reveal(id);
    requestAnimationFrame(() => list.querySelector<HTMLElement>(`.track-row[data-track-id="${CSS.escape(id)}"]`)?.focus());
  };

  useImperativeHandle(props.handles, () => ({
    clearSelection,
    selection: () => [...picked.selected],
    currentView: () => ({ ids: visibleIds, filtered }),
    find: () => {
      searchRef.current?.focus();
      searchRef.current?.select();
    },
    selectAll: () => setPicked((current) => ({ ...current, selected: new Set([...current.selected, ...visibleIds]) })),
    duplicate: () => withTargets((ids) => props.onDuplicateTracks?.(ids)),
    deleteTracks: () => withTargets((ids) => props.onDeleteTracks?.(ids)),
    columns: () => setColumnsOpen(true),
    reveal,
  }));

  // Escape clears the selection and leaves the search box.
  useEffect(() => {
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      if (document.activeElement === searchRef.current) searchRef.current?.blur();
      setPicked((current) => (current.selected.size === 0 ? current : { selected: new Set(), anchor: null }));
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, []);

  const bulkCheck = (targetTracks: readonly CatalogTrack[], checkId: string, checkName: string, done: boolean) =>
    void applyBulkCheck(db, { tracks: targetTracks, checkId, checkName, done }, {
      reload: props.onReload,
      toast: props.toast,
      checksPatched: (patch) => props.onChecksPatched?.(patch),
      scheduleUndo: (message, undo, kind, options) => props.scheduleUndo(message, undo, kind, options),
    });

  const releaseIds = (ids: readonly string[]) => {
    const set = new Set(ids);
    const visible = visibleIds.filter((id) => set.has(id));
    const seen = new Set(visible);
    return [...visible, ...ids.filter((id) => !seen.has(id))];
  };

  const onRowMenu = (id: string, at: MenuPoint) => {
    const rowTracks = picked.selected.has(id) ? selectedTracks() : [trackById.get(id)!];
    const ids = rowTracks.map((track) => track.id);
    setMenuTarget(id);
    openMenu(at, {
      title: ids.length > 1 ? translatePlural(ids.length, '{n} track', '{n} tracks') : undefined,
      onClose: () => setMenuTarget(null),
      items: rowMenuItems({
        tracks: rowTracks,
        openTrackId,
        otherLists,
        checks,
        platforms,
        setStatus: (targetTracks, platform, status) => void setStatusOnSome(statusHooks, targetTracks, platform, status),
        keyHint,
        open: props.onOpenTrack,
        setCheck: (targetTracks, check, done) => bulkCheck(targetTracks, check.id, check.name, done),
        addToRelease: () => {
          const row = listRef.current?.querySelector<HTMLElement>(`.track-row[data-track-id="${CSS.escape(id)}"]`) ?? null;
          setReleasePicker({ anchor: row, ids, fromRow: true });
        },
        moveTo: (target) => {
          props.onMoveTracks?.(ids, target);
          clearSelection();
        },
        backToInProgress: () => props.onSetStage?.(ids, 'in_progress'),
        duplicate: () => props.onDuplicateTracks?.(ids),
        copy: (text, label) => void copyText(text, label, props.toast),
        copyAllTags: (track) =>
          void readAllTags(db, track.id)
            .then((text) => copyText(text, translate('All tags'), props.toast))
            .catch((error: unknown) => props.toast(translate('Couldn’t copy the tags — {error}', { error: String(error) }))),
        copyDescription: (track) =>
          void loadTrack(db, track.id)
            .then((detail) => copyText(detail?.description ?? '', translate('Description'), props.toast))
            .catch((error: unknown) => props.toast(translate('Couldn’t copy the description — {error}', { error: String(error) }))),
        openPath: (path, failure) => void callCommand('open_path', { path }).catch(() => props.toast(failure)),
        exportTracks: () => props.onExportTracks?.(ids),
        deleteTracks: () => props.onDeleteTracks?.(ids),
      }),
    });
  };

  const onRowKey = (id: string, event: KeyboardEvent<HTMLDivElement>) => {
    if (event.target !== event.currentTarget) return;
    const index = visibleIds.indexOf(id);
    if (event.key === 'Enter') {
      event.preventDefault();
      onOpen(id);
    } else if (event.key === 'ArrowDown') {
      event.preventDefault();
      focusRow(index + 1);
    } else if (event.key === 'ArrowUp') {
      event.preventDefault();
      if (index === 0) searchRef.current?.focus();
      else focusRow(index - 1);
    } else if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
      event.preventDefault();
      const box = event.currentTarget.getBoundingClientRect();
      onRowMenu(id, { clientX: box.left + 24, clientY: box.bottom - 6 });
    }
  };

  const openRef = useRef({ armed: brush.armed, justStroked: brush.justStroked, open: props.onOpenTrack, toast: props.toast });
  openRef.current = { armed: brush.armed, justStroked: brush.justStroked, open: props.onOpenTrack, toast: props.toast };
  const onToggle = useCallback(
    (id: string, shift: boolean) => {
      // The click that ends a check stroke or a paint stroke belongs to it.
      if (openRef.current.justStroked()) return;
      setPicked((current) => toggleRowSelection(current, id, shift, visibleIds));
    },
    [visibleIds],
  );
  const onCheckPress = useCheckStroke({ armed: brush.armed !== null, picked, setPicked, onStrokeEnd: brush.noteStrokeEnd });
  const onOpen = useCallback((id: string) => {
    const now = openRef.current;
    if (now.justStroked()) return;
    if (now.armed !== null) now.toast(translate('Brush is on. Turn it off to open a track.'));
    else now.open(id);
  }, []);
  const menuRef = useRef(onRowMenu);
  menuRef.current = onRowMenu;
  const keyRef = useRef(onRowKey);
  keyRef.current = onRowKey;
  const onMenuStable = useCallback((id: string, at: MenuPoint) => menuRef.current(id, at), []);
  const onKeyStable = useCallback((id: string, event: KeyboardEvent<HTMLDivElement>) => keyRef.current(id, event), []);
  const duplicatesRef = useRef(props.onOpenDuplicates);
  duplicatesRef.current = props.onOpenDuplicates;
  const onDuplicatesStable = useCallback((id: string) => duplicatesRef.current?.(id), []);
  const duplicatesFacet = useCallback((close: () => void) => <DuplicatesPopover focusKey={null} onClose={close} catalogVariant />, []);

  // The hovered column's cells and heading carry col-hi; set on the elements, so rows need not re-render.
  const highlighted = useRef<string | null>(null);
  const highlightColumn = (event: MouseEvent | null) => {
    const key = (event?.target as HTMLElement | undefined)?.closest?.('[data-col]')?.getAttribute('data-col') ?? null;
    if (key === highlighted.current) return;
    const section = listRef.current?.closest('.library');
    section?.querySelectorAll('.col-hi').forEach((element) => element.classList.remove('col-hi'));
    highlighted.current = key;
    if (key !== null) section?.querySelectorAll(`[data-col="${CSS.escape(key)}"]`).forEach((element) => element.classList.add('col-hi'));
  };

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
        selectAll: () => setPicked((current) => ({ ...current, selected: new Set([...current.selected, ...visibleIds]) })),
        clearSelection,
        clearFilters: clearAll,
      }).concat(columnItems()),
    });
  };

  if (catalogEmpty) return <section className="library">{props.startHere}</section>;

  const findKey = props.shortcutOf('find');
  const placeholder = findKey ? translate('Search tracks…  ({key})', { key: comboText(findKey) }) : translate('Search tracks…');
  const allTracks = listId === ALL_TRACKS;
  const list = lists.find((entry) => entry.id === listId) ?? null;
  const rowList = (track: CatalogTrack) => (allTracks ? rowLists(track.listId ?? '') : null);
  const headingRow = (
    <div key="heading" className="search-split" role="row" style={{ height: HEADING_HEIGHT }}>
      {translate('Found in other fields')}
    </div>
  );

  const bulkPlatforms = bulkStatusOpen && picked.selected.size > 0 ? bulkChoice.platformIds : null;
  const rendered: ReactNode[] = [];
  for (let index = start; index < end; index += 1) {
    if (index === shown.headingAt) rendered.push(headingRow);
    const track = rows[index];
    rendered.push(
      <TrackRow
        key={track.id}
        track={track}
        index={switched || fading ? index - start : 0}
        query={query}
        hit={hits(track)}
        list={rowList(track)}
        selected={picked.selected.has(track.id)}
        open={track.id === openTrackId}
        menuTarget={track.id === menuTarget}
        platforms={platforms}
        groupStarts={groupStarts}
        pinnedPlatform={pinned}
        columns={columns}
        enteredColumns={cols.entered}
        layouts={layouts}
        duplicate={props.duplicateBadges?.get(track.id) ?? null}
        onDuplicate={onDuplicatesStable}
        armed={armed}
        pickerPlatform={pickerCell?.trackId === track.id ? pickerCell.platformId : null}
        matrix={matrix.actions}
        bulkPlatforms={bulkPlatforms}
        player={now.rowPlayer(track)}
        onToggle={onToggle}
        onCheckPress={onCheckPress}
        onOpen={onOpen}
        onMenu={onMenuStable}
        onRowKey={onKeyStable}
      />,
    );
  }

  const noRows = hydrated && rows.length === 0;
  const applyBulk = async () => {
    if (bulkChoice.status === null) return;
    setBulkRunning(true);
    const chosen = platforms.filter((platform) => bulkChoice.platformIds.has(platform.id));
    const saved = await applyBulkStatus(statusHooks, [...picked.selected], chosen, bulkChoice.status);
    setBulkRunning(false);
    if (!saved) return;
    setBulkChoice(noBulkChoice);
    setBulkStatusOpen(false);
  };
  const selectedList = selectedTracks();
  return (
    <section className={`library${pinned ? ' has-pin' : ''}`} aria-label={translate('Library')}>
      <div className="library-search" data-hint="search" ref={searchBoxRef}>
        <SearchField
          inputRef={searchRef}
          className="kit-input library-search-input"
          placeholder={placeholder}
          label={translate('Search tracks')}
          value={filter.query}
          style={{ paddingRight: chipsWidth > 0 && query !== '' ? `calc(${chipsWidth + 8}px + var(--space-6))` : undefined }}
          onSearch={(text) => filter.setQuery(text)}
          onKeyDown={(event) => {
            if (event.key === 'ArrowDown' && rows.length > 0) {
              event.preventDefault();
              if (listRef.current) listRef.current.scrollTop = 0;
              focusRow(0);
            }
          }}
        />
        {query !== '' && shown.counts && shown.counts.found > 0 && (
          <SearchScopeChips
            searchBox={searchBoxRef}
            input={searchRef}
            query={filter.query}
            found={shown.counts.found}
            perGroup={shown.counts.perGroup}
            byName={shown.counts.byName}
            other={shown.counts.other}
            scope={shown.activeScope}
            onScope={changeScope}
            onWidth={setChipsWidth}
          />
        )}
        {filter.query !== '' && (
          <button
            type="button"
            className="library-search-clear"
            aria-label={translate('Clear search')}
            title={translate('Clear search')}
            onClick={() => {
              filter.setQuery('');
              searchRef.current?.focus();
            }}
          >
            ×
          </button>
        )}
      </div>
      <div className="library-controls">
        <FacetFilterBar
          tracks={tracks}
          platforms={platforms}
          duplicateIds={duplicateIds}
          value={filter.facets}
          onChange={filter.setFacets}
          checks={checks}
          inMainWindow
          duplicatesPanel={duplicatesFacet}
        />
        <div className="library-modes" role="group" aria-label={translate('Modes')}>
          <button
            type="button"
            className="kit-button"
            aria-pressed={props.sideMode === 'focus'}
            aria-label={props.sideMode === 'focus' ? translate('Close the focus window') : translate('Open the focus window')}
            title={props.sideMode === 'focus' ? translate('Close the focus window') : translate('Focus — a list and a few platforms, in a small window of its own')}
            onClick={() => props.onToggleSide?.('focus')}
          >
            {translate('Focus')}
          </button>
          <button
            type="button"
            className="kit-button"
            aria-pressed={props.sideMode === 'fill'}
            aria-label={props.sideMode === 'fill' ? translate('Close the fill window') : translate('Open the fill window')}
            title={props.sideMode === 'fill' ? translate('Close the fill window') : translate('Fill — the open track’s values, one click from the form in your browser')}
            onClick={() => props.onToggleSide?.('fill')}
          >
            {translate('Fill')}
          </button>
        </div>
        {platforms.length > 0 && (
          <PaintBrushMenu
            armed={brush.armed}
            open={brush.menuOpen}
            blocked={!cols.platformsOn ? 'off' : cols.platformsHidden ? 'hidden' : null}
            onOpenChange={brush.setMenuOpen}
            onArm={brush.arm}
            onTurnOff={brush.turnOff}
            onShowPlatforms={() => cols.setOn('platforms', true)}
            onShowColumns={(reason) => {
              setColumnsOpen(true);
              props.toast(reason);
            }}
          />
        )}
        <ColumnsMenu
          open={columnsOpen}
          onToggle={() => setColumnsOpen(!columnsOpen)}
          onClose={() => setColumnsOpen(false)}
          fields={cols.fields}
          order={cols.order}
          visibility={cols.visibility}
          activePreset={cols.activePreset}
          hiddenToFit={cols.hidden}
          enabledKeys={cols.enabledKeys}
          onApplyPreset={cols.applyPreset}
          onReorder={cols.reorder}
          onToggleKey={cols.toggle}
          onToggleZone={cols.toggleZone}
          onReset={cols.reset}
        />
      </div>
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
        check={headerCheckState(picked.selected, visibleIds)}
        sort={sort}
        columns={columns}
        platforms={platforms}
        groupStarts={groupStarts}
        pinnedPlatform={pinned}
        bulkPlatforms={bulkPlatforms}
        enteredColumns={cols.entered}
        layouts={layouts}
        chip={now.direction && <NowPlayingChip direction={now.direction} title={now.title} onShow={() => now.show('center')} />}
        onToggleAll={() => setPicked((current) => ({ ...current, selected: toggleSelectAllVisible(current.selected, visibleIds) }))}
        onSort={() => setSort(nextTitleSort(sort))}
        onSortMenu={(event) =>
          openMenu(event, {
            title: translate('Track'),
            items: [
              { id: 'az', label: translate('Sort A → Z'), checked: sort.key === 'title' && sort.direction === 'asc', onSelect: () => setSort({ key: 'title', direction: 'asc' }) },
              { id: 'za', label: translate('Sort Z → A'), checked: sort.key === 'title' && sort.direction === 'desc', onSelect: () => setSort({ key: 'title', direction: 'desc' }) },
              ...(listId !== ALL_TRACKS && platforms.length > 0
                ? [
                    { id: 'n19', label: translate('Sort by number 1 → 9'), checked: sort.key === 'number' && sort.direction === 'asc', onSelect: () => setSort({ key: 'number', direction: 'asc' }) },
                    { id: 'n91', label: translate('Sort by number 9 → 1'), checked: sort.key === 'number' && sort.direction === 'desc', onSelect: () => setSort({ key: 'number', direction: 'desc' }) },
                  ]
                : []),
              'sep',
              {
                id: 'clear',
                label: translate('Clear sort'),
                disabled: sort.key === null,
                note: sort.key === null ? translate('Already in the default order — newest first.') : translate('Back to newest first'),
                onSelect: () => setSort(noSort),
              },
              ...columnItems(),
            ],
          })
        }
        onPlatformMenu={(event, platform) =>
          openMenu(event, {
            title: platform.name,
            items: platformHeaderMenuItems({
              platform,
              facets: filter.facets,
              selectedCount: picked.selected.size,
              setFacets: filter.setFacets,
              setForSelected: (status) => void setStatusOnSome(statusHooks, selectedTracks(), platform, status),
              hide: () =>
                void setPlatformHidden(db, platform.id, true)
                  .then(async () => {
                    await props.onReload();
                    props.toast(translate('{name} hidden — bring it back in Settings → Platforms.', { name: platform.name }));
                  })
                  .catch((error: unknown) => props.toast(translate('Couldn’t hide the platform — {error}', { error: String(error) }))),
              openSettings: () => props.onOpenSettings?.('platforms'),
            }),
          })
        }
        onPin={(id) => setPinned(pinned === id ? null : id)}
        onHover={highlightColumn}
        onFieldMenu={(event, field) =>
          openMenu(event, {
            title: field.name,
            items: [{ id: 'hide', label: translate('Hide “{name}”', { name: field.name }), onSelect: () => cols.setOn(field.key, false) }, ...columnItems()],
          })
        }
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
        {spacers.top > 0 && <div className="track-spacer" style={{ height: spacers.top }} aria-hidden="true" />}
        {rendered}
        {spacers.bottom > 0 && <div className="track-spacer" style={{ height: spacers.bottom }} aria-hidden="true" />}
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
              ? {
                  open: bulkStatusOpen,
                  setOpen: setBulkStatusOpen,
                  panel: (
                    <BulkStatusPopover
                      platforms={platforms}
                      trackCount={picked.selected.size}
                      choice={bulkChoice}
                      running={bulkRunning}
                      onChoice={setBulkChoice}
                      onApply={() => void applyBulk()}
                    />
                  ),
                }
              : undefined
          }
        />
      )}
      <StatusPickerPopover pop={pickerPop} variant="glyph" onPick={matrix.picker.pick} onClose={matrix.picker.close} />
      {releasePicker && (
        <PickerPopover
          anchor={releasePicker.anchor}
          label={releasePicker.fromRow ? translate('Add to a release') : translate('Add the selected tracks to a release')}
          placeholder={translate('Find or name a release…')}
          items={props.releases.map((release) => ({ id: release.id, label: release.title, meta: releaseKindLabel(release.kind) }))}
          createLabel={(title) => translate('+ New release “{title}”', { title })}
          emptyNote={translate('No releases yet — type a name to start one.')}
          onPick={(item) => {
            props.onAddToRelease?.(releaseIds(releasePicker.ids), { id: item.id });
            setReleasePicker(null);
          }}
          onCreate={(title) => {
            props.onAddToRelease?.(releaseIds(releasePicker.ids), { title });
            setReleasePicker(null);
          }}
          onClose={() => setReleasePicker(null)}
        />
      )}
    </section>
  );
}
