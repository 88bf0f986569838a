// The card's to-do list: tick, edit, reorder by drag or keys, add, fill from
// templates and save as one.
import { closestCenter, DndContext, PointerSensor, useSensor, useSensors, type DragEndEvent } from '@dnd-kit/core';
import { arrayMove, SortableContext, useSortable, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { useEffect, useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';
import { translate, translatePlural } from '../../i18n/translate';
import { AutoText } from '../../kit/AutoText';
import { useContextMenu } from '../../kit/ContextMenu';
import { useInlineEdit } from '../../kit/useInlineEdit';
import { matchShortcutAmong } from '../../shortcuts/matchShortcut';
import type { TodoTemplate } from '../../store/tracks/templates';
import type { TodoItem } from '../../store/tracks/work';
import { templateDisplayText } from '../../store/tracks/defaultBoard';
import { holdTodoMoves } from './focusedTodo';
import { oneLine } from './workTexts';
import type { WorkActions } from './workActions';

export interface TodoSectionProps {
  todos: readonly TodoItem[];
  templates: readonly TodoTemplate[];
  title: string;
  actions: WorkActions;
}

/** The card-up / card-down key of a press, as a step. */
export function cardStepOf(event: KeyboardEvent): -1 | 1 | null {
  const id = matchShortcutAmong(event.nativeEvent, ['card-up', 'card-down']);
  return id === 'card-up' ? -1 : id === 'card-down' ? 1 : null;
}

export function TodoSection({ todos, templates, title, actions }: TodoSectionProps) {
  const openMenu = useContextMenu();
  const [order, setOrder] = useState(() => todos.map((todo) => todo.id));
  const [adding, setAdding] = useState('');
  const [naming, setNaming] = useState<string | null>(null);
  const busy = useRef(false);
  const cleared = useRef(false);
  const list = useRef<HTMLOListElement>(null);
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 4 } }));

  useEffect(() => setOrder(todos.map((todo) => todo.id)), [todos]);
  const byId = new Map(todos.map((todo) => [todo.id, todo]));
  const shown = order.map((id) => byId.get(id)).filter((todo) => todo !== undefined);
  const done = todos.filter((todo) => todo.done).length;

  const reorder = (ids: string[], focusId?: string) => {
    setOrder(ids);
    void actions.reorderTodos(ids).then(() => {
      // The moved item keeps the focus, unless the user has gone on to another field meanwhile.
      const active = document.activeElement;
      const stillHere = active === null || active === document.body || (list.current?.contains(active) ?? false);
      if (focusId && stillHere) list.current?.querySelector<HTMLElement>(`[data-todo="${focusId}"] .work-todo-text textarea`)?.focus();
    });
  };
  const step = (id: string, direction: -1 | 1) => {
    const at = order.indexOf(id);
    const to = at + direction;
    if (at < 0 || to < 0 || to >= order.length) return;
    reorder(arrayMove(order, at, to), id);
  };
  const onDragEnd = ({ active, over }: DragEndEvent) => {
    if (!over || active.id === over.id) return;
    reorder(arrayMove(order, order.indexOf(String(active.id)), order.indexOf(String(over.id))));
  };

  const add = async () => {
    const text = adding;
    if (busy.current || text.trim() === '') return;
    busy.current = true;
    try {
      if (await actions.addTodo(text)) setAdding((now) => (now === text ? '' : now));
    } finally {
      busy.current = false;
    }
  };
  const onAddKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      void add();
    } else if (event.key === 'Escape' && adding !== '') {
      event.stopPropagation();
      cleared.current = true;
      setAdding('');
    }
  };
  const onAddBlur = () => {
    if (cleared.current) cleared.current = false;
    else void add();
  };

  const templateMenu = (event: MouseEvent<HTMLButtonElement>) => {
    const box = event.currentTarget.getBoundingClientRect();
    openMenu(
      { clientX: box.left, clientY: box.bottom },
      {
        items: [
          ...templates.map((template) => ({
            id: template.id,
            label: templateDisplayText(template.id, template.name),
            hint: translatePlural(template.items.length, '{n} item', '{n} items'),
            disabled: template.items.length === 0,
            onSelect: () => void actions.applyTemplate(template),
          })),
          { id: 'edit', label: translate('Edit templates…'), onSelect: actions.editTemplates },
        ],
        opener: event.currentTarget,
      },
    );
  };
  const saveTemplate = () => {
    if (naming === null) return;
    const name = naming;
    setNaming(null);
    if (name.trim() !== '') void actions.saveTemplate(name, shown.map((todo) => todo.text));
  };

  return (
    <div className="work-section work-todos">
      {todos.length > 0 && (
        <div className="work-count" aria-label={translate('To-do')}>
          {done}/{todos.length}
        </div>
      )}
      <DndContext sensors={sensors} collisionDetection={closestCenter} onDragEnd={onDragEnd}>
        <SortableContext items={order} strategy={verticalListSortingStrategy}>
          <ol ref={list} className="work-list">
            {shown.map((todo) => (
              <TodoRow key={todo.id} todo={todo} actions={actions} onStep={(direction) => step(todo.id, direction)} />
            ))}
          </ol>
        </SortableContext>
      </DndContext>
      <input
        className="kit-input work-add"
        value={adding}
        placeholder={translate('Add an item…')}
        aria-label={translate('Add an item…')}
        onChange={(event) => setAdding(event.target.value)}
        onKeyDown={onAddKey}
        onBlur={onAddBlur}
      />
      <div className="work-buttons">
        <button type="button" className="kit-button" onClick={templateMenu}>
          {translate('Add from template…')}
        </button>
        {naming === null ? (
          <button type="button" className="kit-button" disabled={todos.length === 0} onClick={() => setNaming(title)}>
            {translate('Save as template')}
          </button>
        ) : (
          <input
            className="kit-input work-template-name"
            autoFocus
            value={naming}
            aria-label={translate('Save as template')}
            onFocus={(event) => event.currentTarget.select()}
            onChange={(event) => setNaming(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === 'Enter') saveTemplate();
              else if (event.key === 'Escape') {
                event.stopPropagation();
                setNaming(null);
              }
            }}
            onBlur={saveTemplate}
          />
        )}
      </div>
    </div>
  );
}

function TodoRow({ todo, actions, onStep }: { todo: TodoItem; actions: WorkActions; onStep(direction: -1 | 1): void }) {
  const { attributes, listeners, setNodeRef, transform, transition, isDragging } = useSortable({ id: todo.id });
  const edit = useInlineEdit({ stored: todo.text, save: (text) => actions.editTodo(todo, oneLine(text)) });
  const release = useRef<(() => void) | null>(null);
  const stepRef = useRef(onStep);
  stepRef.current = onStep;
  useEffect(() => () => release.current?.(), []);

  const onKey = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    const direction = cardStepOf(event);
    if (direction === null) {
      edit.onKeyDown(event);
      return;
    }
    event.preventDefault();
    event.stopPropagation();
    onStep(direction);
  };
  const onBlur = () => {
    release.current?.();
    release.current = null;
    edit.leave();
  };

  return (
    <li
      ref={setNodeRef}
      data-todo={todo.id}
      className={`work-row${todo.done ? ' is-done' : ''}${isDragging ? ' is-dragging' : ''}`}
      style={{ transform: transform ? `translate3d(0, ${transform.y}px, 0)` : undefined, transition }}
    >
      <span className="work-grip" title={translate('Drag to reorder')} aria-hidden="true" {...attributes} {...listeners}>
        ⋮⋮
      </span>
      <input type="checkbox" checked={todo.done} aria-label={todo.text} onChange={(event) => void actions.setTodoDone(todo, event.target.checked)} />
      <AutoText
        className="work-todo-text"
        value={edit.value}
        ariaLabel={translate('To-do item')}
        // One line that wraps and grows; never folded.
        minHeight={0}
        peekHeight={Number.POSITIVE_INFINITY}
        onChange={(value) => edit.change(oneLine(value))}
        onFocus={() => (release.current = holdTodoMoves((direction) => stepRef.current(direction)))}
        onKeyDown={onKey}
        onBlur={onBlur}
      />
      <button type="button" className="work-delete" aria-label={translate('Delete item')} title={translate('Delete item')} onClick={() => void actions.deleteTodo(todo)}>
        ×
      </button>
    </li>
  );
}
