// The In progress board: a column per stage with its cards, search, the
// card detail setting, selection, card keys and menu, and dragging cards
// between and within columns in the window's drag context.
import { useDndMonitor, type DragEndEvent, type DragOverEvent, type DragStartEvent } from '@dnd-kit/core';
import { useCallback, useEffect, useMemo, useRef, useState, type KeyboardEvent, type MouseEvent, type ReactNode } from 'react';
import { translate, translatePlural } from '../i18n';
import { copyText } from '../kit/copyText';
import { comboText } from '../kit/keyText';
import { useContextMenu } from '../kit/ContextMenu';
import { loadListFilters, saveListFilters, emptyListFilter } from '../library/filters/listFilters';
import { looksLikeYearOrTempo, normalizeQuery, trackMatchesQuery } from '../store/catalog/queryMatch';
import { searchHit } from '../library/search/searchGroups';
import { bindingOf } from '../shortcuts/bindings';
import { matchShortcutAmong } from '../shortcuts/matchShortcut';
import { ALL_TRACKS_DROP, cardOfDragId, listOfDragId } from '../kit/dragIds';
import { cancelledText, dragInstructions, droppedText, nothingMovedText, notOverDropText, overText, pickedUpText } from '../kit/trackDrags';
import { setSyncedPref } from '../store/db/syncedPrefs';
import { readStored } from '../shell/storage';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import type { Stage } from '../store/tracks/board';
import { BoardCard } from './BoardCard';
import { BoardColumnView, STAGE_DROP_PREFIX } from './BoardColumnView';
import { boardColumns, columnOrder, dropBeforeCard, neighbourCard, rangeSelection, stepAvailability, type StepAvailability } from './boardColumns';
import { cardMenuItems } from './cardMenu';
import { useElementWidth } from '../player/useElementWidth';
import { placeholderFor } from './searchPlaceholder';
import { stageDisplayName } from '../store/tracks/stageNames';
import { BoardDragPreview, type FloatingCard } from './BoardDragPreview';
import { UNTOUCHED_EVENT, untouchedSetting, untouchedWeeks } from './untouched';
import { SearchField } from '../kit/SearchField';
import './board.css';

export const BOARD_FILTER_KEY = 'in_progress';
const DETAIL_KEY = 'pq.wipCardDetail';
const SEARCH_SAVE_MS = 300;
const HOUR_MS = 3_600_000;

export interface BoardStepEntry {
  step(mode: 'stage' | 'card', direction: 1 | -1): void;
}

export interface InProgressBoardProps {
  tracks: readonly CatalogTrack[];
  stages: readonly Stage[];
  openTrackId: string | null;
  onSelectTrack(id: string | null): void;
  onMarkReady(ids: string[]): void;
  onDuplicate?(ids: string[]): void;
  onDelete?(ids: string[]): void;
  onOpenStages(): void;
  onAddInStage(stageId: string | null): void;
  onMoveToStage(ids: string[], stageId: string, beforeId: string | null): Promise<boolean>;
  onStep(ids: string[], mode: 'stage' | 'card', direction: 1 | -1): Promise<boolean>;
  onStepAvailability(steps: StepAvailability | null): void;
  onRenameStage(stageId: string, name: string): Promise<'empty' | 'taken' | 'ok' | 'gone'>;
  onShowFiles(track: CatalogTrack): void;
  /** A drop of cards on a list of the sidebar. */
  onMoveToList?(ids: string[], listId: string): void;
  listName(id: string): string | null;
  /** The shown cards in board order, whenever they change. */
  onShownChange?(ids: string[]): void;
  onToast(message: string): void;
  onSearchChange?(query: string): void;
  /** The board's handles for the window: selection, shown ids and the key step. */
  onHandles(handles: BoardHandles | null): void;
  cardExtra?(track: CatalogTrack): ReactNode;
}

export interface BoardHandles {
  selectedIds(): string[];
  clearSelection(): void;
  shownIds(): string[];
  /** The ids a command acts on: the selection, else the focused card, else the open track. */
  chosenIds(): string[];
  focusSearch(): void;
  step: BoardStepEntry['step'];
  neighbourOf(id: string): CatalogTrack | null;
}

function useNow(): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const refresh = () => setNow(Date.now());
    const onVisible = () => document.visibilityState === 'visible' && refresh();
    const timer = setInterval(refresh, HOUR_MS);
    window.addEventListener('focus', refresh);
    window.addEventListener(UNTOUCHED_EVENT, refresh);
    document.addEventListener('visibilitychange', onVisible);
    return () => {
      clearInterval(timer);
      window.removeEventListener('focus', refresh);
      window.removeEventListener(UNTOUCHED_EVENT, refresh);
      document.removeEventListener('visibilitychange', onVisible);
    };
  }, []);
  return now;
}

function storedQuery(): string {
  return loadListFilters().get(BOARD_FILTER_KEY)?.query ?? '';
}

function saveQuery(query: string): void {
  const filters = loadListFilters();
  filters.set(BOARD_FILTER_KEY, { ...(filters.get(BOARD_FILTER_KEY) ?? emptyListFilter()), query });
  saveListFilters(filters);
}

function focusCard(id: string | undefined) {
  if (!id) return;
  document.querySelector<HTMLElement>(`.board-card[data-card-id="${CSS.escape(id)}"]`)?.focus();
}

function focusedCardId(): string | null {
  return document.activeElement?.closest<HTMLElement>('.board-card')?.dataset.cardId ?? null;
}

export function InProgressBoard(props: InProgressBoardProps) {
  const { tracks, stages, openTrackId } = props;
  const [query, setQuery] = useState(storedQuery);
  const [detailed, setDetailed] = useState(() => readStored(DETAIL_KEY) === 'detailed');
  const [selected, setSelected] = useState<string[]>([]);
  const anchor = useRef<string | null>(null);
  const [dragIds, setDragIds] = useState<string[]>([]);
  const [announcement, setAnnouncement] = useState('');
  const searchBox = useRef<HTMLInputElement>(null);
  const boardArea = useRef<HTMLDivElement>(null);
  const openMenu = useContextMenu();
  const now = useNow();
  const [threshold, setThreshold] = useState(untouchedSetting);
  const latest = useRef(props);
  latest.current = props;

  useEffect(() => {
    const onChange = () => setThreshold(untouchedSetting());
    window.addEventListener(UNTOUCHED_EVENT, onChange);
    return () => window.removeEventListener(UNTOUCHED_EVENT, onChange);
  }, []);

  const normalized = normalizeQuery(query);
  useEffect(() => {
    latest.current.onSearchChange?.(normalized);
    const timer = setTimeout(() => saveQuery(query), SEARCH_SAVE_MS);
    return () => clearTimeout(timer);
  }, [query, normalized]);
  useEffect(() => () => latest.current.onSearchChange?.(''), []);

  const allColumns = useMemo(() => boardColumns(tracks, stages), [tracks, stages]);
  const shownColumns = useMemo(
    () => (normalized === '' ? allColumns : allColumns.map((column) => ({ ...column, tracks: column.tracks.filter((track) => trackMatchesQuery(track, normalized)) }))),
    [allColumns, normalized],
  );
  const shownIds = useMemo(() => shownColumns.flatMap((column) => column.tracks.map((track) => track.id)), [shownColumns]);
  const order = useMemo(() => columnOrder(allColumns), [allColumns]);
  const byId = useMemo(() => new Map(tracks.map((track) => [track.id, track])), [tracks]);

  // The selection drops cards that left the board.
  useEffect(() => setSelected((was) => (was.every((id) => byId.has(id)) ? was : was.filter((id) => byId.has(id)))), [byId]);

  const chosenIds = useCallback((): string[] => {
    if (selected.length > 0) return selected;
    const focused = focusedCardId();
    if (focused && byId.has(focused)) return [focused];
    return openTrackId && byId.has(openTrackId) ? [openTrackId] : [];
  }, [selected, byId, openTrackId]);

  const reportSteps = useCallback(() => latest.current.onStepAvailability(stepAvailability(order, chosenIds())), [order, chosenIds]);
  useEffect(reportSteps, [reportSteps]);
  useEffect(() => () => latest.current.onStepAvailability(null), []);

  const step = useCallback(
    (mode: 'stage' | 'card', direction: 1 | -1) => {
      const ids = chosenIds();
      if (ids.length === 0) return;
      const hadFocus = focusedCardId();
      const at = performance.now();
      void latest.current.onStep(ids, mode, direction).then(() => {
        if (hadFocus && performance.now() - at < 2000) {
          requestAnimationFrame(() => {
            focusCard(hadFocus);
            document.querySelector(`.board-card[data-card-id="${CSS.escape(hadFocus)}"]`)?.scrollIntoView({ block: 'nearest' });
          });
        }
      });
    },
    [chosenIds],
  );

  const neighbourOf = useCallback((id: string) => neighbourCard(shownColumns, id), [shownColumns]);
  useEffect(() => latest.current.onShownChange?.(shownIds), [shownIds]);

  useEffect(() => {
    props.onHandles({
      selectedIds: () => selected,
      clearSelection: () => setSelected([]),
      shownIds: () => shownIds,
      chosenIds,
      focusSearch: () => searchBox.current?.focus(),
      step,
      neighbourOf,
    });
  });
  useEffect(() => () => latest.current.onHandles(null), []);

  const onCardClick = (track: CatalogTrack, event: MouseEvent) => {
    if ((event.target as HTMLElement).closest('[data-card-control]')) return;
    if (event.shiftKey) {
      setSelected(rangeSelection(shownIds, anchor.current ?? openTrackId, track.id));
    } else if (event.ctrlKey || event.metaKey) {
      setSelected((was) => {
        const start = was.length === 0 && openTrackId && openTrackId !== track.id && byId.has(openTrackId) ? [openTrackId] : was;
        return start.includes(track.id) ? start.filter((id) => id !== track.id) : [...start, track.id];
      });
      anchor.current = track.id;
    } else {
      setSelected([]);
      anchor.current = track.id;
      if (openTrackId !== track.id) props.onSelectTrack(track.id);
    }
  };

  const showMenu = (track: CatalogTrack, event: MouseEvent | KeyboardEvent) => {
    const ids = selected.includes(track.id) ? selected : [track.id];
    const cards = ids.map((id) => byId.get(id)).filter((card): card is CatalogTrack => card !== undefined);
    const stageIds = new Set(order.filter((column) => column.ids.some((id) => ids.includes(id))).map((column) => column.stageId));
    const rect = (event.currentTarget as HTMLElement).getBoundingClientRect();
    const point = 'clientX' in event && event.clientX ? { clientX: event.clientX, clientY: event.clientY } : { clientX: rect.left, clientY: rect.bottom };
    const menu = cardMenuItems(
      {
        cards,
        openId: openTrackId,
        stages,
        commonStage: stageIds.size === 1 ? [...stageIds][0]! : null,
        steps: stepAvailability(order, ids),
        hints: { next: bindingOf('stage-next') ?? '', prev: bindingOf('stage-prev') ?? '', duplicate: bindingOf('duplicate') ?? '', delete: bindingOf('delete') ?? '' },
      },
      {
        open: () => props.onSelectTrack(track.id),
        moveToStage: (stageId) => void props.onMoveToStage(ids, stageId, null),
        step: (direction) => void props.onStep(ids, 'stage', direction),
        markReady: () => props.onMarkReady(ids),
        duplicate: props.onDuplicate && (() => props.onDuplicate!(ids)),
        copyTitles: () =>
          void copyText(
            cards.map((card) => card.title).join('\n'),
            cards.length === 1 ? translate('Title') : translate('Titles'),
            props.onToast,
          ),
        showFiles: () => props.onShowFiles(track),
        deleteTracks: props.onDelete && (() => props.onDelete!(ids)),
      },
    );
    openMenu(point, menu);
  };

  const onCardKey = (track: CatalogTrack, event: KeyboardEvent) => {
    const columnAt = shownColumns.findIndex((column) => column.tracks.includes(track));
    const cards = shownColumns[columnAt]?.tracks ?? [];
    const index = cards.indexOf(track);
    if (matchShortcutAmong(event.nativeEvent, ['select-all']) !== null) {
      event.preventDefault();
      setSelected(shownIds);
    } else if (event.key === 'Enter') {
      event.preventDefault();
      props.onSelectTrack(track.id);
    } else if (event.key === 'Escape' && selected.length > 0) {
      event.preventDefault();
      setSelected([]);
    } else if ((event.key === 'ArrowUp' || event.key === 'ArrowDown') && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) {
      event.preventDefault();
      if (event.key === 'ArrowUp' && index === 0) searchBox.current?.focus();
      else focusCard(cards[index + (event.key === 'ArrowUp' ? -1 : 1)]?.id);
    } else if ((event.key === 'ArrowLeft' || event.key === 'ArrowRight') && event.altKey) {
      event.preventDefault();
      const direction = event.key === 'ArrowLeft' ? -1 : 1;
      for (let at = columnAt + direction; at >= 0 && at < shownColumns.length; at += direction) {
        const others = shownColumns[at]!.tracks;
        if (others.length > 0) {
          focusCard(others[Math.min(index, others.length - 1)]!.id);
          break;
        }
      }
    }
  };

  // Drags of cards, watched in the window's drag context. The pointer is read from the page: a drag's
  // delta leaves out how far the dragged card moved in the layout, and a folded card measures at 0,0.
  const lastPointer = useRef({ x: 0, y: 0 });
  useEffect(() => {
    const follow = (event: PointerEvent) => {
      lastPointer.current = { x: event.clientX, y: event.clientY };
    };
    window.addEventListener('pointermove', follow, true);
    window.addEventListener('pointerup', follow, true);
    return () => {
      window.removeEventListener('pointermove', follow, true);
      window.removeEventListener('pointerup', follow, true);
    };
  }, []);
  const [slot, setSlot] = useState<{ stageId: string; beforeId: string | null; height: number } | null>(null);
  const slotHeight = useRef(0);
  // The floating copy: where the pointer holds the card, and the card's width.
  const [floating, setFloating] = useState<FloatingCard | null>(null);
  // The dragged cards fold away a frame after the drag starts, once the dragged copy has measured them.
  const [folded, setFolded] = useState(false);
  const stageAtPoint = ({ x, y }: { x: number; y: number }): string | null => {
    for (const element of boardArea.current?.querySelectorAll<HTMLElement>('.board-column') ?? []) {
      const rect = element.getBoundingClientRect();
      if (x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom) return element.dataset.stageId || null;
    }
    return null;
  };
  /** Where the dragged cards would land: the column under the pointer and the card they go before. */
  const landingAt = (pointer: { x: number; y: number }, carried: readonly string[]) => {
    const stageId = stageAtPoint(pointer);
    if (!stageId) return null;
    const column = boardArea.current?.querySelector<HTMLElement>(`.board-column[data-stage-id="${CSS.escape(stageId)}"]`);
    const rects = [...(column?.querySelectorAll<HTMLElement>('.board-card') ?? [])]
      .filter((card) => !carried.includes(card.dataset.cardId ?? ''))
      .map((card) => {
        const rect = card.getBoundingClientRect();
        return { id: card.dataset.cardId ?? '', top: rect.top, height: rect.height };
      });
    return { stageId, beforeId: dropBeforeCard(rects, pointer.y) };
  };
  const stageNameOf = (stageId: string | null) => stageDisplayName(stages.find((stage) => stage.id === stageId)?.name ?? '');
  const dragNames = { trackTitle: (id: string) => byId.get(id)?.title ?? '', listName: props.listName };
  const endDrag = () => {
    setDragIds([]);
    setSlot(null);
    setFolded(false);
    setFloating(null);
  };
  useDndMonitor({
    onDragStart(event: DragStartEvent) {
      const trackId = cardOfDragId(event.active.id);
      if (trackId === null) return;
      const ids = selected.includes(trackId) ? shownIds.filter((shown) => selected.includes(shown)) : [trackId];
      setDragIds(ids);
      const start = event.activatorEvent as PointerEvent;
      const box = boardArea.current?.querySelector(`.board-card[data-card-id="${CSS.escape(trackId)}"]`)?.getBoundingClientRect();
      slotHeight.current = box?.height ?? 0;
      setFloating({ x: start.clientX, y: start.clientY, dx: box ? start.clientX - box.left : 0, dy: box ? start.clientY - box.top : 0, width: box?.width ?? 0 });
      requestAnimationFrame(() => setFolded(true));
      setAnnouncement(pickedUpText({ kind: 'tracks', ids }, dragNames));
    },
    onDragMove() {
      if (dragIds.length === 0) return;
      const at = lastPointer.current;
      setFloating((was) => (was ? { ...was, ...at } : was));
      const landing = landingAt(at, dragIds);
      setSlot((was) =>
        landing === null ? null : was && was.stageId === landing.stageId && was.beforeId === landing.beforeId ? was : { ...landing, height: slotHeight.current },
      );
    },
    onDragOver(event: DragOverEvent) {
      if (dragIds.length === 0) return;
      const over = event.over ? String(event.over.id) : '';
      if (over.startsWith(STAGE_DROP_PREFIX)) setAnnouncement(translate('Over the stage {stage}.', { stage: stageNameOf(over.slice(STAGE_DROP_PREFIX.length)) }));
      else setAnnouncement(listOfDragId(over) !== null ? overText(over, dragNames) : notOverDropText());
    },
    onDragEnd(event: DragEndEvent) {
      if (dragIds.length === 0) return;
      const ids = dragIds;
      endDrag();
      const over = event.over ? String(event.over.id) : '';
      // The column under the pointer is the target, whatever the dragged copy overlaps.
      const landing = landingAt(lastPointer.current, ids);
      const listId = listOfDragId(over);
      // The Full Catalog row takes the drop and moves nothing.
      if (!landing && listId !== null && listId !== ALL_TRACKS_DROP && props.onMoveToList) {
        props.onMoveToList(ids, listId);
        setSelected([]);
        setAnnouncement(droppedText(over, dragNames));
        return;
      }
      if (!landing) {
        setAnnouncement(nothingMovedText());
        return;
      }
      const { stageId, beforeId } = landing;
      void props.onMoveToStage(ids, stageId, beforeId).then((moved) => {
        setAnnouncement(moved ? translate('Dropped on the stage {stage}.', { stage: stageNameOf(stageId) }) : nothingMovedText());
        if (moved) setSelected([]);
      });
    },
    onDragCancel() {
      if (dragIds.length === 0) return;
      endDrag();
      setAnnouncement(cancelledText());
    },
  });

  const dragged = dragIds.length > 0 ? byId.get(dragIds[0]!) : undefined;
  const draggedStage = dragged ? stages.find((stage) => stage.id === order.find((column) => column.ids.includes(dragged.id))?.stageId) : undefined;
  const searching = normalized !== '';
  const nothingFound = searching && shownIds.length === 0;

  const findKey = bindingOf('find');
  const placeholders = useMemo(
    () => [...(findKey ? [translate('Search tracks…  ({key})', { key: comboText(findKey) })] : []), translate('Search tracks…'), translate('Search…')],
    [findKey],
  );
  const searchWidth = useElementWidth(searchBox);
  const placeholder = useMemo(
    () => (searchBox.current && searchWidth > 0 ? placeholderFor(searchBox.current, placeholders) : placeholders[0]!),
    [searchWidth, placeholders],
  );

  return (
    <div className="board ip-board" ref={boardArea} data-view="wip">
      <div className="board-tools">
        <SearchField
          inputRef={searchBox}
          className="board-search"
          value={query}
          placeholder={placeholder}
          label={translate('Search tracks…')}
          onSearch={setQuery}
          onKeyDown={(event) => {
            if (event.key === 'Escape') {
              event.preventDefault();
              setQuery('');
            } else if (event.key === 'ArrowDown') {
              event.preventDefault();
              focusCard(shownIds[0]);
            }
          }}
        />
        <div className="board-detail" role="radiogroup" aria-label={translate('Card detail')}>
          {(['quiet', 'detailed'] as const).map((look) => (
            <button
              key={look}
              type="button"
              role="radio"
              aria-checked={(look === 'detailed') === detailed}
              className="board-detail-choice"
              onClick={() => {
                setDetailed(look === 'detailed');
                setSyncedPref(DETAIL_KEY, look);
              }}
            >
              {look === 'quiet' ? translate('Quiet') : translate('Detailed')}
            </button>
          ))}
        </div>
        {stages.length > 0 && (
          <button type="button" className="board-stages-button" onClick={props.onOpenStages}>
            {translate('Stages…')}
          </button>
        )}
      </div>
      {nothingFound && looksLikeYearOrTempo(normalized) && (
        <p className="board-note">{translate('Years and tempo are not searched. Use the Year filter, or BPM in + Filter.')}</p>
      )}
      <div className="board-columns">
        {shownColumns.map((column) => (
          <BoardColumnView
            key={column.stage?.id ?? 'fixed'}
            stage={column.stage}
            stages={stages}
            count={column.tracks.length}
            searching={searching}
            empty={column.tracks.length === 0}
            onAdd={column.stage ? () => props.onAddInStage(column.stage!.id) : null}
            onRename={props.onRenameStage}
          >
            {column.tracks.flatMap((track) => [
              slot && slot.stageId === column.stage?.id && slot.beforeId === track.id && <DropSlot key="slot" height={slot.height} />,
              <BoardCard
                key={track.id}
                track={track}
                query={normalized}
                hit={searching ? searchHit(track, normalized, null) : null}
                detailed={detailed}
                open={track.id === openTrackId}
                selected={selected.includes(track.id)}
                dragging={folded && dragIds.includes(track.id)}
                weeks={untouchedWeeks(track.touchedAt, now, threshold)}
                extra={props.cardExtra?.(track)}
                onClick={(event) => onCardClick(track, event)}
                onMenu={(event) => showMenu(track, event)}
                onKey={(event) => onCardKey(track, event)}
              />,
            ])}
            {slot && slot.stageId === column.stage?.id && slot.beforeId === null && <DropSlot height={slot.height} />}
          </BoardColumnView>
        ))}
      </div>
      {selected.length > 0 && (
        <div className="board-selection-bar" role="toolbar">
          <span>{translate('{n} selected', { n: selected.length })}</span>
          <button type="button" title={translate('Move the selected tracks into the catalog')} onClick={() => props.onMarkReady(selected)}>
            {translate('Mark ready')}
          </button>
          {props.onDelete && (
            <button type="button" className="is-danger" onClick={() => props.onDelete!(selected)}>
              {translatePlural(selected.length, 'Delete {n} track', 'Delete {n} tracks')}
            </button>
          )}
          <button type="button" onClick={() => setSelected([])}>
            {translate('Clear selection')}
          </button>
        </div>
      )}
      {dragged && floating && <BoardDragPreview title={dragged.title} count={dragIds.length} color={draggedStage?.color ?? 0} at={floating} />}
      <div className="pq-live" aria-live="polite">
        {announcement}
      </div>
      <span hidden id="board-drag-instructions">
        {dragInstructions()}
      </span>
    </div>
  );
}

/** Where the dragged cards would land, as tall as the card that leads them. */
function DropSlot({ height }: { height: number }) {
  return <div className="board-drop-slot" style={{ blockSize: height }} aria-hidden="true" />;
}
