// Drags of the board's cards: the floating copy, the slot where they would
// land, the move on the drop (to a stage, or to a list of the sidebar), and
// what is told of each step.
import { useDndMonitor, type DragEndEvent, type DragOverEvent, type DragStartEvent } from '@dnd-kit/core';
import { useEffect, useRef, useState, type RefObject } from 'react';
import { translate } from '../i18n';
import { ALL_TRACKS_DROP, cardOfDragId, listOfDragId } from '../kit/dragIds';
import { cancelledText, droppedText, nothingMovedText, notOverDropText, overText, pickedUpText } from '../kit/trackDrags';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import type { Stage } from '../store/tracks/board';
import { stageDisplayName } from '../store/tracks/stageNames';
import { STAGE_DROP_PREFIX } from './BoardColumnView';
import { dropBeforeCard } from './boardColumns';
import type { FloatingCard } from './BoardDragPreview';

export interface CardDragsHost {
  boardArea: RefObject<HTMLDivElement | null>;
  stages: readonly Stage[];
  byId: ReadonlyMap<string, CatalogTrack>;
  /** The shown cards in board order. */
  shownIds: readonly string[];
  selected: readonly string[];
  setSelected(ids: string[]): void;
  setAnnouncement(text: string): void;
  listName(id: string): string | null;
  onMoveToList?(ids: string[], listId: string): void;
  /** Answers whether anything moved. */
  onMoveToStage(ids: string[], stageId: string, beforeId: string | null): Promise<boolean>;
}

/** What the board draws of a drag: the carried ids, the landing slot, the floating copy and whether the carried cards are folded away. */
export function useBoardCardDrags(host: CardDragsHost) {
  const [dragIds, setDragIds] = useState<string[]>([]);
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
    for (const element of host.boardArea.current?.querySelectorAll<HTMLElement>('.board-column') ?? []) {
      const rect = element.getBoundingClientRect();
      if (x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom) return element.dataset.stageId || null;
    }
    return null;
  };
  /** Where the dragged cards would land: the column under the pointer and the card they go before. */
  const landingAt = (pointer: { x: number; y: number }, carried: readonly string[]) => {
    const stageId = stageAtPoint(pointer);
    if (!stageId) return null;
    const column = host.boardArea.current?.querySelector<HTMLElement>(`.board-column[data-stage-id="${CSS.escape(stageId)}"]`);
    const rects = [...(column?.querySelectorAll<HTMLElement>('.board-card') ?? [])]
      .filter((card) => !carried.includes(card.dataset.cardId ?? ''))
      .map((card) => {
        const rect = card.getBoundingClientRect();
        return { id: card.dataset.cardId ?? '', top: rect.top, height: rect.height };
      });
    return { stageId, beforeId: dropBeforeCard(rects, pointer.y) };
  };
  const stageNameOf = (stageId: string | null) => stageDisplayName(host.stages.find((stage) => stage.id === stageId)?.name ?? '');
  const dragNames = { trackTitle: (id: string) => host.byId.get(id)?.title ?? '', listName: host.listName };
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
      const ids = host.selected.includes(trackId) ? host.shownIds.filter((shown) => host.selected.includes(shown)) : [trackId];
      setDragIds(ids);
      const start = event.activatorEvent as PointerEvent;
      const box = host.boardArea.current?.querySelector(`.board-card[data-card-id="${CSS.escape(trackId)}"]`)?.getBoundingClientRect();
      slotHeight.current = box?.height ?? 0;
      setFloating({ x: start.clientX, y: start.clientY, dx: box ? start.clientX - box.left : 0, dy: box ? start.clientY - box.top : 0, width: box?.width ?? 0 });
      requestAnimationFrame(() => setFolded(true));
      host.setAnnouncement(pickedUpText({ kind: 'tracks', ids }, dragNames));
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
      if (over.startsWith(STAGE_DROP_PREFIX)) host.setAnnouncement(translate('Over the stage {stage}.', { stage: stageNameOf(over.slice(STAGE_DROP_PREFIX.length)) }));
      else host.setAnnouncement(listOfDragId(over) !== null ? overText(over, dragNames) : notOverDropText());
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
      if (!landing && listId !== null && listId !== ALL_TRACKS_DROP && host.onMoveToList) {
        host.onMoveToList(ids, listId);
        host.setSelected([]);
        host.setAnnouncement(droppedText(over, dragNames));
        return;
      }
      if (!landing) {
        host.setAnnouncement(nothingMovedText());
        return;
      }
      const { stageId, beforeId } = landing;
      void host.onMoveToStage(ids, stageId, beforeId).then((moved) => {
        host.setAnnouncement(moved ? translate('Dropped on the stage {stage}.', { stage: stageNameOf(stageId) }) : nothingMovedText());
        if (moved) host.setSelected([]);
      });
    },
    onDragCancel() {
      if (dragIds.length === 0) return;
      endDrag();
      host.setAnnouncement(cancelledText());
    },
  });

  return { dragIds, slot, floating, folded };
}
