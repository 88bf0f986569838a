// The Platforms tab: the catalogue's platforms in their groups, renamed,
// coded, hidden, added, removed (with undo) and dragged into their order.
import {
  closestCenter,
  DndContext,
  PointerSensor,
  useSensor,
  useSensors,
  type DragEndEvent,
  type DragOverEvent,
} from '@dnd-kit/core';
import { SortableContext, useSortable, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { CSS } from '@dnd-kit/utilities';
import { useCallback, useEffect, useRef, useState } from 'react';
import { groupDisplayName } from '../../fields/platformPresets';
import { translate, translatePlural } from '../../i18n/translate';
import { useConfirm } from '../../kit/ConfirmProvider';
import { loadAllPlatforms, loadPlatformGroups } from '../../store/catalog/catalogReads';
import type { Platform } from '../../store/catalog/catalogTypes';
import {
  addPlatform,
  addPlatformGroup,
  renamePlatform,
  renamePlatformGroup,
  savePlatformOrder,
  setPlatformCode,
  setPlatformHidden,
} from '../../store/catalog/platforms';
import type { CatalogDb } from '../../store/db/catalogDb';
import type { UndoCommands } from '../../store/undo/undoCommands';
import { AddInput } from '../AddInput';
import { changedName, useBlurEdit } from '../useBlurEdit';
import { arrangePlatforms, boardOrder, groupOfPlatform, moveGroup, movePlatform, type BoardGroup } from './platformBoard';
import { removeGroup, removePlatform, type Removal } from './platformChanges';

export interface PlatformsTabProps {
  db: CatalogDb;
  flash(text: string): void;
  onChanged(): void;
  scheduleUndo: UndoCommands['scheduleUndo'];
}

const PLATFORM = 'p:';
const GROUP = 'g:';
const CODE_LENGTH = 4;

function failed(what: string, error: unknown): string {
  return translate('Couldn’t {what}: {err}', { what, err: error instanceof Error ? error.message : String(error) });
}

export function PlatformsTab({ db, flash, onChanged, scheduleUndo }: PlatformsTabProps) {
  const [board, setBoard] = useState<BoardGroup[] | null>(null);
  const [platforms, setPlatforms] = useState<Map<string, Platform>>(new Map());
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(new Set());
  const confirm = useConfirm();
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 4 } }));
  const boardRef = useRef(board);
  boardRef.current = board;

  const read = useCallback(async () => {
    try {
      const [groups, all] = await Promise.all([loadPlatformGroups(db), loadAllPlatforms(db)]);
      setBoard(arrangePlatforms(groups, all));
      setPlatforms(new Map(all.map((platform) => [platform.id, platform])));
    } catch (error) {
      flash(translate('Couldn’t read the catalog: {err}', { err: String(error) }));
    }
  }, [db, flash]);
  useEffect(() => {
    void read();
  }, [read]);

  /** Runs a write, says its failure, then reads the tab again and tells the main window. */
  const write = async (what: string, work: () => Promise<unknown>): Promise<boolean> => {
    let done = true;
    try {
      await work();
    } catch (error) {
      flash(failed(what, error));
      done = false;
    }
    await read();
    onChanged();
    return done;
  };

  const pushRemoval = (removal: Removal, backWhat: string, againWhat: string) => {
    const step = (what: string, work: () => Promise<void>) => async () => {
      try {
        await work();
      } catch (error) {
        flash(failed(what, error));
        throw error;
      } finally {
        await read();
        onChanged();
      }
    };
    scheduleUndo(removal.message, step(backWhat, removal.undo), 'destructive', { redo: step(againWhat, removal.redo) });
  };

  const remove = async (platform: Platform) => {
    const made: { removal?: Removal } = {};
    await write(translate('remove that platform'), async () => {
      made.removal = await removePlatform(db, platform.id, platform.name);
    });
    if (made.removal) pushRemoval(made.removal, translate('put that platform back'), translate('remove that platform'));
  };

  const deleteGroup = async (group: BoardGroup) => {
    const name = groupDisplayName(group.name);
    const n = group.platformIds.length;
    const asked = await confirm({
      title: translate('Delete group'),
      message:
        n === 0
          ? translate('Delete “{name}”? It has no platforms in it.', { name })
          : translate('Deletes “{name}” and its {n} {platforms}. Every status marked on them goes too (to keep a platform, drag it into another group first).', {
              name,
              n,
              platforms: translatePlural(n, 'platform', 'platforms'),
            }),
    });
    if (!asked) return;
    const made: { removal?: Removal } = {};
    await write(translate('delete that group'), async () => {
      made.removal = await removeGroup(db, group.id, name, n);
    });
    if (made.removal) pushRemoval(made.removal, translate('put that group back'), translate('delete that group'));
  };

  const saveOrder = async (next: BoardGroup[]) => {
    setBoard(next);
    await write(translate('save that order'), () => savePlatformOrder(db, boardOrder(next)));
  };

  const onDragOver = ({ active, over }: DragOverEvent) => {
    const current = boardRef.current;
    const dragged = String(active.id);
    if (!current || !over || !dragged.startsWith(PLATFORM)) return;
    const platformId = dragged.slice(PLATFORM.length);
    const onto = String(over.id);
    const target = onto.startsWith(GROUP) ? onto.slice(GROUP.length) : groupOfPlatform(current, onto.slice(PLATFORM.length))?.id;
    const from = groupOfPlatform(current, platformId)?.id;
    // Across groups the platform moves at once, so the list shows where it lands.
    if (!target || target === from) return;
    setBoard(movePlatform(current, platformId, target, onto.startsWith(PLATFORM) ? onto.slice(PLATFORM.length) : null));
  };

  const onDragEnd = ({ active, over }: DragEndEvent) => {
    const current = boardRef.current;
    if (!current || !over) {
      void read();
      return;
    }
    const dragged = String(active.id);
    const onto = String(over.id);
    if (dragged.startsWith(GROUP)) {
      const overGroup = onto.startsWith(GROUP) ? onto.slice(GROUP.length) : groupOfPlatform(current, onto.slice(PLATFORM.length))?.id;
      if (overGroup) void saveOrder(moveGroup(current, dragged.slice(GROUP.length), overGroup));
      return;
    }
    const platformId = dragged.slice(PLATFORM.length);
    const overPlatform = onto.startsWith(PLATFORM) ? onto.slice(PLATFORM.length) : null;
    const target = overPlatform !== null ? groupOfPlatform(current, overPlatform)?.id : onto.slice(GROUP.length);
    if (target) void saveOrder(movePlatform(current, platformId, target, overPlatform));
  };

  if (!board) return <div className="settings-tab" />;
  return (
    <div className="settings-tab settings-platforms">
      <p className="settings-hint">
        {translate(
          'Every place your music goes: marketplaces, distributors, anywhere you have an account. The order here is the order you see in the catalog and on a track card.',
        )}
      </p>
      <DndContext sensors={sensors} collisionDetection={closestCenter} onDragOver={onDragOver} onDragEnd={onDragEnd} onDragCancel={() => void read()}>
        <SortableContext items={board.map((group) => GROUP + group.id)} strategy={verticalListSortingStrategy}>
          {board.map((group) => (
            <GroupSection
              key={group.id}
              group={group}
              platforms={platforms}
              open={!collapsed.has(group.id)}
              deletable={board.length >= 2}
              onToggle={() =>
                setCollapsed((was) => {
                  const next = new Set(was);
                  if (!next.delete(group.id)) next.add(group.id);
                  return next;
                })
              }
              onRename={(name) => void write(translate('rename that group'), () => renamePlatformGroup(db, group.id, name))}
              onAdd={(name) =>
                void write(translate('add that platform'), () => addPlatform(db, name, group.id)).then(
                  (done) => done && flash(translate('“{name}” added — in Full Catalog. Add it to a list to track it there.', { name })),
                )
              }
              onDelete={() => void deleteGroup(group)}
              onRenamePlatform={(platform, name) => void write(translate('rename that platform'), () => renamePlatform(db, platform.id, name))}
              onCode={(platform, code) => void write(translate('save that code'), () => setPlatformCode(db, platform.id, code))}
              onHidden={(platform, hidden) => void write(translate('change that platform'), () => setPlatformHidden(db, platform.id, hidden))}
              onRemove={(platform) => void remove(platform)}
            />
          ))}
        </SortableContext>
      </DndContext>
      <AddInput
        button={translate('New group')}
        placeholder={translate('Group name…')}
        label={translate('New group name')}
        onAdd={(name) => void write(translate('add that group'), () => addPlatformGroup(db, name))}
      />
    </div>
  );
}

interface GroupSectionProps {
  group: BoardGroup;
  platforms: ReadonlyMap<string, Platform>;
  open: boolean;
  deletable: boolean;
  onToggle(): void;
  onRename(name: string): void;
  onAdd(name: string): void;
  onDelete(): void;
  onRenamePlatform(platform: Platform, name: string): void;
  onCode(platform: Platform, code: string): void;
  onHidden(platform: Platform, hidden: boolean): void;
  onRemove(platform: Platform): void;
}

function GroupSection(props: GroupSectionProps) {
  const { group, open } = props;
  const shownName = groupDisplayName(group.name);
  const sortable = useSortable({ id: GROUP + group.id });
  const rename = useBlurEdit(shownName, (text) => {
    const name = changedName(text, shownName);
    if (name !== null) props.onRename(name);
    else rename.reset();
  });
  const style = { transform: CSS.Translate.toString(sortable.transform), transition: sortable.transition };
  return (
    <section ref={sortable.setNodeRef} style={style} className={`settings-group${sortable.isDragging ? ' is-dragging' : ''}`} data-group={group.id}>
      <header
        className="settings-group-head"
        data-tip={translate('Click to open, drag to reorder')}
        {...sortable.attributes}
        {...sortable.listeners}
        role="group"
        tabIndex={-1}
        onClick={(event) => {
          if (!(event.target instanceof HTMLInputElement) && !(event.target instanceof HTMLButtonElement)) props.onToggle();
        }}
      >
        <button type="button" className="kit-icon-button settings-group-toggle" aria-expanded={open} aria-label={open ? translate('Collapse group') : translate('Expand group')} onClick={props.onToggle}>
          <svg className="pq-icon" viewBox="0 0 16 16" aria-hidden="true">
            <path d={open ? 'M4 6l4 4 4-4' : 'M6 4l4 4-4 4'} />
          </svg>
        </button>
        <input className="kit-input settings-group-name" aria-label={translate('Rename {name}', { name: shownName })} {...rename} onPointerDown={(event) => event.stopPropagation()} />
        <span className="settings-count">{translatePlural(group.platformIds.length, '{n} platform', '{n} platforms', { n: group.platformIds.length })}</span>
      </header>
      {open && (
        <div className="settings-group-body">
          <SortableContext items={group.platformIds.map((id) => PLATFORM + id)} strategy={verticalListSortingStrategy}>
            {group.platformIds.map((id) => {
              const platform = props.platforms.get(id);
              return platform ? (
                <PlatformRow
                  key={id}
                  platform={platform}
                  onRename={(name) => props.onRenamePlatform(platform, name)}
                  onCode={(code) => props.onCode(platform, code)}
                  onHidden={(hidden) => props.onHidden(platform, hidden)}
                  onRemove={() => props.onRemove(platform)}
                />
              ) : null;
            })}
          </SortableContext>
          <div className="settings-group-foot">
            <AddInput button={translate('Add platform')} placeholder={translate('Platform name…')} label={translate('New platform name')} onAdd={props.onAdd} />
            {props.deletable && (
              <button type="button" className="kit-link settings-danger-link" onClick={props.onDelete}>
                {translate('Delete group')}
              </button>
            )}
          </div>
        </div>
      )}
    </section>
  );
}

interface PlatformRowProps {
  platform: Platform;
  onRename(name: string): void;
  onCode(code: string): void;
  onHidden(hidden: boolean): void;
  onRemove(): void;
}

function PlatformRow({ platform, onRename, onCode, onHidden, onRemove }: PlatformRowProps) {
  const sortable = useSortable({ id: PLATFORM + platform.id });
  const storedCode = platform.code ?? '';
  const code = useBlurEdit(
    storedCode,
    (text) => {
      const next = text.trim();
      if (next === '') code.reset();
      else if (next !== storedCode) onCode(next);
    },
    (text) => [...text.toUpperCase()].slice(0, CODE_LENGTH).join(''),
  );
  const name = useBlurEdit(platform.name, (text) => {
    const next = changedName(text, platform.name);
    if (next !== null) onRename(next);
    else name.reset();
  });
  const style = { transform: CSS.Translate.toString(sortable.transform), transition: sortable.transition };
  return (
    <div ref={sortable.setNodeRef} style={style} className={`settings-platform${platform.hidden ? ' is-hidden' : ''}${sortable.isDragging ? ' is-dragging' : ''}`} data-platform={platform.id}>
      <button type="button" className="kit-icon-button settings-grip" aria-label={translate('Drag to reorder')} data-tip={translate('Drag to reorder')} {...sortable.attributes} {...sortable.listeners}>
        <svg className="pq-icon" viewBox="0 0 16 16" aria-hidden="true">
          <path d="M6 4h.01M10 4h.01M6 8h.01M10 8h.01M6 12h.01M10 12h.01" />
        </svg>
      </button>
      <input
        className="kit-input settings-platform-code"
        aria-label={translate('Code for {name}', { name: platform.name })}
        data-tip={translate('Short code shown in the Library matrix header')}
        {...code}
      />
      <input className="kit-input settings-platform-name" aria-label={translate('Name of {name}', { name: platform.name })} {...name} />
      <button
        type="button"
        className="kit-icon-button"
        aria-label={platform.hidden ? translate('Show platform') : translate('Hide platform')}
        data-tip={platform.hidden ? translate('Show — puts it back in your lists') : translate('Hide — takes it out of your lists (every status on it stays)')}
        aria-pressed={platform.hidden}
        onClick={() => onHidden(!platform.hidden)}
      >
        <svg className="pq-icon" viewBox="0 0 16 16" aria-hidden="true">
          <path d={platform.hidden ? 'M2 8s2.5-4 6-4 6 4 6 4-2.5 4-6 4-6-4-6-4zM3 13L13 3' : 'M2 8s2.5-4 6-4 6 4 6 4-2.5 4-6 4-6-4-6-4zM8 9.5a1.5 1.5 0 1 0 0-3 1.5 1.5 0 0 0 0 3z'} />
        </svg>
      </button>
      <button type="button" className="kit-icon-button" aria-label={translate('Remove platform')} data-tip={translate('Remove platform')} onClick={onRemove}>
        <svg className="pq-icon" viewBox="0 0 16 16" aria-hidden="true">
          <path d="M3 4.5h10M6.5 4.5V3h3v1.5M4.5 4.5l.5 8.5h6l.5-8.5" />
        </svg>
      </button>
    </div>
  );
}
