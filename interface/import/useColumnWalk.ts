// Going through the columns in the import window: the open column's popover,
// the walk from one yellow column to the next, and what picking a target
// changes (said aloud for screen readers).
import { useState, type RefObject } from 'react';
import { translate } from '../i18n/translate';
import type { ColumnInfo } from './analyseSheet';
import type { PopoverMode } from './ColumnPopover';
import type { LookReason } from './lookReasons';
import type { OpenColumn } from './OpenColumnPopover';
import { whatOf } from './popoverChoices';
import { giveBack, takeTarget, type MappingState } from './takeTarget';
import type { ImportTarget, MapContext } from './targets';
import type { UpdateMapping } from './useMappingEdits';

export interface ColumnWalkInput {
  headerButtons: RefObject<Array<HTMLButtonElement | null>>;
  importButton: RefObject<HTMLButtonElement>;
  mapping: MappingState | null;
  context: MapContext | null;
  columns: readonly ColumnInfo[];
  targets: readonly ImportTarget[];
  walk: readonly number[];
  reasons: readonly (LookReason | null)[];
  update: UpdateMapping;
  /** A column opens: the bar's panel closes. */
  closePanel(): void;
}

export function useColumnWalk({ headerButtons, importButton, mapping, context, columns, targets, walk, reasons, update, closePanel }: ColumnWalkInput) {
  const [openColumn, setOpenColumn] = useState<OpenColumn | null>(null);
  const [asking, setAsking] = useState(false);
  const [announcement, setAnnouncement] = useState('');

  const closePopover = () => {
    setOpenColumn(null);
    setAsking(false);
  };

  const openColumnAt = (column: number, mode?: PopoverMode) => {
    const button = headerButtons.current?.[column];
    if (!button) return;
    button.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const inWalk = walk.includes(column);
    const hasWords = targets[column]?.kind === 'platformList';
    closePanel();
    setOpenColumn({ column, mode: mode ?? (hasWords ? 'words' : inWalk && reasons[column] ? 'choices' : 'all'), anchor: button.getBoundingClientRect() });
  };

  const moveOn = (from: number | null, state: MappingState) => {
    const next = state.walk.find((column) => column !== from && !state.done.has(column) && (from === null || column > from)) ??
      state.walk.find((column) => column !== from && !state.done.has(column));
    if (next === undefined) {
      closePopover();
      requestAnimationFrame(() => importButton.current?.focus());
      return;
    }
    requestAnimationFrame(() => openColumnAt(next));
  };

  const confirmColumn = (column: number) => {
    if (!mapping) return;
    const state = { ...mapping, done: new Set(mapping.done).add(column) };
    update(() => ({ state }));
    moveOn(column, state);
  };

  const pick = (column: number, target: ImportTarget, back: boolean) => {
    if (!mapping || !context) return;
    let state = back ? giveBack(mapping, column) : takeTarget(mapping, column, target);
    const inWalk = state.walk.includes(column);
    if (inWalk) state = { ...state, done: new Set(state.done).add(column) };
    update(() => ({ state }));
    setAnnouncement(target.kind === 'skip' ? translate('Now it is skipped.') : translate('Now it becomes {what}.', { what: whatOf(target, columns[column]?.header ?? '', context) }));
    if (inWalk) moveOn(column, state);
    else closePopover();
  };

  return { openColumn, setOpenColumn, asking, setAsking, announcement, closePopover, openColumnAt, confirmColumn, pick };
}
