// The In progress board: a column per stage with its cards, search, the
// card detail setting, selection, card keys and menu, and dragging cards
// between and within columns in the window's drag context.
import { useCallback, useEffect, useMemo, useRef, useState, type KeyboardEvent, type MouseEvent, type ReactNode } from 'react';
import { translate, translatePlural } from '../i18n';
import { copyText } from '../kit/copyText';
import { comboText } from '../kit/keyText';
import { useContextMenu } from '../kit/ContextMenu';
import { looksLikeYearOrTempo, normalizeQuery, trackMatchesQuery } from '../store/catalog/queryMatch';
import { searchHit } from '../library/search/searchGroups';
import { bindingOf } from '../shortcuts/bindings';
import { matchShortcutAmong } from '../shortcuts/matchShortcut';
import { dragInstructions } from '../kit/trackDrags';
import { setSyncedPref } from '../store/db/syncedPrefs';
import { readStored } from '../shell/storage';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import type { Stage } from '../store/tracks/board';
import { BoardCard } from './BoardCard';
import { BoardColumnView } from './BoardColumnView';
import { boardColumns, columnOrder, neighbourCard, rangeSelection, stepAvailability, type StepAvailability } from './boardColumns';
import { cardMenuItems } from './cardMenu';
import { useElementWidth } from '../player/useElementWidth';
import { placeholderFor } from './searchPlaceholder';
import { BoardDragPreview } from './BoardDragPreview';
import { UNTOUCHED_EVENT, untouchedSetting, untouchedWeeks } from './untouched';
import { useBoardCardDrags } from './useBoardCardDrags';
import { useNow } from './useNow';
import { savedBoardQuery, saveBoardQuery } from './boardQuery';
import { focusCard, focusedCardId } from './cardFocus';
import { SearchField } from '../kit/SearchField';
import './board.css';

const DETAIL_KEY = 'pq.wipCardDetail';
const SEARCH_SAVE_MS = 300;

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

export function InProgressBoard(props: InProgressBoardProps) {
  const { tracks, stages, openTrackId } = props;
  const [query, setQuery] = useState(savedBoardQuery);
  const [detailed, setDetailed] = useState(() => readStored(DETAIL_KEY) === 'detailed');
  const [selected, setSelected] = useState<string[]>([]);
  const anchor = useRef<string | null>(null);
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
    const timer = setTimeout(() => saveBoardQuery(query), SEARCH_SAVE_MS);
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

  const { dragIds, slot, floating, folded } = useBoardCardDrags({
    boardArea,
    stages,
    byId,
    shownIds,
    selected,
    setSelected,
    setAnnouncement,
    listName: props.listName,
    onMoveToList: props.onMoveToList,
    onMoveToStage: props.onMoveToStage,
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
