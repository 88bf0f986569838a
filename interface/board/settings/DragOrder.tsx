// Rows of the board settings put in a new order by dragging their grips
// (after 4 px): the new order shows at once and is then stored.
import { closestCenter, DndContext, PointerSensor, useSensor, useSensors, type DragEndEvent } from '@dnd-kit/core';
import { arrayMove, SortableContext, useSortable, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { CSS } from '@dnd-kit/utilities';
import { useState, type HTMLAttributes, type ReactNode } from 'react';
import { translate } from '../../i18n';

/** The ids in the order shown: the dragged order until `save` settles, else the stored one. */
export function DragOrder({ ids, save, children }: { ids: readonly string[]; save(ids: string[]): Promise<unknown>; children(shown: string[]): ReactNode }) {
  const [order, setOrder] = useState<string[] | null>(null);
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 4 } }));
  const shown = order ? order.filter((id) => ids.includes(id)) : [...ids];
  const onDragEnd = ({ active, over }: DragEndEvent) => {
    if (!over || active.id === over.id) return;
    const next = arrayMove(shown, shown.indexOf(String(active.id)), shown.indexOf(String(over.id)));
    setOrder(next);
    void save(next).finally(() => setOrder(null));
  };
  return (
    <DndContext sensors={sensors} collisionDetection={closestCenter} onDragEnd={onDragEnd}>
      <SortableContext items={shown} strategy={verticalListSortingStrategy}>
        {children(shown)}
      </SortableContext>
    </DndContext>
  );
}

/** A row of a `DragOrder`: its element, its moving style and its grip's handlers. */
export function useDragRow(id: string) {
  const { attributes, listeners, setNodeRef, transform, transition } = useSortable({ id });
  return { rowRef: setNodeRef, rowStyle: { transform: CSS.Translate.toString(transform), transition }, grip: { ...attributes, ...listeners } };
}

export function DragGrip({ grip }: { grip: HTMLAttributes<HTMLButtonElement> }) {
  return (
    <button type="button" className="wip-grip" aria-label={translate('Drag to reorder')} title={translate('Drag to reorder')} {...grip}>
      ⠿
    </button>
  );
}
